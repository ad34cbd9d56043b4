// A picture printed on one page of the chosen printer.
#include "app/platform/qtpictureprinter.h"

#include <QPainter>

#include "app/platform/qtreportprinter.h"

namespace kovra {

bool QtPicturePrinter::ChoosePrinter(QWidget* parent, const std::string& proposedFile) {
  return ChooseQtPrinter(printer_, parent, proposedFile);
}

std::string QtPicturePrinter::OutputFile() const {
  return PrintsToFile(printer_) ? printer_.outputFileName().toStdString() : std::string();
}

bool QtPicturePrinter::PrintPicture(const PicturePainter& paint) {
  QPainter painter;
  if (!painter.begin(&printer_)) return false;
  // The painter's origin is the top-left corner of the printable area.
  const QRect printable = printer_.pageLayout().paintRectPixels(printer_.resolution());
  paint(painter, QRectF(0, 0, printable.width(), printable.height()));
  return painter.end();
}

}  // namespace kovra
