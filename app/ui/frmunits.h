// The unit converter frmUnits: one tab per quantity, a value typed in one unit
// shown at once in every unit of the quantity.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QTabWidget;

namespace kovra {

class Messages;

class frmUnits : public QDialog {
  Q_OBJECT
public:
  explicit frmUnits(Messages& messages, QWidget* parent = nullptr);

  QTabWidget* Tabs() const { return tabs_; }
  QLineEdit* Input(int tab) const { return inputs_[static_cast<std::size_t>(tab)]; }
  QLineEdit* Output(int tab, int unit) const;
  QButtonGroup* Units(int tab) const { return units_[static_cast<std::size_t>(tab)]; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Convert(int tab);

  QTabWidget* tabs_ = nullptr;
  std::array<QLineEdit*, 5> inputs_{};
  std::array<QButtonGroup*, 5> units_{};
  std::array<std::vector<QLineEdit*>, 5> outputs_{};
};

}  // namespace kovra
