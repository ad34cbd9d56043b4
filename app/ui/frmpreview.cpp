// The print preview of the project's data page (report page 0), shown modally.
#include "app/ui/frmpreview.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/helpbutton.h"
#include "app/ui/windowplacement.h"

namespace kovra {

frmPreview::frmPreview(std::string page0, WindowServices services, QWidget* parent)
    : QDialog(parent), page0_(std::move(page0)), services_(services) {
  setObjectName("frmPreview");
  setWindowTitle("Print Preview");
  auto* layout = new QVBoxLayout(this);
  auto* preview = new QPrintPreviewWidget(&previewPrinter_, this);
  preview->setObjectName("ppwPage0");
  // The widget asks for pages through paintRequested whenever it needs them, and each request
  // renders page0_ afresh into the printer it passes, so the preview always shows the text the
  // dialog was built with.
  connect(preview, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* printer) { services_.printer.Render(*printer, page0_); });
  // Opens at the page's width, where its lines are readable, and zooms from there.
  preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
  // Stretch factor 1 gives the preview all the spare height, while the button row below keeps its
  // own height.
  layout->addWidget(preview, 1);

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  auto add = [this, buttons](const char* name, const char* caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    buttons->addWidget(button);
    return button;
  };
  QPushButton* zoomIn = add("cmdZoomIn", "Zoom &In");
  QPushButton* zoomOut = add("cmdZoomOut", "Zoom O&ut");
  QPushButton* fitWidth = add("cmdFitWidth", "&Fit Width");
  zoomIn->setShortcut(QKeySequence::ZoomIn);
  zoomOut->setShortcut(QKeySequence::ZoomOut);
  // These use lambdas rather than direct connections because clicked carries the checked flag,
  // which zoomIn and zoomOut would take as their zoom factor. fitToWidth takes no argument, so it
  // is connected directly.
  connect(zoomIn, &QPushButton::clicked, preview, [preview] { preview->zoomIn(); });
  connect(zoomOut, &QPushButton::clicked, preview, [preview] { preview->zoomOut(); });
  connect(fitWidth, &QPushButton::clicked, preview, &QPrintPreviewWidget::fitToWidth);
  buttons->addStretch();
  QPushButton* copy = add("Command2", "&Copy to Clipboard");
  QPushButton* print = add("Command3", "&Print");
  // The help button is built by WindowHelpButton with the message service and placed between Print
  // and OK.
  QPushButton* help = WindowHelpButton("Command8", services_.messages);
  buttons->addWidget(help);
  QPushButton* ok = add("Command1", "OK");
  connect(copy, &QPushButton::clicked, this, [this] {
    services_.clipboard.SetText(page0_, true);
    services_.messages.AddHistoryLine("Output copied to clipboard");
  });
  connect(print, &QPushButton::clicked, this, [this] { PrintPreviewText(); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  // Enter closes the preview; it never zooms.
  for (QPushButton* button : {zoomIn, zoomOut, fitWidth}) button->setAutoDefault(false);
  // OK is the default button, so Enter in the preview accepts the dialog.
  ok->setDefault(true);
  // This is logged when the dialog is built, before it is shown.
  services_.messages.AddHistoryLine("Preview displayed");
  // The size is set first so that FitAndCenterOnScreen fits and centres the window from this size.
  resize(760, 820);
  FitAndCenterOnScreen(*this);
}

// A cancelled printer choice aborts this print only; the next Print asks again.
void frmPreview::PrintPreviewText() {
  // PrintReportWithRetry returns false when printing did not go through, and only that case is
  // logged.
  if (!PrintReportWithRetry(services_.printer, services_.messages, page0_))
    services_.messages.AddHistoryLine("Printing aborted");
}

}  // namespace kovra
