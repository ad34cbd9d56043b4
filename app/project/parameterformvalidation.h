// The parameter form's input checks: 24 checks in a fixed order, the first failure wins.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/project/parameterformfields.h"

namespace kovra {

// What the checks read: every text field's value, the crosscut angle's text (its
// message quotes it), the loading condition, the number of entries and the row boxes.
struct ParmFormInputs {
  std::array<double, kParmFieldCount> value{};
  std::string xcutAngleText;
  int loadingCondition = 0;  // 0..3
  int numberEntries = 2;
  std::array<bool, 4> leaveRow{};  // rows A..D ticked
  int overburdenModel = 0;         // 0 traditional, 1 laminated, 2 both
  int units = 0;                   // project unit system: 0 English, 1 Metric

  double operator[](ParmField f) const { return value[Index(f)]; }
  double& operator[](ParmField f) { return value[Index(f)]; }
};

enum class ParmTitle { kRange, kLogic };

// The first failing check: its number (1..25), message, title kind, tab and field.
struct ParmFormFailure {
  int check = 0;
  std::string message;
  ParmTitle title = ParmTitle::kRange;
  int tab = 0;
  ParmField field = ParmField::EntryHeight;
  bool numberOfEntries = false;  // the failure is the entry count, which has no text field
  int leaveRow = -1;             // 0..3: the failure is that row's box (A..D), which takes the focus
};

// Runs the checks in order and returns the first failure, or nothing when all pass.
// Besides the classic checks it refuses what the model refuses, by the same
// rules (derivedvalues.h, laminatedlimits.h, retreatloads.h): a depth of cover
// not above the entry height (check 2), a crosscut spacing that leaves no
// pillar at the crosscut angle (check 5), an abutment angle below
// kMinAbutmentAngleDeg on a gob the loading condition uses (checks 15, 17, 21),
// an entry count outside 2..10, rows A and B that leave no pillar row in the AMZ
// (amzrows.h, check 24, on the row boxes); with the laminated model each input
// the library refuses, by its field's check (an abutment angle of any gob in 15,
// 17 and 21, the active gob's extent in 14, a leave row without its side gob
// after 11, the entry width in 4). Then (check 25), where the traditional model
// runs, a retreat load of the front abutment that turns negative, with its
// cause, on the slab cut or the active gob's extent. Last, once every other
// check passes, the laminated grid and layout checks, each under its field's
// check (laminatedlimits.h, laminatedcrosscutangles.h): a crosscut angle the
// layout does not take (3, or the depth of cover in 2 where no angle computes
// at it), an entry, pillar width or pillar length across the crosscuts that the
// element its grid search chooses cannot hold (4, 24, 5). Their messages state
// values that are searched for; no other check's refusal waits on that search.
std::optional<ParmFormFailure> ValidateParmForm(const ParmFormInputs& in);

// The message of a range check on a text: "Blank field not allowed" for blank text,
// "Value 'T' is outside input range" CR LF "Valid range is: LO-HI" out of range,
// nothing within [lower, upper].
std::optional<std::string> InputRangeMessage(const std::string& text, double lower, double upper);

}  // namespace kovra
