// Printing of report text through the error handler.
#include "app/platform/reportprinter.h"

#include <filesystem>

#include "app/shell/messages.h"
#include "app/shell/texthelpers.h"

namespace kovra {

bool PrintReportWithRetry(ReportPrinter& printer, Messages& messages, const std::string& text) {
  // Each failure goes to the error handler; the loop repeats only while the user answers Retry.
  // Number 0 stands for a cancelled printer choice and ends the loop without any message.
  while (!printer.PrintReport(text)) {
    const AppError error = printer.LastError();
    if (error.number == 0 || messages.ReportError(error) != ErrorAction::kRetry) return false;
  }
  const std::string file = printer.LastOutputFile();
  // LastOutputFile is empty for paper printing, so only a printout to a file reports where it
  // went.
  if (!file.empty()) messages.ShowMessage(PrintedToFileText(Printout::kReport, file));
  return true;
}

const char* PrintoutName(Printout printout) {
  switch (printout) {
    case Printout::kReport:
      return "report";
    case Printout::kPlan:
      return "plan";
    case Printout::kGraph:
      return "graph";
  }
  // Reached only for a value outside the enum's three cases.
  return "";
}

std::string ProjectFileStem(const std::string& projectFile) {
  // Blanks are trimmed before the folder and extension are dropped, so "/home/a/Site.kvr" gives
  // "Site", and an empty or blank name gives "Untitled".
  const std::string stem = std::filesystem::path(TrimBlanks(projectFile)).stem().string();
  return stem.empty() ? "Untitled" : stem;
}

std::string PrintFileProposal(Printout printout, const std::string& projectFile,
                              const std::string& documentsFolder) {
  std::string name = ProjectFileStem(projectFile);
  // For project "Site", the plan becomes "Site-plan.pdf" and the report plain "Site.pdf", both in
  // documentsFolder.
  if (printout != Printout::kReport) name += std::string("-") + PrintoutName(printout);
  return (std::filesystem::path(documentsFolder) / (name + ".pdf")).string();
}

std::string PrintedToFileText(Printout printout, const std::string& file) {
  return std::string("The ") + PrintoutName(printout) + " was printed to the file: " + file;
}

}  // namespace kovra
