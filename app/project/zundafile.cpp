// Reader of sibling-program project files.
#include "app/project/zundafile.h"

#include "app/project/projectstate.h"
#include "app/project/recordreader.h"

namespace kovra {

namespace {

// Skips lines up to and including the block marker; false when there is none.
bool SkipToBlock(ItemReader& reader) {
  for (auto line = reader.ReadLine(); line; line = reader.ReadLine())
    if (*line == kZundaBlockStart) return true;
  return false;
}

// The panel block: as a project record, but the arch factor comes before the
// automatic arch flag and there is no spare value or overburden model.
void ReadPanelBlock(FieldReader& f, ProjectParms& p) {
  ReadPanelFields(f, p);
  f.Single(p.ArchFactor, "arch factor");
  f.Integer(p.AutoArch, "automatic arch flag");
  ReadLoadingCondition(f, p);
  ReadGobFields(f, p);
  ReadRowFields(f, p);
}

}  // namespace

ProjectReadResult ReadZundaFile(std::string_view text, std::int16_t spare) {
  ItemReader reader(text);
  const auto tag = reader.ReadItem();
  if (!tag || *tag != kZundaTag) return RefusedProjectRead(1, "not a sibling project file tag");

  ProjectDocument doc;
  doc.FileVersion = kFirstFileVersion;
  FieldReader f(reader);
  if (const auto refusal = ReadDocumentHead(reader, f, doc)) return {std::nullopt, *refusal};
  if (!SkipToBlock(reader)) return RefusedProjectRead(reader.LineNumber(), "no \"##KOVRA START##\" line");

  doc.Parms = NewProjectParms(doc.Units, spare);
  ReadPanelBlock(f, doc.Parms);
  return CheckedProjectRead(f, std::move(doc));
}

}  // namespace kovra
