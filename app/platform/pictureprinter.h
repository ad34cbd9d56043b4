// Printing of a picture (the plan window's drawing): one page, painted by the caller.
#pragma once

#include <functional>

#include "app/shell/apperror.h"

class QPainter;
class QRectF;

namespace kovra {

class PicturePrinter {
public:
  virtual ~PicturePrinter() = default;
  // Prints one page on the default printer; `paint` draws the picture into the
  // page's printable rectangle. False when nothing was printed (cancelled or failed).
  virtual bool PrintPicture(const std::function<void(QPainter&, const QRectF& page)>& paint) = 0;
};

}  // namespace kovra
