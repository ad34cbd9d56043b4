// Report text drawn on a QPrinter.
#include "app/platform/qtprintsurface.h"

#include <QFontMetricsF>
#include <QPrinter>

#include "app/platform/qtfontcatalog.h"

namespace kovra {

namespace {
// A twip is 1/1440 inch; Scale divides the printer's dots per inch by this to get device pixels
// per twip, so a 600 dpi printer gives 600 / 1440 ≈ 0.4167.
constexpr double kTwipsPerInch = 1440.0;
constexpr double kPrintFontPoints = 9.0;
}  // namespace

QtPrintSurface::QtPrintSurface(QPrinter& printer) : printer_(printer) {
  font_.setFamily(QString::fromStdString(DefaultFixedFont()));
  font_.setStyleHint(QFont::Monospace);
  font_.setBold(false);
  font_.setItalic(false);
  font_.setStrikeOut(false);
  font_.setUnderline(false);
  font_.setPointSizeF(kPrintFontPoints);
}

double QtPrintSurface::Scale() const {
  return printer_.resolution() / kTwipsPerInch;
}

bool QtPrintSurface::BeginDocument() {
  // The font is set only after begin succeeds; if begin fails, false is returned and the painter
  // stays inactive.
  if (!painter_.begin(&printer_)) return false;
  painter_.setFont(font_);
  return true;
}

double QtPrintSurface::PageWidthTwips() const {
  // Device pixels divided by Scale give twips. A 4800-pixel-wide page rectangle at 600 dpi is 4800
  // / 0.4167 = 11520 twips, or 8 inches.
  return printer_.pageRect(QPrinter::DevicePixel).width() / Scale();
}

double QtPrintSurface::PageHeightTwips() const {
  return printer_.pageRect(QPrinter::DevicePixel).height() / Scale();
}

double QtPrintSurface::LineHeightTwips() const {
  return QFontMetricsF(font_, &printer_).lineSpacing() / Scale();
}

double QtPrintSurface::TextWidthTwips(const std::string& text) const {
  return QFontMetricsF(font_, &printer_).horizontalAdvance(QString::fromStdString(text)) / Scale();
}

void QtPrintSurface::SetItalic(bool italic) {
  font_.setItalic(italic);
  // Before BeginDocument only font_ changes; BeginDocument applies it later.
  if (painter_.isActive()) painter_.setFont(font_);
}

void QtPrintSurface::DrawText(double xTwips, double yTwips, const std::string& text) {
  const QFontMetricsF metrics(font_, &printer_);
  // QPainter draws a point's text on its baseline, so adding the ascent makes yTwips the top of
  // the line.
  painter_.drawText(QPointF(xTwips * Scale(), yTwips * Scale() + metrics.ascent()),
                    QString::fromStdString(text));
}

bool QtPrintSurface::NewPage() {
  return printer_.newPage();
}

bool QtPrintSurface::EndDocument() {
  return painter_.end();
}

}  // namespace kovra
