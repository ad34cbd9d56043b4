// Message boxes drawn with QMessageBox: style values map to buttons and icons.
#include "app/platform/qtmessagepresenter.h"

#include <QMessageBox>
#include <QString>

namespace kovra {

namespace {

QMessageBox::StandardButtons ButtonsFor(int style) {
  switch (style & 0x0F) {
    case MsgStyle::kOkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgStyle::kYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgStyle::kYesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgStyle::kRetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
  }
}

QMessageBox::Icon IconFor(int style) {
  switch (style & 0x70) {
    case MsgStyle::kStop: return QMessageBox::Critical;
    case MsgStyle::kQuestion: return QMessageBox::Question;
    case MsgStyle::kWarning: return QMessageBox::Warning;
    case MsgStyle::kInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

int ResultFor(int button) {
  switch (button) {
    case QMessageBox::Cancel: return MsgResult::kCancel;
    case QMessageBox::Retry: return MsgResult::kRetry;
    case QMessageBox::Yes: return MsgResult::kYes;
    case QMessageBox::No: return MsgResult::kNo;
    default: return MsgResult::kOk;
  }
}

}  // namespace

int QtMessagePresenter::Present(const std::string& prompt, int style, const std::string& title) {
  QMessageBox box(IconFor(style), QString::fromStdString(title), QString::fromStdString(prompt),
                  ButtonsFor(style), parent_);
  return ResultFor(box.exec());
}

}  // namespace kovra
