// The fixed-pitch, read-only text box in which report pages and warnings are shown.
#pragma once

#include <string>

class QPlainTextEdit;
class QWidget;

namespace kovra {

// A read-only box in a fixed-pitch font, without line wrap: report lines are
// column-aligned. Its objectName is "RichTextBox1".
QPlainTextEdit* NewReportTextBox(QWidget* parent);

// Shows report text (CR LF line ends) in the box, caret at the top.
void SetReportText(QPlainTextEdit& box, const std::string& text);

}  // namespace kovra
