// Offset-indexed matrices and cubes: their index ranges and the fatal allocation failure.
#include "lib/solver/arrays.h"

#include <gtest/gtest.h>

#include <climits>

namespace nemba {
namespace {

TEST(OffsetArrays, DoubleMatrixWithGhostLinesCoversZeroToNPlusOne) {
  const int nx = 4, ny = 3;
  // dmatrix takes inclusive row and column bounds; here rows 0 to nx + 1 and columns 0 to ny + 1
  // include a ghost line on each side.
  DMatrix m = dmatrix(0, nx + 1, 0, ny + 1);
  EXPECT_EQ(m.rowLow(), 0);
  EXPECT_EQ(m.rowHigh(), nx + 1);
  EXPECT_EQ(m.colLow(), 0);
  EXPECT_EQ(m.colHigh(), ny + 1);
  // Every element is its own cell: write a distinct value everywhere, then read all back.
  for (int i = 0; i <= nx + 1; ++i) {
    // Writing 100·i + j everywhere would expose any two indices sharing storage. Reading back
    // through m(i, j) shows it reaches the same element as m[i][j]; the far corner is 100·5 + 4 =
    // 504.
    for (int j = 0; j <= ny + 1; ++j) m[i][j] = 100 * i + j;
  }
  for (int i = 0; i <= nx + 1; ++i) {
    for (int j = 0; j <= ny + 1; ++j) EXPECT_EQ(m(i, j), 100 * i + j);
  }
  EXPECT_EQ(m[0][0], 0.0);
  EXPECT_EQ(m[nx + 1][ny + 1], 504.0);
}

TEST(OffsetArrays, NegativeLowerBoundsAreHonoured) {
  DMatrix m = dmatrix(-2, 2, -1, 1);
  m[-2][-1] = 1.0;
  m[2][1] = 2.0;
  EXPECT_EQ(m(-2, -1), 1.0);
  EXPECT_EQ(m(2, 1), 2.0);
  // An element never written reads as zero.
  EXPECT_EQ(m(0, 0), 0.0);  // zero-initialised
}

TEST(OffsetArrays, CharacterArraysIndexFromOne) {
  // cmatrix takes counts, not bounds: rows 1 to 3 and columns 1 to 4.
  CMatrix codes = cmatrix(3, 4);
  EXPECT_EQ(codes.rowLow(), 1);
  EXPECT_EQ(codes.rowHigh(), 3);
  EXPECT_EQ(codes.colHigh(), 4);
  codes[3][4] = 'Z';
  EXPECT_EQ(codes(3, 4), 'Z');

  // ccubix(2, 5, 6) holds matrices 1 and 2 of 5 by 6, all indexed from 1. Elements never written
  // read '\0'.
  CCube cube = ccubix(2, 5, 6);
  EXPECT_EQ(cube.size(), 2);
  cube[2][5][6] = 'B';
  cube[1][1][1] = 'A';
  EXPECT_EQ(cube(2, 5, 6), 'B');
  EXPECT_EQ(cube(1, 1, 1), 'A');
  EXPECT_EQ(cube(1, 5, 6), '\0');
}

TEST(OffsetArrays, CubeWithOneSeamHasExactlyMatrixOne) {
  // One matrix, index 1, with rows and columns 0 to 11; free_dcubix with the same bounds leaves
  // the cube empty.
  DCube cube = dcubix(1, 0, 11, 0, 11);
  EXPECT_EQ(cube.size(), 1);
  EXPECT_EQ(cube[1].rowLow(), 0);
  EXPECT_EQ(cube[1].colHigh(), 11);
  free_dcubix(cube, 1, 0, 11, 0);
  EXPECT_TRUE(cube.empty());
}

using OffsetArraysDeathTest = ::testing::Test;

TEST_F(OffsetArraysDeathTest, AllocationFailureEndsTheProcessWithCodeOne) {
  // Each failure prints its allocator and stage, then exits with code 1. Bounds of INT_MAX fail at
  // stage 2, while a zero row count or zero matrices fail at stage 1.
  EXPECT_EXIT(dmatrix(1, INT_MAX, 1, INT_MAX), ::testing::ExitedWithCode(1),
              "allocation failure 2 in dmatrix\\(\\)\n\\.\\.\\.now exiting to the system\\.\\.\\.");
  EXPECT_EXIT(cmatrix(0, 5), ::testing::ExitedWithCode(1), "allocation failure 1 in cmatrix\\(\\)");
  EXPECT_EXIT(dcubix(0, 1, 2, 1, 2), ::testing::ExitedWithCode(1), "allocation failure 1 in dcubix\\(\\)");
  // A row failure inside a cube reports the matrix allocator.
  EXPECT_EXIT(ccubix(2, INT_MAX, INT_MAX), ::testing::ExitedWithCode(1),
              "allocation failure 2 in cmatrix\\(\\)");
}

}  // namespace
}  // namespace nemba
