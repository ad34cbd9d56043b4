// Printing of a picture (the plan window's drawing, the graph): one page,
// painted by the caller, printed as the report is.
#pragma once

#include <functional>
#include <string>

#include "app/platform/reportprinter.h"

class QPainter;
class QRectF;
class QWidget;

namespace kovra {

class Messages;

using PicturePainter = std::function<void(QPainter&, const QRectF& page)>;

class PicturePrinter {
public:
  virtual ~PicturePrinter() = default;
  // The printer dialog over `parent`, the window being printed. A printout to a
  // file is proposed as `proposedFile`; a file that is there already is replaced
  // only after the dialog's own question. False when cancelled.
  virtual bool ChoosePrinter(QWidget* parent, const std::string& proposedFile) = 0;
  // The file the chosen printer writes; empty when it prints on paper.
  virtual std::string OutputFile() const = 0;
  // Prints one page on the chosen printer; `paint` draws the picture into the
  // page's printable rectangle. False when nothing was printed.
  virtual bool PrintPicture(const PicturePainter& paint) = 0;
};

// What a picture window's Print needs besides the printer.
struct PicturePrintJob {
  Messages& messages;
  Printout printout;         // kPlan, kGraph: named in the message that says where a file went
  std::string proposedFile;  // PrintFileProposal: after the project, in the user's documents
};

// A picture window's Print: the printer dialog every time, over `parent`, which
// alone asks before a file is replaced; a printout to a file says where it
// wrote. False when nothing was printed.
bool PrintPictureAsked(PicturePrinter& printer, const PicturePrintJob& job, QWidget* parent,
                       const PicturePainter& paint);

}  // namespace kovra
