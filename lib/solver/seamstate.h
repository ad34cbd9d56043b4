// Contiguous working arrays of one seam for the SOR solve.
//
// Every array has (nx + 2) x (ny + 2) entries, i outer, j inner, so that one
// flat index addresses the convergence, the stress, the load and the code of
// an element alike; row 0 / nx + 1 and column 0 / ny + 1 are the ghost lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nemba {

struct BoundaryFlags {
  int north = 1;  // 1: ghost column j = ny + 1 copies column ny
  int east = 1;   // 1: ghost row i = nx + 1 copies row nx
  int south = 1;  // 1: ghost column j = 0 copies column 1
  int west = 1;   // 1: ghost row i = 0 copies row 1
};

class SeamState {
public:
  SeamState() = default;
  SeamState(int nx, int ny);

  int Nx() const { return nx_; }
  int Ny() const { return ny_; }
  std::ptrdiff_t Stride() const { return ny_ + 2; }
  std::ptrdiff_t Index(int i, int j) const { return static_cast<std::ptrdiff_t>(i) * Stride() + j; }

  // Convergence (closure), length unit; ghost lines included.
  double& U(int i, int j) { return u[Index(i, j)]; }
  double U(int i, int j) const { return u[Index(i, j)]; }
  // Total vertical stress, compression positive.
  double& Sigma(int i, int j) { return sigma[Index(i, j)]; }
  double Sigma(int i, int j) const { return sigma[Index(i, j)]; }
  // Overburden stress the seam carries before mining.
  double& Overburden(int i, int j) { return overburden[Index(i, j)]; }
  // Integer element code (ElementCodeIndex of the code map character).
  std::uint8_t& Code(int i, int j) { return code[Index(i, j)]; }
  std::uint8_t Code(int i, int j) const { return code[Index(i, j)]; }

  std::vector<double> u, sigma, overburden;
  std::vector<std::uint8_t> code;

private:
  int nx_ = 0, ny_ = 0;
};

// Sets the ghost lines from the edges, in the order north, east, south, west;
// a flag other than 1 leaves that ghost line untouched.
void ApplyBoundaryConditions(SeamState& seam, const BoundaryFlags& flags);

}  // namespace nemba
