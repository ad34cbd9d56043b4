// Printing of report text: choosing the printer, printing, the page set-up.
#pragma once

#include <string>

#include "app/shell/apperror.h"

class QPrinter;

namespace kovra {

class ReportPrinter {
public:
  virtual ~ReportPrinter() = default;
  // The printer dialog; false when the user cancelled it.
  virtual bool ChoosePrinter() = 0;
  // Prints the text as one document with page headers. A printout to a file
  // shows the printer dialog first, unless ChoosePrinter was just accepted: the
  // file is named there, and a file that is there already is replaced only after
  // that dialog's one question. False when nothing was printed: LastError() then
  // holds the printer's failure, or number 0 when the user cancelled the printer choice.
  virtual bool PrintReport(const std::string& text) = 0;
  virtual AppError LastError() const = 0;
  // The printer set-up dialog; a cancel changes nothing.
  virtual void PrinterSetup() = 0;
  // Lays the text out on the given printer as PrintReport would, for a preview.
  virtual void Render(QPrinter& target, const std::string& text) = 0;
  // The file the last PrintReport wrote, when the printer prints to a file.
  virtual std::string LastOutputFile() const { return {}; }
};

// The printouts that can go to a file. Each proposes a file of its own, so that
// printing one never proposes to replace another.
enum class Printout { kReport, kPlan, kGraph };

// "report", "plan", "graph": the printout as the message naming its file calls it.
const char* PrintoutName(Printout printout);

// The name files made for a project are proposed under: the project file's
// name without folder and extension, "Untitled" when there is none.
std::string ProjectFileStem(const std::string& projectFile);

// The file a printout to a file proposes in the printer dialog, at every
// printout: in `documentsFolder`, the report "<project>.pdf", the plan
// "<project>-plan.pdf", the graph "<project>-graph.pdf".
std::string PrintFileProposal(Printout printout, const std::string& projectFile,
                              const std::string& documentsFolder);

// What a printout to a file says when it is written: "The report was printed to
// the file: ...".
std::string PrintedToFileText(Printout printout, const std::string& file);

class Messages;

// Prints through the error handler: a printer failure is reported and, when the
// user chooses Retry, printed again. A printout to a file says where it went.
// False when nothing was printed.
bool PrintReportWithRetry(ReportPrinter& printer, Messages& messages, const std::string& text);

}  // namespace kovra
