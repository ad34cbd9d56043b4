// Message boxes drawn with QMessageBox: style values map to buttons and icons.
#include "app/platform/qtmessagepresenter.h"

#include <QMessageBox>
#include <QString>
#include <algorithm>
#include <vector>

#include "app/platform/dialogparent.h"

namespace kovra {

namespace {

// clang-format off
// The buttons of a style, left to right as the box shows them.
std::vector<QMessageBox::StandardButton> ButtonOrder(int style) {
  switch (style & 0x0F) {
    case MsgStyle::kOkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
    case MsgStyle::kYesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgStyle::kYesNo: return {QMessageBox::Yes, QMessageBox::No};
    case MsgStyle::kRetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
    default: return {QMessageBox::Ok};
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

// clang-format on

// The default button by the style's steps: first, second or third.
QMessageBox::StandardButton DefaultFor(const std::vector<QMessageBox::StandardButton>& order, int style) {
  const std::size_t index =
      static_cast<std::size_t>((style & MsgStyle::kDefaultButtonMask) / MsgStyle::kDefaultButtonStep);
  return order[std::min(index, order.size() - 1)];
}

}  // namespace

int QtMessagePresenter::Present(const std::string& prompt, int style, const std::string& title) {
  const std::vector<QMessageBox::StandardButton> order = ButtonOrder(style);
  QMessageBox::StandardButtons buttons;
  for (QMessageBox::StandardButton button : order) buttons |= button;
  QMessageBox box(IconFor(style), QString::fromStdString(title), QString::fromStdString(prompt), buttons,
                  DialogParent(parent_));
  box.setDefaultButton(DefaultFor(order, style));
  return ResultFor(box.exec());
}

}  // namespace kovra
