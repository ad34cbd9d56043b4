// The names of the library's case-folder files: each one the library writes is known as its
// own, and nothing the user may keep beside them is.
#include "common/casefolderfiles.h"

#include <gtest/gtest.h>

namespace kvnm {
namespace {

// Each row is checked both ways, so the builder and the recogniser must agree. For example, kind
// kSeamResults with number 12 must build "base.f12", and that name must then be taken as the
// library's own.
TEST(CaseFolderFiles, EveryNameTheLibraryWritesIsKnownAsItsOwn) {
  using F = CaseFolderFile;
  // Kinds whose names carry no number are listed with 0. Only seam results, off-seam displacements
  // and step codes put their number into the name.
  const struct {
    CaseFolderFile file;
    int number;
    const char* name;
  } written[] = {
      {F::kModelInput, 0, "base.INP"},
      {F::kReport, 0, "base.OUT"},
      {F::kDrawing, 0, "base.DXF"},
      {F::kOffSeamStresses, 0, "base.sms"},
      {F::kSeamResults, 1, "base.f1"},
      {F::kSeamResults, 12, "base.f12"},
      {F::kOffSeamDisplacements, 3, "base.of3"},
      {F::kStepCodes, 2, "base_Step2.chr"},
      {F::kCalibrationLog, 0, "baseNemba3Nemba2D.out"},
      {F::kCalibrationErrors, 0, "baseNemba3Nemba2D.err"},
  };
  // An exact string match is required, so case and extension spelling count. The same built name
  // must then pass IsCaseFolderFileName for the same base.
  for (const auto& c : written) {
    EXPECT_EQ(CaseFolderFileName("base", c.file, c.number), c.name);
    EXPECT_TRUE(IsCaseFolderFileName("base", c.name)) << c.name;
  }
}

// Every name here starts with "base", yet each must be refused. Extension case matters
// ("base.inp", "Base.OUT"). A seam number must be present, digits only, and start at 1 with no
// leading zero ("base.f", "base.f0", "base.f01", "base.f1x"). Any trailing text after a known name
// is refused too ("base.INP.bak", "base_Step1.chr~").
TEST(CaseFolderFiles, NamesThatOnlyBeginWithTheBaseAreNotTheLibrarys) {
  for (const char* name : {"base",
                           "base copy.DXF",
                           "base-notes.txt",
                           "basement.txt",
                           "base.KVN",
                           "base.backup.KVN",
                           "base.d",
                           "base.INP.bak",
                           "base.inp",
                           "base.f",
                           "base.f0",
                           "base.f01",
                           "base.f1x",
                           "base.of",
                           "base_Step.chr",
                           "base_Step1.chr~",
                           "base_Step-1.chr",
                           "Base.OUT",
                           "other.OUT",
                           "base.KVNM",
                           "base_KVNM.csv"})
    EXPECT_FALSE(IsCaseFolderFileName("base", name)) << name;
  // With an empty base, even a bare known extension such as ".OUT" is not recognised.
  EXPECT_FALSE(IsCaseFolderFileName("", ".OUT")) << "no base names nothing";
}

}  // namespace
}  // namespace kvnm
