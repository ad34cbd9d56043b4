// Test helpers for rasters: code grids as text rows, case builds up to the raster, material sets.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/builder/ckovradat.h"
#include "lib/builder/materialletters.h"
#include "lib/builder/panelmodelstages.h"
#include "lib/builder/rastergrid.h"
#include "lib/builder/rastermaterials.h"
#include "lib/solver/arrays.h"
#include "tests/lib/builder/layoutcase_support.h"

namespace nemba::testing {

inline CMatrix CodesFromRows(const std::vector<std::string>& rows) {
  CMatrix codes = cmatrix(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      codes[static_cast<int>(r) + 1][static_cast<int>(c) + 1] = rows[r][c];
  }
  return codes;
}

inline std::vector<std::string> RowsOf(const CMatrix& codes) {
  std::vector<std::string> rows;
  for (int r = 1; r <= codes.rowHigh(); ++r) {
    std::string row;
    for (int c = 1; c <= codes.colHigh(); ++c) row += codes[r][c];
    rows.push_back(row);
  }
  return rows;
}

// Rows r1..r2, columns c1..c2 of a raster's codes.
inline std::vector<std::string> RasterRows(const RasterGrid& raster, int r1, int r2, int c1, int c2) {
  std::vector<std::string> rows;
  for (int r = r1; r <= r2; ++r) {
    std::string row;
    for (int c = c1; c <= c2; ++c) row += raster.Code(r, c);
    rows.push_back(row);
  }
  return rows;
}

inline int CountCode(const RasterGrid& raster, char code) {
  int n = 0;
  for (int r = 1; r <= raster.ny(); ++r) {
    for (int c = 1; c <= raster.nx(); ++c) n += raster.Code(r, c) == code ? 1 : 0;
  }
  return n;
}

// A golden file: blocks of text rows, each block after a line "[name]"; blank lines and
// lines starting with '#' are skipped.
inline std::vector<std::string> GoldenBlock(const std::string& file, const std::string& name) {
  std::ifstream in(std::filesystem::path(KOVRA_TEST_DATA) / "raster" / file);
  EXPECT_TRUE(in.good()) << file;
  std::vector<std::string> rows;
  std::string line;
  bool inBlock = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      inBlock = line == "[" + name + "]";
      continue;
    }
    if (inBlock) rows.push_back(line);
  }
  EXPECT_FALSE(rows.empty()) << name;
  return rows;
}

// The material set of a case with nYZ yield zones as the material models define it:
// coal, 2·nYZ elastic-plastic yield-zone materials, three strain-hardening gobs.
inline RasterMaterials MaterialsWithZones(int nYZ) {
  RasterMaterials m;
  m.nYZ = nYZ;
  m.materialCount = 2 * nYZ + 4;
  m.types[0] = 1;
  for (int i = 2; i <= 2 * nYZ + 1; ++i) m.types[static_cast<std::size_t>(i - 1)] = 3;
  for (int i = 2 * nYZ + 2; i <= 2 * nYZ + 4; ++i) m.types[static_cast<std::size_t>(i - 1)] = 5;
  m.coalMaterialCount = 2 * nYZ + 1;
  m.coalFirst = 1;
  m.coalLast = 2 * nYZ + 1;
  return m;
}

// A case built through parsing, grid size and layout (with its ".DXF") in a scratch
// folder, ready for the raster: raster dimensions set and the element counts cut to
// multiples of 10 as the model input header does.
class RasterCase {
public:
  explicit RasterCase(const std::string& line) {
    folder_ = std::filesystem::temp_directory_path() /
              ("kovra_raster_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(folder_);
    kovra.caseFolder = folder_;
    kovra.baseName = "panel";
    kovra.fields = SplitFields(line);
  }
  ~RasterCase() { std::filesystem::remove_all(folder_); }

  // false with the ".OUT" text in `failure` when a step before the raster fails.
  bool Build() {
    if (kovra.ReadRecord() != 0 || !CalcGridSizeStage(kovra) || !GenerateCoordsAndDxfStage(kovra)) {
      failure = OutText();
      return false;
    }
    return true;
  }
  void CutElementCounts() {
    kovra.nx = kovra.nx / 10 * 10;
    kovra.ny = kovra.ny / 10 * 10;
  }
  std::string OutText() const {
    std::ifstream file(folder_ / "panel.OUT");
    std::stringstream ss;
    ss << file.rdbuf();
    return ss.str();
  }
  const PanelLayout& Layout() { return *kovra.stageData.Get<PanelModel>().layout; }

  CKOVRADat kovra;
  std::string failure;

private:
  std::filesystem::path folder_;
  static inline int counter_ = 0;
};

}  // namespace nemba::testing
