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
  frmPreview(std::string page0, ResultsWindowServices services, QWidget* parent);

private:
  void PrintPreviewText();

  std::string page0_;
  ResultsWindowServices services_;
  QPrinter previewPrinter_;
};

}  // namespace kovra
