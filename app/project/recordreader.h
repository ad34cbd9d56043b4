// Reading of the parts the project file and the sibling program's file share:
// the document head after the tag, the panel record's field groups and the
// final check of the record read.
//
// Each reader runs straight through its fields on a FieldReader, which keeps
// the first failure; the caller looks at the result once at the end.
#pragma once

#include <optional>
#include <string>

#include "app/project/itemreader.h"
#include "app/project/projectfile.h"

namespace kovra {

// A file refused at `line` for `reason`.
ProjectReadResult RefusedProjectRead(int line, std::string reason);

// Unit system (anything but 1 reads as 0), title line and description block
// into `doc`; the refusal when one is missing or not a number.
std::optional<FileFormatError> ReadDocumentHead(ItemReader& reader, FieldReader& f, ProjectDocument& doc);

// EntryHeight, DepthCover, XcutAngle, EntryWidth, XcutSpacing; NumberEntries
// (0 reads as 1, refused outside 1..10) and its N-1 centres; CoalStrength,
// UnitWeight, BreadthAMZ; AutoAMZ.
void ReadPanelFields(FieldReader& f, ProjectParms& p);

// LoadingCondition, refused outside 0..3.
void ReadLoadingCondition(FieldReader& f, ProjectParms& p);

// The ten gob values: extent, abutment angle, barrier and slab cut of each gob in record order.
void ReadGobFields(FieldReader& f, ProjectParms& p);

// LeaveRowA..LeaveRowD, WidthRowC, WidthRowD.
void ReadRowFields(FieldReader& f, ProjectParms& p);

// The document once its record is read: refused at the first read failure or,
// failing that, the first fault CheckRecordFromFile finds.
ProjectReadResult CheckedProjectRead(FieldReader& f, ProjectDocument doc);

}  // namespace kovra
