// Report printing on a QPrinter: the printer dialog, page set-up and the pages.
#include "app/platform/qtreportprinter.h"

#include <QDateTime>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QStringList>

namespace kovra {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kLeftTwips = 1152.0;
constexpr double kHeaderTopTwips = 576.0;
constexpr double kBodyTopTwips = 1152.0;
constexpr double kBottomReserveTwips = 1872.0;

QFont ReportFont(bool italic) {
  QFont font;
  font.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono"});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSizeF(9);
  font.setItalic(italic);
  return font;
}

// Paints the text page by page; positions follow the twips of the printed layout.
class PagePainter {
public:
  PagePainter(QPrinter& printer, QPainter& painter, QString title)
      : printer_(printer),
        painter_(painter),
        title_(std::move(title)),
        scale_(printer.resolution() / kTwipsPerInch),
        stamp_(QDateTime::currentDateTime().toString("M/d/yyyy, HH:mm:ss")) {}

  void Print(const QStringList& lines) {
    Header();
    for (const QString& line : lines) Line(line);
  }

private:
  double PageHeightTwips() const { return printer_.pageRect(QPrinter::DevicePixel).height() / scale_; }
  double PageWidthTwips() const { return printer_.pageRect(QPrinter::DevicePixel).width() / scale_; }

  void Header() {
    painter_.setFont(ReportFont(true));
    const QFontMetricsF metrics(painter_.font(), &printer_);
    const double baseline = kHeaderTopTwips * scale_ + metrics.ascent();
    painter_.drawText(QPointF(kLeftTwips * scale_, baseline), title_ + ", " + stamp_);
    const QString label = "Page: " + QString::number(page_);
    const double x = PageWidthTwips() * scale_ - kLeftTwips * scale_ - 1.2 * metrics.horizontalAdvance(label);
    painter_.drawText(QPointF(x, baseline), label);
    painter_.setFont(ReportFont(false));
    y_ = kBodyTopTwips * scale_;
  }

  void Line(const QString& text) {
    const QFontMetricsF metrics(painter_.font(), &printer_);
    painter_.drawText(QPointF(kLeftTwips * scale_, y_ + metrics.ascent()), text);
    y_ += metrics.lineSpacing();
    if (y_ > (PageHeightTwips() - kBottomReserveTwips) * scale_) {
      printer_.newPage();
      ++page_;
      Header();
    }
  }

  QPrinter& printer_;
  QPainter& painter_;
  QString title_;
  double scale_;
  QString stamp_;
  int page_ = 1;
  double y_ = 0;
};

QStringList SplitLines(const std::string& text) {
  QString all = QString::fromStdString(text);
  all.replace("\r\n", "\n");
  QStringList lines = all.split('\n');
  // A text that ends with a line break has no further line to print.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

QtReportPrinter::QtReportPrinter(std::string headerTitle, QWidget* parent)
    : headerTitle_(std::move(headerTitle)), parent_(parent) {}

bool QtReportPrinter::ChoosePrinter() {
  QPrintDialog dialog(&printer_, parent_);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  return dialog.exec() == QDialog::Accepted;
}

bool QtReportPrinter::PrintReport(const std::string& text) {
  // Without a configured printer the dialog offers printing to a PDF file.
  if (printer_.printerName().isEmpty() && printer_.outputFileName().isEmpty() && !ChoosePrinter())
    return false;
  QPainter painter;
  if (!painter.begin(&printer_)) return false;
  PagePainter(printer_, painter, QString::fromStdString(headerTitle_)).Print(SplitLines(text));
  return painter.end();
}

void QtReportPrinter::PrinterSetup() {
  QPageSetupDialog dialog(&printer_, parent_);
  dialog.exec();
}

void QtReportPrinter::Render(QPrinter& target, const std::string& text) {
  QPainter painter(&target);
  PagePainter(target, painter, QString::fromStdString(headerTitle_)).Print(SplitLines(text));
}

}  // namespace kovra
