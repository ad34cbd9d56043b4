// The laminated library's model of one record rasterised short of solving, and the
// pillars its results are read from checked to stand whole in the grid.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lib/builder/casebuildstages.h"
#include "lib/builder/cellraster.h"
#include "lib/builder/ckovradat.h"
#include "lib/builder/inpwriter.h"
#include "lib/builder/panelmodelstages.h"
#include "lib/builder/rastermodel.h"
#include "lib/solver/cnemba3nemba2ddoc.h"
#include "lib/solver/materiallaw.h"
#include "tests/app/engine/librarycase.h"
#include "tests/support/testfiles.h"

namespace kovra::test {
namespace {

using nemba::CKOVRADat;
using nemba::GridCell;

// A pillar of the layout: its row from the first pillar line down, and its column.
struct PillarId {
  int row = 0;
  int column = 0;
  bool operator<(const PillarId& o) const { return row != o.row ? row < o.row : column < o.column; }
};

// The cells the summary reads a pillar's values at, with the pillar each stands for.
std::vector<std::pair<GridCell, PillarId>> ReferenceCells(const CKOVRADat& kovra,
                                                          const nemba::RasterModel& model) {
  std::vector<std::pair<GridCell, PillarId>> cells;
  for (int k = 1; k < kovra.NE && k < static_cast<int>(model.EntryEnds.size()); ++k)
    cells.push_back({model.EntryEnds[static_cast<std::size_t>(k)], {1, k}});
  for (int r = 1; r <= model.PillarSiteRows; ++r) {
    for (int c = 1; c <= model.PillarSiteColumns; ++c) {
      const nemba::PillarSite& site =
          model.PillarSites[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (site.gridRow == 0 && site.gridColumn == 0) continue;
      cells.push_back({{site.gridRow, site.gridColumn}, {site.rowIndex, site.columnIndex}});
    }
  }
  return cells;
}

// Whether the solver takes a group holding `code` for a pillar: yielding coal only.
bool YieldingCoal(char code, const nemba::RasterMaterials& materials) {
  int material = 0;
  if (code >= 'A' && code <= 'Z') material = code - 'A' + 1;
  if (code >= 'a' && code <= 'z') material = code - 'a' + 27;
  if (material < 1 || material > materials.materialCount) return false;
  return nemba::IsYieldingCoal(materials.types[static_cast<std::size_t>(material - 1)]);
}

// Groups the step's non-open cells by 4-neighbour contact, as the solver finds pillars,
// and describes every reference cell whose group is no pillar of its own.
class StepGroups {
public:
  StepGroups(const nemba::CMatrix& codes, int nx, int ny) : codes_(codes), nx_(nx), ny_(ny) {
    label_.assign(static_cast<std::size_t>(nx + 2) * static_cast<std::size_t>(ny + 2), 0);
  }

  // The group of cell (r, c), labelled on first use; 0 for an open cell.
  int GroupOf(int r, int c) {
    if (r < 1 || r > ny_ || c < 1 || c > nx_ || codes_[r][c] == '1') return 0;
    int& label = label_[Index(r, c)];
    if (label == 0) Fill(r, c, ++nGroups_);
    return label;
  }
  const std::string& Codes(int group) const { return codes_of_.at(group); }
  // The edges of the model the group reaches ("top", "bottom", "left", "right"), "" for none.
  const std::string& Edges(int group) const { return edge_.at(group); }

private:
  std::size_t Index(int r, int c) const { return static_cast<std::size_t>(r) * (nx_ + 2) + c; }

  void Fill(int r0, int c0, int group) {
    std::string seen;
    std::string edge;
    std::vector<std::pair<int, int>> stack{{r0, c0}};
    label_[Index(r0, c0)] = group;
    while (!stack.empty()) {
      const auto [r, c] = stack.back();
      stack.pop_back();
      if (seen.find(codes_[r][c]) == std::string::npos) seen += codes_[r][c];
      for (const auto& [at, name] :
           {std::pair{r == 1, "top"}, {r == ny_, "bottom"}, {c == 1, "left"}, {c == nx_, "right"}})
        if (at && edge.find(name) == std::string::npos) edge += std::string(edge.empty() ? "" : ", ") + name;
      for (const auto& [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        const int rr = r + dr, cc = c + dc;
        if (rr < 1 || rr > ny_ || cc < 1 || cc > nx_ || codes_[rr][cc] == '1') continue;
        int& label = label_[Index(rr, cc)];
        if (label != 0) continue;
        label = group;
        stack.push_back({rr, cc});
      }
    }
    codes_of_[group] = seen;
    edge_[group] = edge;
  }

  const nemba::CMatrix& codes_;
  int nx_, ny_;
  int nGroups_ = 0;
  std::vector<int> label_;
  std::map<int, std::string> codes_of_;
  std::map<int, std::string> edge_;
};

std::string PillarName(const PillarId& id) {
  return "pillar " + std::to_string(id.column) + " of row " + std::to_string(id.row);
}

// What is wrong with the reference pillars of the step just rasterised into `codes`.
std::string StepProblems(const CKOVRADat& kovra, const nemba::RasterModel& model,
                         const nemba::RasterMaterials& materials, const nemba::CMatrix& codes) {
  StepGroups groups(codes, kovra.nx, kovra.ny);
  std::map<int, PillarId> pillarOfGroup;
  std::string problems;
  const std::string step = "step " + std::to_string(kovra.MiningStep) + ": ";
  for (const auto& [cell, id] : ReferenceCells(kovra, model)) {
    const int group = groups.GroupOf(cell.row, cell.column);
    const std::string where =
        step + PillarName(id) + " at (" + std::to_string(cell.row) + ", " + std::to_string(cell.column) + ")";
    if (group == 0) {
      problems += where + " lies in an open cell\n";
      continue;
    }
    const auto [known, added] = pillarOfGroup.try_emplace(group, id);
    if (!added && (known->second.row != id.row || known->second.column != id.column)) {
      problems += where + " is one group with " + PillarName(known->second) + "\n";
      continue;
    }
    if (!added) continue;
    for (char code : groups.Codes(group)) {
      if (!YieldingCoal(code, materials)) {
        problems += where + " holds '" + std::string(1, code) + "'\n";
        break;
      }
    }
    if (!groups.Edges(group).empty())
      problems += where + " meets the model's " + groups.Edges(group) + " edge\n";
  }
  return problems;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string LostPillars(const ProjectParms& record, int units, GobCalibration calibration) {
  ScratchFolder folder;
  CKOVRADat kovra;
  kovra.casePath = folder.Path() / "case.KVNM";
  kovra.baseName = "case";
  kovra.caseFolder = folder.Path() / "case";
  std::filesystem::create_directories(kovra.caseFolder);
  kovra.lineNumber = 1;
  kovra.fields = kvnm::SplitCaseRecord(NembaInputLine(record, units));

  std::string problems;
  nemba::CaseBuildStages stages = nemba::DefaultCaseBuildStages();
  stages.GenerateCoordsAndDxf = [](CKOVRADat& k) {
    return nemba::GenerateCoordsAndDxfStage(k, [] { return std::make_unique<UnsavedDrawing>(); });
  };
  // The codes do not depend on the gob's modulus.
  if (calibration == GobCalibration::kStandIn) {
    stages.WriteInpHeader = [](CKOVRADat& k) {
      return nemba::WriteInpHeader(k, [](nemba::CNemba3Nemba2DDoc& doc) {
        doc.resultModulus = 1000.0;
        return 0;
      });
    };
  }
  stages.WriteInpGrid = [&problems](CKOVRADat& k) {
    const nemba::RasterMaterials materials =
        nemba::RasterMaterialsOf(k.stageData.Get<nemba::MaterialModels>());
    nemba::CMatrix codes;
    const bool ok = nemba::RasterizeStep(k, materials, codes) == nemba::RasterStepResult::kOk;
    if (ok) problems += StepProblems(k, k.stageData.Get<nemba::RasterModel>(), materials, codes);
    nemba::FreeRaster(k);
    return ok;
  };
  stages.WriteCheckReport = [](CKOVRADat&) { return 0; };
  stages.FreeWorkingData = nullptr;
  if (kovra.RunCase(stages) != 0) return "refused: " + ReadAll(kovra.CaseFile(kvnm::CaseFolderFile::kReport));
  return problems;
}

}  // namespace kovra::test
