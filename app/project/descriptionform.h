// The project description dialog's behaviour without widgets: title, description
// and, while the project holds no data, the unit system.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/project/projectstate.h"

namespace kovra {

class Messages;

class DescriptionForm {
public:
  // In characters, as stored (a line end is CR LF, two characters).
  static constexpr int kMaxDescriptionLength = 1000;

  // The description cut to the limit on a character boundary: never inside a
  // UTF-8 sequence, never between the CR and LF of a line end.
  static std::string LimitDescription(const std::string& description);

  // `clearReportPages` is handed to FileNew when a unit change resets the project.
  DescriptionForm(ProjectState& state, Messages& messages, std::function<void()> clearReportPages = {});

  // The load step: titles, history line, fields and which unit options may be chosen.
  void Load();

  // OK or Next Form. The description's lines are joined by CR LF; it is cut to
  // 1000 characters. A changed unit system resets the project to a new one in
  // that system first, and the texts typed here are then kept.
  void Accept(const std::string& title, const std::string& description, int units);
  // Cancel or the close box: nothing changes.
  void Cancel();

  const std::string& Title() const { return title_; }
  const std::string& Description() const { return description_; }
  int Units() const { return units_; }
  bool UnitOptionEnabled(int units) const { return units >= 0 && units <= 1 && unitEnabled_[units]; }

private:
  ProjectState& state_;
  Messages& messages_;
  std::function<void()> clearReportPages_;
  std::string title_;
  std::string description_;
  int units_ = 0;
  std::array<bool, 2> unitEnabled_{true, true};
};

}  // namespace kovra
