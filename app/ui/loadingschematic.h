// The loading-condition schematic of the parameter form: the panel layout of a
// loading condition with the bleeder rows left standing, drawn by the program.
#pragma once

#include <QWidget>
#include <array>

class QPainter;

namespace kovra {

// Draws schematic (loadingCondition 0..3, rows A..D 0/1) into `area`.
void PaintLoadingSchematic(QPainter& painter, const QRect& area, int loadingCondition,
                           const std::array<int, 4>& rows);

class LoadingSchematic : public QWidget {
  Q_OBJECT
public:
  explicit LoadingSchematic(QWidget* parent = nullptr);

  // Shows the picture of this condition and these rows; rows other than 0/1 show picture 0.
  void SetCondition(int loadingCondition, const std::array<int, 4>& rows);
  // Index 0..28 of the picture shown.
  int Index() const { return index_; }

  QSize sizeHint() const override { return {300, kMinHeight}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // The picture is 19 x 7 square cells; between these heights it grows with its width.
  static constexpr int kMinHeight = 111;
  static constexpr int kMaxHeight = 170;
  int loadingCondition_ = 0;
  std::array<int, 4> rows_{};
  int index_ = 0;
};

}  // namespace kovra
