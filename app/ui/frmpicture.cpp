// The plan window: menus, label kinds, font steps, copy, print and the size rule.
#include "app/ui/frmpicture.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "app/platform/qtscreenshottaker.h"
#include "app/platform/reportprinter.h"
#include "app/shell/settings.h"
#include "app/ui/helpbutton.h"
#include "app/ui/ownedwindow.h"
#include "app/ui/plancanvas.h"

namespace kovra {

namespace {

constexpr double kSmallestFont = 4;
constexpr double kLargestFont = 72;
// 510 twips: the window's height above its client area (caption and menu bar).
constexpr int kFrameHeightPixels = 34;

PlanWindowHandler& Handler() {
  static PlanWindowHandler handler;
  return handler;
}

}  // namespace

frmPicture* frmPicture::Open(const PlanRun& run, PlanCaller caller, const WindowServices& services,
                             PicturePrinter& printer, PlanPlotOptions plot,
                             std::function<std::string()> printFile, QWidget* owner) {
  auto* window = new frmPicture(run, caller, Deps{services.messages, printer, plot, std::move(printFile)});
  if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
    window->resize(RestoredSize(screen->availableGeometry().size()));
  OpenOverOwner(window, owner);
  window->DrawPlan();
  return window;
}

frmPicture::frmPicture(const PlanRun& run, PlanCaller caller, Deps services)
    : QMainWindow(nullptr), services_(std::move(services)), caller_(caller), run_(run) {
  setObjectName("frmPicture");
  setWindowTitle("View Plan");
  SetHelpTopic(*this, HelpTopic::kPlan);
  canvas_ = new PlanCanvas(this);
  canvas_->setObjectName("picPlan");
  setCentralWidget(canvas_);
  BuildMenus();
  connect(canvas_, &PlanCanvas::pressed, this, [this](Qt::MouseButton button) {
    if (button == Qt::LeftButton) IncreaseFontSize();
    if (button == Qt::RightButton) DecreaseFontSize();
  });
  connect(canvas_, &PlanCanvas::resized, this, &frmPicture::UpdateFontItems);
}

void frmPicture::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuPlotFile");
  file->addAction("&Print", this, &frmPicture::PrintPicture)->setObjectName("mnuPlotFileItem0");
  file->addSeparator();
  file->addAction("E&xit", this, &QWidget::close)->setObjectName("mnuPlotFileItem2");

  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("mnuEdit");
  QAction* copy = edit->addAction("&Copy", this, &frmPicture::CopyPicture);
  copy->setObjectName("mnuEditItem0");
  copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  increaseItem_ = edit->addAction("&Increase Font Size", this, &frmPicture::IncreaseFontSize);
  increaseItem_->setObjectName("mnuEditItem1");
  decreaseItem_ = edit->addAction("&Decrease Font Size", this, &frmPicture::DecreaseFontSize);
  decreaseItem_->setObjectName("mnuEditItem2");

  QMenu* settings = menuBar()->addMenu("&Settings");
  settings->setObjectName("mnuPlotSet");
  auto* group = new QActionGroup(this);
  const char* captions[3] = {"&Pillar Dimensions", "&Unit Pillar Strength", "Pillar &Load Bearing Capacity"};
  const bool fromResults = caller_ == PlanCaller::kResults;
  for (int index = 0; index < 3; ++index) {
    QAction* item = settings->addAction(captions[index]);
    item->setObjectName(QStringLiteral("mnuPlotSetItem%1").arg(index));
    // Only the results window has values to show; the parameter form shows dimensions.
    item->setCheckable(fromResults);
    item->setEnabled(fromResults);
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, index] { SetPlotKind(index); });
    kindItems_[index] = item;
  }
  if (fromResults) kindItems_[0]->setChecked(true);
  // A kind whose values the run did not compute is not offered: a laminated-only
  // run has no load-bearing capacities.
  kindItems_[1]->setEnabled(fromResults && run_.HasStrength);
  kindItems_[2]->setVisible(run_.CalcParms.OverburdenModel != 1 && (!fromResults || run_.HasCapacity));
}

void frmPicture::DrawPlan() {
  if (!canvas_->SetView(MakePlanView(run_, services_.plot, kind_, PlanTarget::kWindow))) {
    canvas_->Clear();
    services_.messages.ShowMessage(
        PlanRefusal(run_.CalcParms, run_.Units).value_or(kInvalidPillarDimensions));
  }
  UpdateFontItems();
}

void frmPicture::SetPlotKind(int index) {
  kind_ = static_cast<PlanKind>(index + 1);
  kindItems_[index]->setChecked(true);
  canvas_->SetKind(kind_);
  UpdateFontItems();
}

void frmPicture::UpdateFontItems() {
  increaseItem_->setEnabled(FontSize() < kLargestFont && canvas_->TextCanGrow());
  decreaseItem_->setEnabled(FontSize() > kSmallestFont);
}

double frmPicture::FontSize() const {
  return canvas_->font().pointSizeF();
}

void frmPicture::SetFontSize(double points) {
  QFont font = canvas_->font();
  font.setPointSizeF(points);
  canvas_->setFont(font);
  DrawPlan();
}

void frmPicture::IncreaseFontSize() {
  // The menu item is grey then, but the mouse reaches here too.
  if (FontSize() < kLargestFont && canvas_->TextCanGrow()) SetFontSize(FontSize() + 1);
}

void frmPicture::DecreaseFontSize() {
  // No smaller size: nothing happens.
  if (FontSize() > kSmallestFont) SetFontSize(FontSize() - 1);
}

void frmPicture::CopyPicture() {
  QtScreenshotTaker taker(canvas_);  // the client area, without the menu bar
  taker.CopyActiveWindowToClipboard();
}

void frmPicture::PrintPicture() {
  const PicturePrintJob job{
      services_.messages, Printout::kPlan,
      services_.printFile ? services_.printFile() : PrintFileProposal(Printout::kPlan, "", "")};
  // Over this window: the print dialog must not bring the disabled owner forward when it closes.
  PrintPictureAsked(services_.printer, job, this,
                    [this](QPainter& painter, const QRectF& page) { canvas_->Paint(painter, page); });
}

QSize frmPicture::RestoredSize(const QSize& screen) {
  const int height = static_cast<int>(0.9 * screen.height());
  return {height - kFrameHeightPixels, height};
}

void frmPicture::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isMaximized()) return;
  // A maximised plan window becomes a normal one as high as most of the screen,
  // centred; the plan keeps its proportions in any size.
  QTimer::singleShot(0, this, [this] {
    showNormal();
    if (const QScreen* s = screen()) {
      const QRect area = s->availableGeometry();
      resize(RestoredSize(area.size()));
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  });
}

void SetPlanWindowHandler(PlanWindowHandler handler) {
  Handler() = std::move(handler);
}

ProgramOptions PlanWindowOptions() {
  return Handler().options ? Handler().options() : ProgramOptions{};
}

void OpenPlanWindow(const PlanRun& run, PlanCaller caller, QWidget* owner) {
  if (Handler().open) Handler().open(run, caller, owner);
}

}  // namespace kovra
