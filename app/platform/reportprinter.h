// Printing of report text: choosing the printer, printing, the page set-up.
#pragma once

#include <optional>
#include <string>

#include "app/project/filedialogs.h"
#include "app/shell/apperror.h"

class QPrinter;

namespace kovra {

class ReportPrinter {
public:
  virtual ~ReportPrinter() = default;
  // The printer dialog; false when the user cancelled it.
  virtual bool ChoosePrinter() = 0;
  // Prints the text as one document with page headers. False when nothing was
  // printed: LastError() then holds the printer's failure, or number 0 when
  // the user cancelled the printer choice.
  virtual bool PrintReport(const std::string& text) = 0;
  virtual AppError LastError() const = 0;
  // The printer set-up dialog; a cancel changes nothing.
  virtual void PrinterSetup() = 0;
  // Lays the text out on the given printer as PrintReport would, for a preview.
  virtual void Render(QPrinter& target, const std::string& text) = 0;
  // The file the last PrintReport wrote, when the printer prints to a file.
  virtual std::string LastOutputFile() const { return {}; }
};

// The question for the file of a printout to a file, asked at every printout so
// that no earlier file is replaced unasked: a PDF named after the project
// ("Untitled" without one) in `documentsFolder`, replacing only after the
// dialog's own question.
FileDialogRequest PrintFileRequest(const std::string& projectFile, const std::string& documentsFolder);

// The file a printout to a file writes, `chosen` being the file the printer was
// given. When `askAlways` (no printer dialog was shown this time) or `chosen`
// exists, the file dialog asks, proposing `request`'s file (or `chosen`, when it
// was just named in the printer dialog) and asking itself before it replaces one. nullopt when the
// user cancelled: nothing may be written then.
std::optional<std::string> PrintFileToWrite(FileDialogs& dialogs, FileDialogRequest request,
                                            const std::string& chosen, bool askAlways);

// What a printout to a file says when it is written: "The report was printed to
// the file: ..." with `what` "report".
std::string PrintedToFileText(const std::string& what, const std::string& file);

class Messages;

// Prints through the error handler: a printer failure is reported and, when the
// user chooses Retry, printed again. A printout to a file says where it went.
// False when nothing was printed.
bool PrintReportWithRetry(ReportPrinter& printer, Messages& messages, const std::string& text);

}  // namespace kovra
