// Printing of a picture (the plan window's drawing, the graph): one page,
// painted by the caller, printed as the report is.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/project/filedialogs.h"
#include "app/shell/apperror.h"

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
  // file is proposed as `proposal`'s file in its folder. False when cancelled.
  virtual bool ChoosePrinter(QWidget* parent, const FileDialogRequest& proposal) = 0;
  // The file the chosen printer writes; empty when it prints on paper.
  virtual std::string OutputFile() const = 0;
  virtual void SetOutputFile(const std::string& path) = 0;
  // Prints one page on the chosen printer; `paint` draws the picture into the
  // page's printable rectangle. False when nothing was printed.
  virtual bool PrintPicture(const PicturePainter& paint) = 0;
};

// What a picture window's Print needs besides the printer.
struct PicturePrintJob {
  FileDialogs* dialogs;  // asks before a file is replaced; none: an existing file is never replaced
  Messages& messages;
  std::string what;            // "plan", "graph": named in the message that says where a file went
  FileDialogRequest proposal;  // PrintFileRequest: after the project, in the user's documents
};

// A picture window's Print: the printer dialog every time, over `parent`; a
// printout to a file that would replace a file asks first (the file dialog's
// own question) and says where it wrote. False when nothing was printed.
bool PrintPictureAsked(PicturePrinter& printer, const PicturePrintJob& job, QWidget* parent,
                       const PicturePainter& paint);

}  // namespace kovra
