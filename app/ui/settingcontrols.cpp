// The settings dialogs' controls bound to their keys.
#include "app/ui/settingcontrols.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

namespace kovra {

// The loaded values are kept whole, so Values gives back unchanged every key that no control
// shows.
SettingControls::SettingControls(QObject* owner, SettingValues loaded)
    : owner_(owner), loaded_(std::move(loaded)) {}

QCheckBox* SettingControls::Check(const char* name, const char* caption, const char* key) {
  auto* box = new QCheckBox(QString::fromLatin1(caption));
  box->setObjectName(QString::fromLatin1(name));
  // Any value whose Whole is not 0 ticks the box, so Values writes a value of "2" back as "1".
  box->setChecked(loaded_.Whole(key) != 0);
  bindings_.push_back({key, box});
  return box;
}

QButtonGroup* SettingControls::Options(const char* name, std::initializer_list<std::string_view> captions,
                                       const char* key, QWidget* frame) {
  // The group is no widget and is never laid out, so `owner` parents it and deletes it with
  // itself.
  auto* group = new QButtonGroup(owner_);
  group->setObjectName(QString::fromLatin1(name));
  // The layout is set on `frame`, which must not have a layout yet.
  auto* box = new QVBoxLayout(frame);
  int index = 0;
  for (std::string_view caption : captions) {
    auto* option = new QRadioButton(Caption(caption));
    // For example, name "optUnits" with three captions gives the buttons optUnits_0 to optUnits_2,
    // with ids 0 to 2 matching their index.
    option->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index));
    group->addButton(option, index);
    box->addWidget(option);
    ++index;
  }
  // A value that matches no button id, such as 5 with three buttons or a negative one, leaves none
  // chosen, and Values then stores 0.
  if (QAbstractButton* chosen = group->button(loaded_.Whole(key))) chosen->setChecked(true);
  bindings_.push_back({key, group});
  return group;
}

QLineEdit* SettingControls::Edit(const char* name, const char* key) {
  auto* edit = new QLineEdit(QString::fromStdString(loaded_[key]));
  edit->setObjectName(QString::fromLatin1(name));
  bindings_.push_back({key, edit});
  return edit;
}

SettingValues SettingControls::Values() const {
  SettingValues values = loaded_;
  // Each binding overwrites its key in turn, so a key bound to two controls ends with the later
  // control's value.
  for (const Binding& b : bindings_) {
    if (const auto* box = qobject_cast<const QCheckBox*>(b.control))
      values[b.key].assign(1, box->isChecked() ? '1' : '0');
    else if (const auto* group = qobject_cast<const QButtonGroup*>(b.control))
      values[b.key] = std::to_string(group->checkedId() < 0 ? 0 : group->checkedId());
    else if (const auto* edit = qobject_cast<const QLineEdit*>(b.control))
      values[b.key] = edit->text().toStdString();
  }
  return values;
}

QWidget* SettingControls::FocusTarget(std::string_view key) const {
  for (const Binding& b : bindings_) {
    if (b.key != key) continue;
    // The first binding of the key decides; a group with no chosen button gives nullptr.
    if (const auto* group = qobject_cast<const QButtonGroup*>(b.control)) return group->checkedButton();
    return qobject_cast<QWidget*>(b.control);
  }
  return nullptr;
}

std::vector<std::string> SettingControls::Keys() const {
  std::vector<std::string> keys;
  for (const Binding& b : bindings_) keys.push_back(b.key);
  return keys;
}

}  // namespace kovra
