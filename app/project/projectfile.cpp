// Writer and reader of the project file.
#include "app/project/projectfile.h"

#include <algorithm>

#include "app/project/descriptionblock.h"
#include "app/project/projectstate.h"
#include "app/project/recordreader.h"
#include "app/shell/numberformat.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace {

// Collects the file text, each value as its own line ending in kLineBreak; Text hands out the
// buffer by reference so the description block appends in place and the caller can move it out.
class LineWriter {
public:
  void Line(const std::string& text) { out_ += text + kLineBreak; }
  void Decimal(double value) { Line(DecimalForm(value)); }
  void Decimal(float value) { Line(DecimalForm(value)); }
  void Integer(int value) { Line(IntegerForm(value)); }
  std::string& Text() { return out_; }

private:
  std::string out_;
};

std::string OneLine(std::string text) {
  // Each CR and each LF becomes one blank, so a CR LF pair inside the title turns into two blanks.
  std::replace_if(
      text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

void WriteRecord(LineWriter& w, ProjectParms p) {
  w.Decimal(p.EntryHeight);
  w.Decimal(p.DepthCover);
  w.Decimal(p.XcutAngle);
  w.Decimal(p.EntryWidth);
  w.Decimal(p.XcutSpacing);
  w.Integer(p.NumberEntries);
  // The clamp keeps the loop inside EntryCenters: a count of 0 writes no centre, a count of 12
  // writes nine.
  const int nCentres = std::clamp(p.NumberEntries - 1, 0, kMaxNumberEntries - 1);
  for (int i = 1; i <= nCentres; ++i) w.Decimal(p.EntryCenters[i]);
  w.Decimal(p.CoalStrength);
  w.Decimal(p.UnitWeight);
  w.Decimal(p.BreadthAMZ);
  w.Integer(p.AutoAMZ);
  w.Integer(p.AutoArch);
  w.Integer(p.LoadingCondition);
  w.Integer(p.Spare);
  // ArchFactor alone is written in the printed single form, with its sign place and trailing
  // blank.
  w.Line(PrintedSingleForm(p.ArchFactor));
  w.Integer(p.OverburdenModel);
  for (double v : {p.ExtentActiveGob, p.AbutmentAngleActiveGob, p.ExtentFirstGob, p.AbutmentAngleFirstGob,
                   p.BarrierFirstGob, p.SlabcutFirstGob, p.ExtentSecondGob, p.AbutmentAngleSecondGob,
                   p.BarrierSecondGob, p.SlabcutSecondGob})
    w.Decimal(v);
  for (int flag : {p.LeaveRowA, p.LeaveRowB, p.LeaveRowC, p.LeaveRowD}) w.Integer(flag);
  w.Decimal(p.WidthRowC);
  w.Decimal(p.WidthRowD);
}

// The reads follow the written order and each gated read runs only from the version that added its
// field, so for a version 50 file only the ungated reads run and the gated fields keep the values
// of a new project.
void ReadRecord(FieldReader& f, int version, ProjectParms& p) {
  ReadPanelFields(f, p);
  if (version >= 53) f.Integer(p.AutoArch, "automatic arch flag");
  ReadLoadingCondition(f, p);
  if (version >= 51) f.Integer(p.Spare, "spare value");
  if (version >= 52) f.Single(p.ArchFactor, "arch factor");
  if (version >= 54) f.Integer(p.OverburdenModel, "overburden model");
  ReadGobFields(f, p);
  if (version >= 53) ReadRowFields(f, p);
}

}  // namespace

std::string DecimalForm(double value) {
  return FormatGeneral(value);
}
std::string DecimalForm(float value) {
  return FormatGeneralSingle(value);
}

std::string IntegerForm(int value) {
  // A non-negative value gets a blank where the minus sign would stand: 12 gives " 12 ", -3 gives
  // "-3 ".
  return (value < 0 ? "-" + std::to_string(-static_cast<long>(value)) : " " + std::to_string(value)) + " ";
}

std::string PrintedSingleForm(float value) {
  const std::string text = FormatGeneralSingle(value);
  // A value whose general form has no minus gets a leading blank: 0.85 gives " 0.85 ".
  return (text.front() == '-' ? text : " " + text) + " ";
}

int ProjectFileVersion(std::string_view firstItem) {
  // Tag index i maps to 50 + i, so "KOVRA_602" at index 3 gives 53; the match is exact, so any
  // other letter case or added text gives 0.
  for (std::size_t i = kProjectVersionTags.size(); i-- > 0;)
    if (firstItem == kProjectVersionTags[i]) return kFirstFileVersion + static_cast<int>(i);
  return 0;
}

std::string WriteProjectFile(const ProjectDocument& document) {
  LineWriter w;
  // The newest tag is always written; the document's FileVersion is not used.
  w.Line(kProjectVersionTags.back());
  w.Integer(document.Units);
  w.Line(OneLine(document.ProjectTitle));
  WriteDescriptionBlock(w.Text(), WrapProjectDescription(document.ProjectDescription));
  WriteRecord(w, document.Parms);
  return std::move(w.Text());
}

std::optional<std::string> CheckRecordFromFile(const ProjectParms& p) {
  if (p.NumberEntries < 1 || p.NumberEntries > kMaxNumberEntries) return "number of entries outside 1..10";
  if (p.LoadingCondition < 0 || p.LoadingCondition > 3) return "loading condition outside 0..3";
  // Other odd values (a grey row switch, an unknown model code) are kept as stored:
  // the form and the reports know how to show them.
  return std::nullopt;
}

ProjectReadResult ReadProjectFile(std::string_view text, std::int16_t spare) {
  ItemReader reader(text);
  ProjectDocument doc;
  const auto tag = reader.ReadItem();
  doc.FileVersion = tag ? ProjectFileVersion(*tag) : 0;
  if (doc.FileVersion == 0) return RefusedProjectRead(1, "not a project file tag");

  FieldReader f(reader);
  if (const auto refusal = ReadDocumentHead(reader, f, doc)) return {std::nullopt, *refusal};
  // The record starts as a new project in the units just read from the head, so every field the
  // file's version lacks keeps the value a new project in those units would have.
  doc.Parms = NewProjectParms(doc.Units, spare);
  ReadRecord(f, doc.FileVersion, doc.Parms);
  return CheckedProjectRead(f, std::move(doc));
}

}  // namespace kovra
