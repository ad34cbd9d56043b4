// The results window: report pages, copy, print and the run's warnings.
#include "app/ui/frmrestxtplt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/engine/reportpages.h"
#include "app/ui/frmpicture.h"
#include "app/ui/frmpopup.h"
#include "app/ui/helpbutton.h"
#include "app/ui/ownedwindow.h"
#include "app/ui/reporttextbox.h"
#include "app/uicore/maincommands.h"

namespace kovra {

frmResTxtPlt* frmResTxtPlt::Open(const ReportPages& pages, WindowServices services, QWidget* caller,
                                 std::function<void()> onClosed) {
  // The window is built without a parent; the WA_DeleteOnClose set in its constructor ends its
  // life.
  auto* window = new frmResTxtPlt(pages, services);
  // When LastOutPage lies above the starting page, NextPage steps one page on and loads it; either
  // way it sets the page buttons.
  window->NextPage();
  OpenOverOwner(window, caller, std::move(onClosed));
  // Over the window just shown, so that the warnings box has its parent in front.
  window->showPopWarnings();
  services.messages.AddHistoryLine("Results displayed");
  return window;
}

frmResTxtPlt::frmResTxtPlt(const ReportPages& pages, WindowServices services)
    : QWidget(nullptr, Qt::Window), pages_(pages), services_(services) {
  setObjectName("frmResTxtPlt");
  setWindowTitle("Results");
  SetHelpTopic(*this, HelpTopic::kResults);
  setAttribute(Qt::WA_DeleteOnClose);
  // Clamping keeps every page walk, Copy All and Print All within kInputEcho..kLast, whatever
  // LastOutPage the run reported.
  pages_.LastOutPage = std::clamp(pages_.LastOutPage, ReportPage::kInputEcho, ReportPage::kLast);
  BuildControls();
}

void frmResTxtPlt::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  text_ = NewReportTextBox(this);
  layout->addWidget(text_, 1);
  auto* buttons = new QGridLayout;
  layout->addLayout(buttons);
  previous_ = AddButton("Command5", "P&revious Page");
  next_ = AddButton("cmdNextPage", "&Next Page");
  QPushButton* copyPage = AddButton("cmdCopyPage", "&Copy Page");
  QPushButton* copyAll = AddButton("cmdCopyAll", "Cop&y All");
  QPushButton* printPage = AddButton("Command3", "&Print Page");
  QPushButton* printAll = AddButton("Command6", "Print &All");
  QPushButton* viewPlan = AddButton("Command9", "&View Plan");
  QPushButton* helpSf = HelpButton(HelpTopic::kStabilityFactors, "Command10", "Help on Stability Factors");
  // This window's own page: it has no help by control that a hint to press F1 could promise.
  QPushButton* help = HelpButton(HelpTopic::kResults, "Command8");
  QPushButton* ok = AddButton("Command1", "OK");
  QPushButton* const order[] = {previous_, next_,    copyPage, copyAll, printPage,
                                printAll,  viewPlan, helpSf,   help,    ok};
  // Buttons go in two rows of five, in the order above: button i goes to row i / 5, column i % 5,
  // so helpSf (i = 7) sits in row 1, column 2.
  for (int i = 0; i < 10; ++i) buttons->addWidget(order[i], i / 5, i % 5);

  connect(previous_, &QPushButton::clicked, this, [this] { PreviousPage(); });
  connect(next_, &QPushButton::clicked, this, [this] { NextPage(); });
  connect(copyPage, &QPushButton::clicked, this, [this] { CopyPage(); });
  connect(copyAll, &QPushButton::clicked, this, [this] { CopyAll(); });
  connect(printPage, &QPushButton::clicked, this, [this] {
    services_.messages.AddHistoryLine("Current page printed");
    // With the same first and last page, only the page on screen is printed.
    PrintPages(page_, page_);
  });
  connect(printAll, &QPushButton::clicked, this, [this] {
    services_.messages.AddHistoryLine("All pages printed");
    PrintPages(ReportPage::kInputEcho, pages_.LastOutPage);
  });
  connect(viewPlan, &QPushButton::clicked, this,
          [this] { OpenPlanWindow(pages_.Plan, PlanCaller::kResults, this); });
  // close, together with WA_DeleteOnClose, deletes the window.
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
  resize(860, 620);
}

QPushButton* frmResTxtPlt::AddButton(const char* objectName, const char* caption) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(objectName);
  return button;
}

void frmResTxtPlt::showPopWarnings() {
  const QString warnings = QString::fromStdString(pages_.PopWarnings);
  // When there are no warnings, no message is shown.
  if (warnings.isEmpty()) return;
  // Length counts QString characters: 1024 characters go to a message box, 1025 or more go to the
  // pop-up.
  if (warnings.size() < kPopUpWarningsLength) {
    services_.presenter.Present(pages_.PopWarnings, MsgStyle::kOk, "KOVRA Warnings");
    return;
  }
  frmPopUp popUp(pages_.PopWarnings, this);
  // exec is modal, so Open waits here until the pop-up closes, and "Results displayed" is logged
  // after that.
  popUp.exec();
}

void frmResTxtPlt::Loadbuffer() {
  SetReportText(*text_, pages_.OutBuf[page_]);
}

void frmResTxtPlt::NextPage() {
  // On the last page the page stays as it is, but the buttons are still reset below.
  if (page_ < pages_.LastOutPage) {
    ++page_;
    Loadbuffer();
  }
  // Previous is enabled unconditionally here; Next stays enabled only while pages remain after the
  // current one.
  previous_->setEnabled(true);
  next_->setEnabled(page_ < pages_.LastOutPage);
}

void frmResTxtPlt::PreviousPage() {
  if (page_ >= 1) {
    --page_;
    Loadbuffer();
  }
  next_->setEnabled(true);
  // Next is enabled unconditionally here; Previous stays enabled only while page_ is above 0.
  previous_->setEnabled(page_ != 0);
}

void frmResTxtPlt::CopyPage() {
  services_.clipboard.SetText(pages_.OutBuf[page_], true);
  services_.messages.AddHistoryLine("Output page # " + std::to_string(page_) + "copied to clipboard");
}

void frmResTxtPlt::CopyAll() {
  services_.clipboard.SetText(JoinPages(ReportPage::kInputEcho, pages_.LastOutPage), true);
  services_.messages.AddHistoryLine("Output copied to clipboard");
}

void frmResTxtPlt::PrintPages(int first, int last) {
  // If no printer is chosen, nothing is printed and the abort is logged.
  if (!services_.printer.ChoosePrinter()) {
    services_.messages.AddHistoryLine("Printing aborted");
  } else {
    PrintReportWithRetry(services_.printer, services_.messages, JoinPages(first, last));
  }
  // The current page is loaded into the text box again after either branch.
  Loadbuffer();
}

std::string frmResTxtPlt::JoinPages(int first, int last) const {
  std::string joined;
  // Pages from first to last are included and joined with nothing between them; a first greater
  // than last gives an empty string.
  for (int page = first; page <= last; ++page) joined += pages_.OutBuf[page];
  return joined;
}

void frmResTxtPlt::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Each time the window becomes active, focus goes to Next if it is enabled, so Enter or Space
  // keeps stepping through the pages.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && next_->isEnabled()) next_->setFocus();
}

}  // namespace kovra
