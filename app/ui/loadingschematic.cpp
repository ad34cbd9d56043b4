// Painting of the loading-condition schematics: pillars, solid coal, gobs, barriers and row labels.
#include "app/ui/loadingschematic.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "app/project/parameterform.h"

namespace kovra {

namespace {

const QColor kPillarFill(Qt::black);
const QColor kPillarOutline(255, 140, 0);
const QColor kGobColour(110, 130, 170);

// The strip is laid out in cells of a 19 x 7 grid: columns 0-3 and 15-18 are the
// side areas (coal or gob), 4 and 14 the barriers, 5..13 the panel's pillar columns.
struct Grid {
  QRectF area;
  double cellW() const { return area.width() / 19.0; }
  double cellH() const { return area.height() / 7.0; }
  QRectF Cells(double col, double row, double cols, double rows) const {
    return {area.left() + col * cellW(), area.top() + row * cellH(), cols * cellW(), rows * cellH()};
  }
};

void Block(QPainter& p, const QRectF& r) {
  p.setPen(QPen(kPillarOutline, 1));
  p.setBrush(kPillarFill);
  p.drawRect(r);
}

void Gob(QPainter& p, const QRectF& r) {
  p.setPen(Qt::NoPen);
  p.setBrush(QBrush(kGobColour, Qt::BDiagPattern));
  p.drawRect(r);
}

void Pillar(QPainter& p, const Grid& g, int col, int row) {
  Block(p, g.Cells(col + 0.2, row + 0.2, 0.6, 0.6));
}

void Label(QPainter& p, const QRectF& box, const QString& text) {
  p.save();
  // The text shrinks to its box rather than spill over the picture beside it.
  QFont font = p.font();
  while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(text) > box.width() - 4)
    font.setPixelSize(font.pixelSize() - 1);
  p.setFont(font);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(box);
  p.drawText(box, Qt::AlignCenter, text);
  p.restore();
}

// A boxed row label above pillar column `col`, with an arrow down to the row.
// Labels of neighbouring rows (C beside A, B beside D) stand two cells apart: the
// boxes keep under two cells wide so that neither covers the other.
void RowLabel(QPainter& p, const Grid& g, double col, int firstRow, const QString& text) {
  const QRectF box = g.Cells(col - 0.45, 0.05, 1.9, 0.9);
  Label(p, box, text);
  const QPointF tip = g.Cells(col + 0.5, firstRow + 0.15, 0, 0).topLeft();
  const QPointF from(tip.x(), box.bottom());
  p.drawLine(from, tip);
  p.drawLine(tip, tip + QPointF(-3, -4));
  p.drawLine(tip, tip + QPointF(3, -4));
}

void PaintSide(QPainter& p, const Grid& g, bool left, bool gob, bool leaveRow, const QString& gobLabel) {
  const double sideCol = left ? 0 : 15;
  const double barrierCol = left ? 4 : 14;
  if (!gob) {
    Block(p, g.Cells(sideCol + (left ? 2 : 0), 1, 2, 6));  // solid coal beside the panel
    return;
  }
  Gob(p, g.Cells(sideCol, 1, 4, 6));
  Block(p, g.Cells(barrierCol + 0.1, 1, 0.8, 6));  // barrier pillar
  p.setPen(Qt::black);
  // Between the pillar rows 3 and 5, so that a bleeder row left beside the barrier stays in sight.
  Label(p, g.Cells(sideCol + 0.1, 4.0, 3.8, 1.0), gobLabel);
  if (leaveRow)
    for (int row = 1; row < 7; row += 2) Pillar(p, g, left ? 3 : 15, row);
}

}  // namespace

void PaintLoadingSchematic(QPainter& painter, const QRect& area, int lc, const std::array<int, 4>& rows) {
  const int index = SchematicIndex(lc, rows);
  const bool a = index != 0 && rows[0] == 1, b = index != 0 && rows[1] == 1;
  const bool c = index != 0 && lc >= 2 && rows[2] == 1, d = index != 0 && lc == 3 && rows[3] == 1;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(area, QColor(235, 235, 225));
  // Square cells: the picture keeps its proportions, centred in whatever room it gets.
  const double cell = std::min(area.width() / 19.0, area.height() / 7.0);
  const QSizeF size(19 * cell, 7 * cell);
  Grid g{QRectF(area.left() + (area.width() - size.width()) / 2,
                area.top() + (area.height() - size.height()) / 2, size.width(), size.height())};
  QFont font = painter.font();
  font.setPixelSize(std::max(7, static_cast<int>(g.cellH() * 0.55)));
  painter.setFont(font);
  PaintSide(painter, g, true, lc >= 2, c, QStringLiteral("1st Side Gob"));
  PaintSide(painter, g, false, lc == 3, d, QStringLiteral("2nd Side Gob"));
  // Panel: pillar columns 5..13 (odd rows of pillars); retreat mines out the upper rows.
  const int firstStandingRow = lc == 0 ? 1 : 4;
  if (lc >= 1) Gob(painter, g.Cells(5, 1, 9, 3));
  for (int col = 5; col <= 13; col += 2)
    for (int row = firstStandingRow; row < 7; row += 2) Pillar(painter, g, col, row);
  if (lc >= 1) {
    // Bleeder rows A (left) and B (right) stand into the active gob.
    if (a)
      for (int row = 1; row < 4; row += 2) Pillar(painter, g, 5, row);
    if (b)
      for (int row = 1; row < 4; row += 2) Pillar(painter, g, 13, row);
  }
  if (a) RowLabel(painter, g, 5, 1, QStringLiteral("Row A"));
  if (b) RowLabel(painter, g, 13, 1, QStringLiteral("Row B"));
  if (c) RowLabel(painter, g, 3, 1, QStringLiteral("Row C"));
  if (d) RowLabel(painter, g, 15, 1, QStringLiteral("Row D"));
  painter.restore();
}

LoadingSchematic::LoadingSchematic(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Picture2"));
  setMinimumSize(300, kMinHeight);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int LoadingSchematic::heightForWidth(int width) const {
  return std::clamp(width * 7 / 19, kMinHeight, kMaxHeight);
}

void LoadingSchematic::SetCondition(int lc, const std::array<int, 4>& rows) {
  loadingCondition_ = lc;
  rows_ = rows;
  index_ = SchematicIndex(lc, rows);
  setProperty("schematicIndex", index_);
  update();
}

void LoadingSchematic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintLoadingSchematic(painter, rect(), loadingCondition_, rows_);
}

}  // namespace kovra
