// What the project file commands need of the main window, behind a small interface.
#pragma once

#include <string>

namespace kovra {

// Every call has a do-nothing default, so a test or a caller overrides only what it observes.
class ProjectCommandHost {
public:
  virtual ~ProjectCommandHost() = default;
  // Empties report pages 1 to 5 (the engine's pages; page 0 and the warnings stay).
  virtual void ClearReportPages() {}
  virtual void SetMainCaption() {}
  virtual void SetGraphMenu() {}
  // Puts the path at the top of the recent-file list and rewrites that section.
  virtual void AddRecentFile(const std::string& /*path*/) {}
  // The project description dialog (after New, when ShowInputScreenOnLoad is 1).
  virtual void ShowDescriptionDialog() {}
  // The parameter form (after Open and Import, when ShowInputScreenOnLoad is 1).
  virtual void ShowParameterForm() {}
  // The hourglass pointer on (true) or back to the default (false).
  virtual void SetBusy(bool /*busy*/) {}
};

}  // namespace kovra
