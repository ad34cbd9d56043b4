// A picture on the default printer; without one configured the print dialog
// offers printing to a PDF file.
#pragma once

#include <QPrinter>

#include "app/platform/pictureprinter.h"

namespace kovra {

class QtPicturePrinter : public PicturePrinter {
public:
  bool ChoosePrinter(QWidget* parent, const std::string& proposedFile) override;
  std::string OutputFile() const override;
  bool PrintPicture(const PicturePainter& paint) override;

private:
  QPrinter printer_;
};

}  // namespace kovra
