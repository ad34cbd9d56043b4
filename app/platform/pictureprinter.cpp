// A picture window's Print, shared by the plan and the graph.
#include "app/platform/pictureprinter.h"

#include <filesystem>

#include "app/platform/reportprinter.h"
#include "app/shell/messages.h"

namespace kovra {

bool PrintPictureAsked(PicturePrinter& printer, const PicturePrintJob& job, QWidget* parent,
                       const PicturePainter& paint) {
  if (!printer.ChoosePrinter(parent, job.proposal)) return false;
  const std::string chosen = printer.OutputFile();
  if (!chosen.empty()) {
    std::error_code error;
    const std::optional<std::string> file =
        job.dialogs ? PrintFileToWrite(*job.dialogs, job.proposal, chosen, false)
                    : (std::filesystem::exists(chosen, error) ? std::nullopt : std::optional(chosen));
    if (!file) return false;
    printer.SetOutputFile(*file);
  }
  if (!printer.PrintPicture(paint)) {
    const std::string file = printer.OutputFile();
    job.messages.ShowMessage(file.empty() ? "The " + job.what + " could not be printed."
                                          : "The " + job.what + " could not be printed to the file: " + file,
                             MsgStyle::kStop);
    return false;
  }
  if (!chosen.empty()) job.messages.ShowMessage(PrintedToFileText(job.what, printer.OutputFile()));
  return true;
}

}  // namespace kovra
