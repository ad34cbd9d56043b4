// Offset-indexed matrices and cubes: grids indexed the way the laminated-model equations are written.
//
// A matrix covers [rowLow..rowHigh][colLow..colHigh]; a cube is n matrices of equal ranges
// indexed 1..n (normally the seam). Character matrices and cubes index rows and columns from 1;
// double ones take any lower bounds (the convergence cube uses 0..nx+1 and 0..ny+1).
// Elements are zero-initialised. Each array owns its memory; the free_* functions release it
// early. Running out of memory is fatal: FatalError writes "allocation failure 1 in dmatrix()"
// (the row table) or "... 2 in dmatrix()" (the elements) and its exit line to standard error and
// ends the process with exit code 1. An index outside the ranges is a programming error
// (checked by assert in debug builds).
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

namespace nemba {

// Writes "<message>\n...now exiting to the system...\n" to standard error, then exit(1).
[[noreturn]] void FatalError(const char* message);

// One row of a matrix, indexed from its column low bound.
template <typename T>
class OffsetRow {
public:
  OffsetRow(T* data, int colLow, int colHigh) : data_(data), colLow_(colLow), colHigh_(colHigh) {}
  T& operator[](int j) const {
    assert(j >= colLow_ && j <= colHigh_);
    return data_[j - colLow_];
  }

private:
  T* data_;
  int colLow_;
  int colHigh_;
};

template <typename T>
class OffsetMatrix {
public:
  OffsetMatrix() = default;
  // `kind` names the allocator in the failure messages ("cmatrix", "dmatrix").
  OffsetMatrix(int rowLow, int rowHigh, int colLow, int colHigh, const char* kind);

  OffsetRow<T> operator[](int i) {
    assert(i >= rowLow_ && i <= rowHigh());
    return OffsetRow<T>(data_.data() + static_cast<std::ptrdiff_t>(i - rowLow_) * nCols_, colLow_, colHigh());
  }
  OffsetRow<const T> operator[](int i) const {
    assert(i >= rowLow_ && i <= rowHigh());
    return OffsetRow<const T>(data_.data() + static_cast<std::ptrdiff_t>(i - rowLow_) * nCols_, colLow_,
                              colHigh());
  }
  T& operator()(int i, int j) { return (*this)[i][j]; }
  const T& operator()(int i, int j) const { return (*this)[i][j]; }

  bool empty() const { return data_.empty(); }
  int rowLow() const { return rowLow_; }
  int rowHigh() const { return rowLow_ + nRows_ - 1; }
  int colLow() const { return colLow_; }
  int colHigh() const { return colLow_ + nCols_ - 1; }
  void Fill(const T& value) { data_.assign(data_.size(), value); }
  void Clear() {
    data_.clear();
    data_.shrink_to_fit();
    nRows_ = nCols_ = 0;
  }

private:
  std::vector<T> data_;  // row-major, rows of nCols_ elements
  int rowLow_ = 1, colLow_ = 1;
  int nRows_ = 0, nCols_ = 0;
};

template <typename T>
class OffsetCube {
public:
  OffsetCube() = default;
  OffsetCube(int n, int rowLow, int rowHigh, int colLow, int colHigh, const char* cubeKind,
             const char* matrixKind);

  OffsetMatrix<T>& operator[](int k) {
    assert(k >= 1 && k <= static_cast<int>(matrices_.size()));
    return matrices_[static_cast<std::size_t>(k - 1)];
  }
  const OffsetMatrix<T>& operator[](int k) const {
    assert(k >= 1 && k <= static_cast<int>(matrices_.size()));
    return matrices_[static_cast<std::size_t>(k - 1)];
  }
  T& operator()(int k, int i, int j) { return (*this)[k][i][j]; }
  const T& operator()(int k, int i, int j) const { return (*this)[k][i][j]; }

  int size() const { return static_cast<int>(matrices_.size()); }
  bool empty() const { return matrices_.empty(); }
  void Clear() {
    matrices_.clear();
    matrices_.shrink_to_fit();
  }

private:
  std::vector<OffsetMatrix<T>> matrices_;
};

using CMatrix = OffsetMatrix<char>;
using DMatrix = OffsetMatrix<double>;
using CCube = OffsetCube<char>;
using DCube = OffsetCube<double>;

// [1..nrh][1..nch]
CMatrix cmatrix(int nrh, int nch);
// [nrl..nrh][ncl..nch]
DMatrix dmatrix(int nrl, int nrh, int ncl, int nch);
// [1..n][1..nrh][1..nch]
CCube ccubix(int n, int nrh, int nch);
// [1..n][nrl..nrh][ncl..nch]
DCube dcubix(int n, int nrl, int nrh, int ncl, int nch);

// Release an array now; the ranges must be those it was made with.
void free_cmatrix(CMatrix& m, int nrh, int nch);
void free_dmatrix(DMatrix& m, int nrl, int nrh, int ncl, int nch);
void free_ccubix(CCube& c, int n, int nrh);
void free_dcubix(DCube& c, int n, int nrl, int nrh, int ncl);

}  // namespace nemba
