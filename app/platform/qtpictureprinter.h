// A picture on the default printer; without one configured the print dialog
// offers printing to a PDF file.
#pragma once

#include <QPrinter>

#include "app/platform/pictureprinter.h"

class QWidget;

namespace kovra {

class QtPicturePrinter : public PicturePrinter {
public:
  explicit QtPicturePrinter(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  bool PrintPicture(const std::function<void(QPainter&, const QRectF& page)>& paint) override;

private:
  QWidget* parent_;
  QPrinter printer_;
};

}  // namespace kovra
