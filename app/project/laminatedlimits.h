// The inputs the laminated model's library refuses (overburden model 1 or 2), as
// rules that the model's input checks and the parameter form's checks both apply.
//
// The library reads every value as the case file writes it (15 significant
// digits, lengths of a Metric case converted to feet), so each rule looks at
// the value it will read.
#pragma once

#include <optional>
#include <string>

#include "app/project/projectparms.h"

namespace kovra {

// A value as the library reads it back from the case file's text (15 significant digits).
double AsWrittenToCase(double value);
// A length of the record (unit system `units`) in feet, as the library reads it.
double CaseFeet(double value, int units);
// A value to two decimals, as a user types it: what a refusal states and searches by.
double TypedValue(double value);
// A length of the record with its unit: "52.61 ft", "16.04 m".
std::string LengthText(double value, int units);

bool UsesLaminatedModel(const ProjectParms& record);
// Overburden model 0 or 2. The traditional model's own limits (its retreat
// loads and factors turning negative) apply only where it runs.
bool UsesTraditionalModel(const ProjectParms& record);

// A crosscut angle below 30 degrees.
bool LaminatedRefusesXcutAngle(double degrees);

// An abutment angle below 10 degrees (0 excepted: the library reads it as 21),
// of any gob, whether or not the loading condition uses it.
bool LaminatedRefusesAbutmentAngle(double degrees);

// A retreat loading condition (1 to 3) without an active gob: beside side gobs
// the library's remnant barriers have no length and their factors come out 0.
bool LaminatedRefusesActiveGobExtent(const ProjectParms& record);
// Its message: the field's, and what the laminated model needs.
std::string LaminatedActiveGobExtentMessage();

// A development panel at 90 degrees has one grid size, 1 ft, and an entry as
// wide as a cell leaves the grid search without a size.
bool LaminatedRefusesEntryWidth(const ProjectParms& record, int units);

// A development panel of two entries with rows A and B both left has no width
// left for the library's calibration (its message: AMZRowsRefusalOf, amzrows.h).
bool LaminatedRefusesRowsAAndB(const ProjectParms& record);

// Entries, pillars and the pillar length across the crosscuts that the laminated grid cannot
// hold whole at the element the library's grid search chooses for the panel (laminatedgrid.h),
// judged as the library reads the case, each the first grid check the panel fails. Each gives
// the field's message, a line break and what a search of the field's values above the record's
// (laminatedsearch.h), each judged by every grid check of the panel, found, in the record's unit:
// its least value ("at least"), where every hundredth up to it was judged and refused; where the
// search's budget ended first, a value that computes and the hundredths judged and refused on the
// way ("no entry width from 3.81 to 5.2 ft does"). Where it found none at this crosscut angle, it
// says so ("no entry width computes", or where its budget ended first, "no entry width from 0.5 to
// 10.22 ft computes") and gives the crosscut angles at which the panel computes as it is; where no
// angle does either, a greater value of the field at which square crosscuts compute, with the angles
// that compute at that value, or where none was found, why the panel is refused at the last value
// judged, naming the inputs that set it. Nothing when the rule holds or the value is left to other
// checks. Nothing of this applies to the traditional model. Each search ends within its budget: a
// refusal takes well under two seconds, whatever the record.
std::optional<std::string> LaminatedEntryWidthRefusal(const ProjectParms& record, int units);
std::optional<std::string> LaminatedXcutSpacingRefusal(const ProjectParms& record, int units);
// Whether the grid check refuses the entry width, or the crosscut spacing, as the refusals above do,
// without their searches: the plain checks of the same field (an entry one square development cell
// wide, a spacing that leaves no pillar) leave such a record to the refusal, which states more.
bool LaminatedGridRefusesEntryWidth(const ProjectParms& record, int units);
bool LaminatedGridRefusesXcutSpacing(const ProjectParms& record, int units);
// For centre distance `centre` (1..NumberEntries - 1), only the line that follows the field's
// message (the program's and the form's messages for a centre differ).
std::optional<std::string> LaminatedCentreRefusal(const ProjectParms& record, int units, int centre);

struct LeaveRowRefusal {
  int row = 0;  // 0..3 for rows A..D
  std::string message;
};

// A leave row the loading condition has no side gob for (row C without the
// first side gob under one active retreat section, row D without the second),
// or a row flag that is neither 0 nor 1: the row and its message, or nothing.
std::optional<LeaveRowRefusal> LaminatedRowRefusal(const ProjectParms& record);

}  // namespace kovra
