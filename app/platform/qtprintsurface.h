// The print surface of report text on a QPrinter: the fixed-pitch 9 point
// printing font, positions in twips.
#pragma once

#include <QFont>
#include <QPainter>

#include "app/shell/textprinter.h"

class QPrinter;

namespace kovra {

class QtPrintSurface : public PrintSurface {
public:
  explicit QtPrintSurface(QPrinter& printer);

  bool BeginDocument() override;
  double PageWidthTwips() const override;
  double PageHeightTwips() const override;
  double LineHeightTwips() const override;
  double TextWidthTwips(const std::string& text) const override;
  void SetItalic(bool italic) override;
  void DrawText(double xTwips, double yTwips, const std::string& text) override;
  bool NewPage() override;
  bool EndDocument() override;

private:
  double Scale() const;  // device pixels per twip

  QPrinter& printer_;
  QPainter painter_;
  QFont font_;
};

}  // namespace kovra
