// Reading of the document head and record field groups both project-style files share.
#include "app/project/recordreader.h"

#include <cstdint>
#include <utility>

#include "app/project/descriptionblock.h"

namespace kovra {

namespace {

// Reads the entry count and the centres it announces.
void ReadEntries(FieldReader& f, ProjectParms& p) {
  // When the count cannot be read, the FieldReader already holds the failure, so nothing more of
  // this group is read here.
  if (!f.Integer(p.NumberEntries, "number of entries")) return;
  // A stored count of 0 is taken as one entry, so such a record reads the same as a count of 1.
  if (p.NumberEntries == 0) p.NumberEntries = 1;
  if (p.NumberEntries < 1 || p.NumberEntries > kMaxNumberEntries) {
    f.Fail("number of entries outside 1..10");
    return;
  }
  // N entries have N-1 centre distances, read into slots 1..N-1; for 3 entries that is
  // EntryCenters[1] and [2], and slot 0 is never read. The range check above keeps the loop within
  // kMaxNumberEntries.
  for (int i = 1; i < p.NumberEntries; ++i) f.Double(p.EntryCenters[i], "entry centre distance");
}

}  // namespace

ProjectReadResult RefusedProjectRead(int line, std::string reason) {
  return {std::nullopt, {line, std::move(reason)}};
}

std::optional<FileFormatError> ReadDocumentHead(ItemReader& reader, FieldReader& f, ProjectDocument& doc) {
  std::int16_t units = 0;
  // A unit system that is missing or not a number refuses the file at the line the FieldReader
  // reports.
  if (!f.Integer(units, "unit system")) return FileFormatError{f.ErrorLine(), f.Error()};
  // Any value but 1 is English, so 2 or -1 reads as 0.
  doc.Units = units == 1 ? 1 : 0;
  const auto title = reader.ReadLine();
  // A missing title means the file ends right after the unit system.
  if (!title) return FileFormatError{reader.LineNumber(), "title: missing, the file ends early"};
  doc.ProjectTitle = *title;
  const auto description = ReadProjectDescription(reader);
  if (!description) return FileFormatError{reader.LineNumber(), "description block without its end marker"};
  doc.ProjectDescription = *description;
  return std::nullopt;
}

// These calls follow the order of the fields in the file; reordering them would misread every
// field after the change.
void ReadPanelFields(FieldReader& f, ProjectParms& p) {
  f.Double(p.EntryHeight, "entry height");
  f.Double(p.DepthCover, "depth of cover");
  f.Double(p.XcutAngle, "crosscut angle");
  f.Double(p.EntryWidth, "entry width");
  f.Double(p.XcutSpacing, "crosscut spacing");
  ReadEntries(f, p);
  f.Double(p.CoalStrength, "coal strength");
  f.Double(p.UnitWeight, "unit weight");
  f.Double(p.BreadthAMZ, "breadth of AMZ");
  f.Integer(p.AutoAMZ, "automatic AMZ flag");
}

void ReadLoadingCondition(FieldReader& f, ProjectParms& p) {
  // The range is checked only after the integer was read, so a failed read is not followed by a
  // second message for the same field.
  if (f.Integer(p.LoadingCondition, "loading condition") &&
      (p.LoadingCondition < 0 || p.LoadingCondition > 3))
    f.Fail("loading condition outside 0..3");
}

void ReadGobFields(FieldReader& f, ProjectParms& p) {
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
}

void ReadRowFields(FieldReader& f, ProjectParms& p) {
  f.Integer(p.LeaveRowA, "leave row A");
  f.Integer(p.LeaveRowB, "leave row B");
  f.Integer(p.LeaveRowC, "leave row C");
  f.Integer(p.LeaveRowD, "leave row D");
  f.Single(p.WidthRowC, "width of row C");
  f.Single(p.WidthRowD, "width of row D");
}

ProjectReadResult CheckedProjectRead(FieldReader& f, ProjectDocument doc) {
  // The record check runs only when every field was read, so a partly read record is never checked
  // and the refusal names the first read failure.
  if (f.Ok()) {
    // The check's fault goes through Fail, so both kinds of refusal leave by the one return below.
    if (const auto fault = CheckRecordFromFile(doc.Parms)) f.Fail(*fault);
  }
  if (!f.Ok()) return RefusedProjectRead(f.ErrorLine(), f.Error());
  // An empty error marks success.
  return {std::move(doc), {}};
}

}  // namespace kovra
