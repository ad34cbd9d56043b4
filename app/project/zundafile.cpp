// Reader of sibling-program project files.
#include "app/project/zundafile.h"

#include "app/project/descriptionblock.h"
#include "app/project/itemreader.h"
#include "app/project/projectstate.h"

namespace kovra {

namespace {

constexpr int kMaxEntries = 10;

ProjectReadResult Refused(int line, std::string reason) {
  return {std::nullopt, {line, std::move(reason)}};
}

// Skips lines up to and including the block marker; false when there is none.
bool SkipToBlock(ItemReader& reader) {
  for (auto line = reader.ReadLine(); line; line = reader.ReadLine())
    if (*line == kZundaBlockStart) return true;
  return false;
}

void ReadPanelBlock(FieldReader& f, ProjectParms& p) {
  f.Double(p.EntryHeight, "entry height");
  f.Double(p.DepthCover, "depth of cover");
  f.Double(p.XcutAngle, "crosscut angle");
  f.Double(p.EntryWidth, "entry width");
  f.Double(p.XcutSpacing, "crosscut spacing");
  if (f.Integer(p.NumberEntries, "number of entries")) {
    if (p.NumberEntries == 0) p.NumberEntries = 1;
    if (p.NumberEntries < 1 || p.NumberEntries > kMaxEntries) f.Fail("number of entries outside 1..10");
  }
  for (int i = 1; f.Ok() && i < p.NumberEntries; ++i) f.Double(p.EntryCenters[i], "entry centre distance");
  f.Double(p.CoalStrength, "coal strength");
  f.Double(p.UnitWeight, "unit weight");
  f.Double(p.BreadthAMZ, "breadth of AMZ");
  f.Integer(p.AutoAMZ, "automatic AMZ flag");
  f.Single(p.ArchFactor, "arch factor");
  f.Integer(p.AutoArch, "automatic arch flag");
  if (f.Integer(p.LoadingCondition, "loading condition") &&
      (p.LoadingCondition < 0 || p.LoadingCondition > 3))
    f.Fail("loading condition outside 0..3");
  f.Double(p.ExtentActiveGob, "extent of active gob");
  f.Double(p.AbutmentAngleActiveGob, "abutment angle of active gob");
  f.Double(p.ExtentFirstGob, "extent of first gob");
  f.Double(p.AbutmentAngleFirstGob, "abutment angle of first gob");
  f.Double(p.BarrierFirstGob, "barrier of first gob");
  f.Double(p.SlabcutFirstGob, "slab cut of first gob");
  f.Double(p.ExtentSecondGob, "extent of second gob");
  f.Double(p.AbutmentAngleSecondGob, "abutment angle of second gob");
  f.Double(p.BarrierSecondGob, "barrier of second gob");
  f.Double(p.SlabcutSecondGob, "slab cut of second gob");
  f.Integer(p.LeaveRowA, "leave row A");
  f.Integer(p.LeaveRowB, "leave row B");
  f.Integer(p.LeaveRowC, "leave row C");
  f.Integer(p.LeaveRowD, "leave row D");
  f.Single(p.WidthRowC, "width of row C");
  f.Single(p.WidthRowD, "width of row D");
}

}  // namespace

ProjectReadResult ReadZundaFile(std::string_view text, std::int16_t spare) {
  ItemReader reader(text);
  const auto tag = reader.ReadItem();
  if (!tag || *tag != kZundaTag) return Refused(1, "not a sibling project file tag");

  ProjectDocument doc;
  doc.FileVersion = kFirstFileVersion;
  FieldReader f(reader);
  std::int16_t units = 0;
  if (!f.Integer(units, "unit system")) return Refused(f.ErrorLine(), f.Error());
  doc.Units = units == 1 ? 1 : 0;
  const auto title = reader.ReadLine();
  if (!title) return Refused(reader.LineNumber(), "title: missing, the file ends early");
  doc.ProjectTitle = *title;
  const auto description = ReadProjectDescription(reader);
  if (!description) return Refused(reader.LineNumber(), "description block without its end marker");
  doc.ProjectDescription = *description;
  if (!SkipToBlock(reader)) return Refused(reader.LineNumber(), "no \"##KOVRA START##\" line");

  doc.Parms = NewProjectParms(doc.Units, spare);
  ReadPanelBlock(f, doc.Parms);
  if (f.Ok()) {
    if (const auto fault = CheckRecordFromFile(doc.Parms)) f.Fail(*fault);
  }
  if (!f.Ok()) return Refused(f.ErrorLine(), f.Error());
  return {std::move(doc), {}};
}

}  // namespace kovra
