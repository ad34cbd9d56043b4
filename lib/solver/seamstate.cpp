// Contiguous working arrays of one seam and their ghost lines.
#include "lib/solver/seamstate.h"

#include "lib/solver/elementcode.h"

namespace nemba {

SeamState::SeamState(int nx, int ny) : nx_(nx), ny_(ny) {
  // Both sizes are widened before they are multiplied, so the product is not formed in int. Each
  // entry starts open, with zero convergence, stress and load.
  const std::size_t size = static_cast<std::size_t>(nx + 2) * static_cast<std::size_t>(ny + 2);
  u.assign(size, 0.0);
  sigma.assign(size, 0.0);
  overburden.assign(size, 0.0);
  code.assign(size, static_cast<std::uint8_t>(kOpenElementCode));
}

void ApplyBoundaryConditions(SeamState& seam, const BoundaryFlags& flags) {
  const int nx = seam.Nx(), ny = seam.Ny();
  // The north and south copies run over 0..nx+1. The later east and west copies overwrite the
  // corners, which makes the order of the four copies matter.
  if (flags.north == 1)
    for (int i = 0; i <= nx + 1; ++i) seam.U(i, ny + 1) = seam.U(i, ny);
  if (flags.east == 1)
    for (int j = 0; j <= ny + 1; ++j) seam.U(nx + 1, j) = seam.U(nx, j);
  if (flags.south == 1)
    for (int i = 0; i <= nx + 1; ++i) seam.U(i, 0) = seam.U(i, 1);
  if (flags.west == 1)
    for (int j = 0; j <= ny + 1; ++j) seam.U(0, j) = seam.U(1, j);
}

}  // namespace nemba
