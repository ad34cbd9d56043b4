// "Program Updates for KOVRA-NEMBA": the running version and its age, the
// program's web page, and Check / Download / Install of a newer version
// (UpdateSession does the work; the network never blocks the window).
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "app/platform/updatesession.h"

class QCheckBox;
class QLabel;
class QLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace kovra {

class frmUpdate : public QDialog, public UpdateView {
public:
  struct Options {
    std::string programPageUrl;
    // Called when the dialog closes with the "Disable check" box ticked or not.
    std::function<void(bool disableCheck)> onClose;
  };
  frmUpdate(UpdateSessionDeps deps, Options options, QWidget* parent = nullptr);
  ~frmUpdate() override;

  UpdateSession& Session() { return *session_; }

  // UpdateView
  void SetLastVersionText(const std::string& text) override;
  void SetDownloadEnabled(bool enabled) override;
  void SetInstallEnabled(bool enabled) override;
  void SetBusy(bool busy) override;
  void SetProgress(int percent, qint64 bytes) override;

protected:
  void done(int result) override;

private:
  void AddVersionInfo(QVBoxLayout& layout, const std::string& version);
  QLayout* CommandRow();
  QLayout* ProgressRow();
  QLayout* BottomRow();

  Options options_;
  std::unique_ptr<UpdateSession> session_;
  QLabel* lblLastVer_ = nullptr;
  QPushButton* cmdCheck_ = nullptr;
  QPushButton* cmdDownUpdate_ = nullptr;
  QPushButton* cmdInstall_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* lblbytes_ = nullptr;
  QCheckBox* chkShow_ = nullptr;
  bool downloadEnabled_ = false;
  bool installEnabled_ = false;
  bool busy_ = false;
  bool closed_ = false;
};

}  // namespace kovra
