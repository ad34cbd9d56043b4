// The controls of the settings and options dialogs, each bound to the key of
// the settings row it shows: made from (object name, caption, key), filled
// from the loaded texts, and read back as the texts OK checks and stores.
#pragma once

#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/settingsvalues.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QObject;
class QWidget;

namespace kovra {

class SettingControls {
public:
  // `owner` parents the option groups; `loaded` fills every control made.
  SettingControls(QObject* owner, SettingValues loaded);

  // A check box, ticked when the key's value is not 0.
  QCheckBox* Check(const char* name, const char* caption, const char* key);
  // An option group with a button per caption ("NAME_0", "NAME_1", ...) laid
  // out top to bottom in `frame`; the button of the key's value is chosen.
  QButtonGroup* Options(const char* name, std::initializer_list<std::string_view> captions, const char* key,
                        QWidget* frame);
  // A text box showing the key's text.
  QLineEdit* Edit(const char* name, const char* key);

  // The loaded texts with each control's own: "1"/"0" for a check box, the
  // chosen button's index (0 when none is) for a group, the typed text.
  SettingValues Values() const;
  // The control that takes the focus for `key` (a group's chosen button);
  // nullptr when no control shows it.
  QWidget* FocusTarget(std::string_view key) const;
  // The key of every control, in the order made.
  std::vector<std::string> Keys() const;

private:
  struct Binding {
    std::string key;
    QObject* control;
  };
  QObject* owner_;
  SettingValues loaded_;
  std::vector<Binding> bindings_;
};

// A caption given as UTF-8 text.
inline QString Caption(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kovra
