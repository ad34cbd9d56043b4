// The plan window frmPicture ("View Plan"): the plan of the run on screen with its
// labels, a choice of label kind (when opened from the results window), font size,
// copy to the clipboard and print.
//
// Modeless; the window that opened it is disabled while it is open and enabled
// and raised again when it closes.
#pragma once

#include <QMainWindow>
#include <functional>

#include "app/engine/plandrawing.h"
#include "app/platform/pictureprinter.h"
#include "app/shell/messages.h"
#include "app/ui/windowservices.h"

class QAction;

namespace kovra {

class PlanCanvas;
struct ProgramOptions;

// Who opened the plan window (PlanCaller).
enum class PlanCaller {
  kParameterForm = 1,
  kResults = 2,
};

inline constexpr const char* kInvalidPillarDimensions = "Invalid Pillar Dimensions";

class frmPicture : public QMainWindow {
  Q_OBJECT
public:
  // Opens the plan of `run` over `owner` (see OpenOverOwner). The window deletes itself on close.
  // `printFile` names the file a printout to a file proposes when Print is
  // chosen (PrintFileProposal of the plan).
  static frmPicture* Open(const PlanRun& run, PlanCaller caller, const WindowServices& services,
                          PicturePrinter& printer, PlanPlotOptions plot,
                          std::function<std::string()> printFile, QWidget* owner);

  PlanCanvas* Canvas() const { return canvas_; }
  QAction* KindAction(int index) const { return kindItems_[index]; }
  QAction* IncreaseFontAction() const { return increaseItem_; }
  QAction* DecreaseFontAction() const { return decreaseItem_; }
  double FontSize() const;

  void DrawPlan();
  void SetPlotKind(int index);  // mnuPlotSetItem_Click
  void IncreaseFontSize();
  void DecreaseFontSize();
  void CopyPicture();
  void PrintPicture();

  // Both lengths of a window whose client area keeps the plan's proportions:
  // after a maximise, 0.9 of the screen's height and a width 34 pixels (510
  // twips) less.
  static QSize RestoredSize(const QSize& screen);

protected:
  void changeEvent(QEvent* event) override;

private:
  // The services and the opener's parameters.
  struct Deps {
    Messages& messages;
    PicturePrinter& printer;
    PlanPlotOptions plot;
    std::function<std::string()> printFile;
  };

  frmPicture(const PlanRun& run, PlanCaller caller, Deps services);
  void BuildMenus();
  void SetFontSize(double points);
  // Greys Increase Font Size where the plan's texts would not grow, and
  // Decrease Font Size at the smallest size.
  void UpdateFontItems();

  Deps services_;
  PlanCaller caller_;
  PlanRun run_;
  PlanKind kind_ = PlanKind::kDimensions;
  PlanCanvas* canvas_ = nullptr;
  QAction* kindItems_[3] = {};
  QAction* increaseItem_ = nullptr;
  QAction* decreaseItem_ = nullptr;
};

// The program registers how a plan window is opened and which options apply;
// the parameter form and the results window ask through these.
struct PlanWindowHandler {
  std::function<ProgramOptions()> options;
  std::function<void(const PlanRun&, PlanCaller, QWidget* owner)> open;
};
void SetPlanWindowHandler(PlanWindowHandler handler);
// The registered options (the built-in ones until a handler is registered).
ProgramOptions PlanWindowOptions();
// Opens the plan window through the registered handler; nothing without one.
void OpenPlanWindow(const PlanRun& run, PlanCaller caller, QWidget* owner);

}  // namespace kovra
