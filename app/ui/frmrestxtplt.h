// The results window: the report pages of the last run, page by page, with copy
// and print, and the run's warnings when it opens.
//
// Modeless. The window that opened it (the main window or the parameter form)
// is disabled while it is open and enabled again when it closes.
#pragma once

#include <QWidget>
#include <functional>

#include "app/engine/reportpages.h"
#include "app/ui/windowservices.h"

class QPlainTextEdit;
class QPushButton;

namespace kovra {

// Warnings texts from this many characters on go to the pop-up, not a message box.
inline constexpr int kPopUpWarningsLength = 1025;

class frmResTxtPlt : public QWidget {
  Q_OBJECT
public:
  // Opens the window over `caller` (OpenOverOwner: the caller is disabled until
  // it closes, then `onClosed` runs), shows the warnings, opens on page 1 and
  // logs "Results displayed". The window deletes itself on close.
  static frmResTxtPlt* Open(const ReportPages& pages, WindowServices services, QWidget* caller,
                            std::function<void()> onClosed = {});

  int CurrentPage() const { return page_; }
  void showPopWarnings();
  void Loadbuffer();

protected:
  void changeEvent(QEvent* event) override;

private:
  frmResTxtPlt(const ReportPages& pages, WindowServices services);
  void BuildControls();
  QPushButton* AddButton(const char* objectName, const char* caption);
  void NextPage();
  void PreviousPage();
  void CopyPage();
  void CopyAll();
  void PrintPages(int first, int last);
  std::string JoinPages(int first, int last) const;

  ReportPages pages_;
  WindowServices services_;
  int page_ = ReportPage::kInputEcho;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* previous_ = nullptr;
  QPushButton* next_ = nullptr;
};

}  // namespace kovra
