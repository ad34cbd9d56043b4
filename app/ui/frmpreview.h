// The print preview of the project's data page (report page 0), shown modally.
#pragma once

#include <QDialog>
#include <QPrinter>
#include <string>

#include "app/ui/frmrestxtplt.h"

namespace kovra {

class frmPreview : public QDialog {
  Q_OBJECT
public:
  frmPreview(std::string page0, WindowServices services, QWidget* parent);

private:
  void PrintPreviewText();

  std::string page0_;
  WindowServices services_;
  QPrinter previewPrinter_;
};

}  // namespace kovra
