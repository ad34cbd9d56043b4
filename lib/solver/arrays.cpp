// The offset-indexed allocators and the fatal allocation failure.
#include "lib/solver/arrays.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

namespace nemba {
namespace {

// Elements allowed in one block: beyond it the size cannot be allocated on any machine,
// and computing it would overflow.
constexpr long long kMaxElements = 1LL << 40;

// Allocates the matrices and cubes behind cmatrix, dmatrix, ccubix and dcubix, and turns a bad
// size or failed allocation into a FatalError exit rather than an exception. Extent works in 64
// bits, so high - low + 1 cannot overflow an int. A bad row range is failure 1; a bad or
// unallocatable element block is failure 2. The free_* functions ignore their ranges and only
// empty the array.
long long Extent(int low, int high) {
  return static_cast<long long>(high) - low + 1;
}

[[noreturn]] void AllocationFailure(int which, const char* kind) {
  const std::string message = "allocation failure " + std::to_string(which) + " in " + kind + "()";
  FatalError(message.c_str());
}

}  // namespace

void FatalError(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::fprintf(stderr, "...now exiting to the system...\n");
  std::fflush(stderr);
  std::exit(1);
}

template <typename T>
OffsetMatrix<T>::OffsetMatrix(int rowLow, int rowHigh, int colLow, int colHigh, const char* kind)
    : rowLow_(rowLow), colLow_(colLow) {
  const long long nRows = Extent(rowLow, rowHigh);
  const long long nCols = Extent(colLow, colHigh);
  if (nRows < 1 || nRows > kMaxElements) AllocationFailure(1, kind);
  // Dividing the limit by nRows bounds nRows·nCols by 2^40 without forming a product that could
  // overflow; for example, 2^20 rows allow at most 2^20 columns.
  if (nCols < 1 || nCols > kMaxElements / nRows) AllocationFailure(2, kind);
  try {
    data_.resize(static_cast<std::size_t>(nRows * nCols));
  } catch (const std::bad_alloc&) {
    AllocationFailure(2, kind);
  } catch (const std::length_error&) {
    AllocationFailure(2, kind);
  }
  nRows_ = static_cast<int>(nRows);
  nCols_ = static_cast<int>(nCols);
}

template <typename T>
OffsetCube<T>::OffsetCube(int n, int rowLow, int rowHigh, int colLow, int colHigh, const char* cubeKind,
                          const char* matrixKind) {
  if (n < 1 || n > kMaxElements) AllocationFailure(1, cubeKind);
  try {
    matrices_.reserve(static_cast<std::size_t>(n));
  } catch (const std::bad_alloc&) {
    AllocationFailure(1, cubeKind);
  }
  // A failing matrix reports under the matrix kind, so a dcubix can end with "allocation failure 2
  // in dmatrix()".
  for (int k = 1; k <= n; ++k) matrices_.emplace_back(rowLow, rowHigh, colLow, colHigh, matrixKind);
}

// The constructors are defined only in this file, so only char and double elements link.
template class OffsetMatrix<char>;
template class OffsetMatrix<double>;
template class OffsetCube<char>;
template class OffsetCube<double>;

CMatrix cmatrix(int nrh, int nch) {
  return CMatrix(1, nrh, 1, nch, "cmatrix");
}
DMatrix dmatrix(int nrl, int nrh, int ncl, int nch) {
  return DMatrix(nrl, nrh, ncl, nch, "dmatrix");
}
CCube ccubix(int n, int nrh, int nch) {
  return CCube(n, 1, nrh, 1, nch, "ccubix", "cmatrix");
}
DCube dcubix(int n, int nrl, int nrh, int ncl, int nch) {
  return DCube(n, nrl, nrh, ncl, nch, "dcubix", "dmatrix");
}

void free_cmatrix(CMatrix& m, int, int) {
  m.Clear();
}
void free_dmatrix(DMatrix& m, int, int, int, int) {
  m.Clear();
}
void free_ccubix(CCube& c, int, int) {
  c.Clear();
}
void free_dcubix(DCube& c, int, int, int, int) {
  c.Clear();
}

}  // namespace nemba
