// A picture printed on one page of the default printer.
#include "app/platform/qtpictureprinter.h"

#include <QPainter>
#include <QPrintDialog>

namespace kovra {

bool QtPicturePrinter::PrintPicture(const std::function<void(QPainter&, const QRectF& page)>& paint) {
  if (printer_.printerName().isEmpty() && printer_.outputFileName().isEmpty()) {
    QPrintDialog dialog(&printer_, parent_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  QPainter painter;
  if (!painter.begin(&printer_)) return false;
  // The painter's origin is the top-left corner of the printable area.
  const QRect printable = printer_.pageLayout().paintRectPixels(printer_.resolution());
  paint(painter, QRectF(0, 0, printable.width(), printable.height()));
  return painter.end();
}

}  // namespace kovra
