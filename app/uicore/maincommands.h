// The main window's commands, dispatched from the menu row, without widgets.
//
// frmMain turns menu, toolbar and close events into calls here; everything a
// command decides lives in this class, so tests drive it against recording
// stand-ins of the window and the services.
#pragma once

#include <functional>
#include <string>

#include "app/shell/messages.h"
#include "app/uicore/maindevices.h"
#include "app/uicore/mainmenus.h"
#include "app/uicore/mainservices.h"
#include "app/uicore/mainview.h"
#include "app/uicore/modelresults.h"

namespace kovra {

// The one message of every command whose window is not part of this version.
inline constexpr const char* kNotAvailableText = "This command is not available in this version yet.";
inline constexpr const char* kLaminatedNotAvailableText =
    "The laminated model is not available in this version yet.";

class MainCommands {
public:
  MainCommands(MainServices& services, MainView& view, Messages& messages, MessagePresenter& presenter,
               MainDevices& devices);

  // What a menu row runs: its command, or its window through the one opener; a
  // separator or a sub-menu's heading runs nothing. A Graph row goes by its kind.
  void Run(const MenuTable& table, const MenuItem& row);
  void Run(Command command);
  // Opens `window` as the menu row that names it does (toolbar buttons, the
  // description's Next, the project's own requests).
  void Open(WindowId window);
  void ToolbarButton(const kovra::ToolbarButton& button);
  void CalcGrafItem(int kind);  // mnuCalcGrafItem_Click: the graph of `kind`
  // What the Graph items run, with the graph kind; without it they are not available.
  void SetGraphCommand(std::function<void(int kind)> command) { graphCommand_ = std::move(command); }
  void FileArray(int index);  // mnuFileArray_Click, recent file 1..4

  // Enables the barrier graphs that the stored project's layout allows.
  void SetGraphMenu();

  // The close request: true when the window may close. Refused without a
  // question while a window opened over the main window or a run keeps it disabled.
  bool QueryUnload();
  // The last steps before the window goes: recent files saved, locale restored.
  void Unload();

  // The road from a model run to the results window, shared with the parameter form.
  ModelResults& Results() { return results_; }

private:
  void OpenRowWindow(const MenuItem& row);
  // What a window needs before it opens (the conversion: a saved project); false says why not.
  bool MayOpen(WindowId window);
  bool PrepareDataPage();
  void RunOtherCommand(Command command);  // the commands of the menus other than File
  void StabilityFactors();
  void ToggleHistory();
  void NotAvailable();
  std::string ProgramTitle() const;

  MainServices& services_;
  MainView& view_;
  Messages& messages_;
  MessagePresenter& presenter_;
  MainDevices& devices_;
  ModelResults results_;
  std::function<void(int)> graphCommand_;
};

}  // namespace kovra
