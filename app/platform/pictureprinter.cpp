// A picture window's Print, shared by the plan and the graph.
#include "app/platform/pictureprinter.h"

#include "app/platform/reportprinter.h"
#include "app/shell/messages.h"

namespace kovra {

// Runs a picture window's Print: the printer dialog first, then one page that the caller paints.
// The output file is read before printing so both the failure message and the success message can
// name it. An empty name means paper, and only a printout to a file reports where it went.
bool PrintPictureAsked(PicturePrinter& printer, const PicturePrintJob& job, QWidget* parent,
                       const PicturePainter& paint) {
  if (!printer.ChoosePrinter(parent, job.proposedFile)) return false;
  const std::string file = printer.OutputFile();
  if (!printer.PrintPicture(paint)) {
    const std::string what = PrintoutName(job.printout);
    job.messages.ShowMessage(file.empty() ? "The " + what + " could not be printed."
                                          : "The " + what + " could not be printed to the file: " + file,
                             MsgStyle::kStop);
    return false;
  }
  if (!file.empty()) job.messages.ShowMessage(PrintedToFileText(job.printout, file));
  return true;
}

}  // namespace kovra
