// Recording stand-ins of the services the main window and results window use.
#pragma once

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/clipboard.h"
#include "app/platform/pictureprinter.h"
#include "app/platform/reportprinter.h"
#include "app/shell/messages.h"
#include "tests/app/uicore/fakemainservices.h"
#include "tests/support/recordingpresenter.h"

namespace kovra::test {

class FakePrinter : public ReportPrinter {
public:
  bool ChoosePrinter() override {
    ++dialogs;
    return choose;
  }
  bool PrintReport(const std::string& text) override {
    if (failures > 0) {
      --failures;
      error = AppError::FromNumber(ErrorNumber::kPrinterError);
      return false;
    }
    printed.push_back(text);
    return true;
  }
  void PrinterSetup() override { ++setups; }
  void Render(QPrinter&, const std::string& text) override { rendered.push_back(text); }
  AppError LastError() const override { return error; }

  bool choose = true;
  int failures = 0;  // printouts that fail with a printer error first
  AppError error;    // returned by LastError
  int dialogs = 0;
  int setups = 0;
  std::vector<std::string> printed;
  std::vector<std::string> rendered;
};

// A picture printer that records its dialogs and paints its page into an
// image; a printout to a file writes that image to the file. Its dialog asks,
// as the real one does, before a file that is there already is replaced.
class RecordingPicturePrinter : public PicturePrinter {
public:
  bool ChoosePrinter(QWidget* parent, const std::string& proposedFile) override {
    parents.push_back(parent);
    proposals.push_back(proposedFile);
    output = toFile ? (fileTyped.empty() ? proposedFile : fileTyped) : std::string();
    if (!choose) return false;
    std::error_code noFile;
    if (output.empty() || !std::filesystem::exists(output, noFile)) return true;
    ++nReplaceQuestions;
    return replace;  // "No" leaves the dialog open; the user then cancels it
  }
  std::string OutputFile() const override { return output; }
  bool PrintPicture(const PicturePainter& paint) override {
    page = QImage(400, 500, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
      QPainter painter(&page);
      paint(painter, QRectF(0, 0, 400, 500));
    }
    if (!output.empty() && !page.save(QString::fromStdString(output), "PNG")) return false;
    ++nPrinted;
    return true;
  }

  bool choose = true;     // the printer dialog's answer
  bool toFile = false;    // the dialog prints to a file: the proposal, or `fileTyped`
  std::string fileTyped;  // a file the user named in the dialog instead
  bool replace = true;    // the dialog's answer when the file is there already
  std::string output;
  std::vector<QWidget*> parents;  // of every printer dialog
  std::vector<std::string> proposals;
  int nReplaceQuestions = 0;
  QImage page;
  int nPrinted = 0;
};

class FakeClipboard : public Clipboard {
public:
  void SetText(const std::string& value, bool clearFirst) override {
    text = clearFirst ? value : text + value;
    cleared = clearFirst;
  }
  std::string text;
  bool cleared = false;
};

// Waits until a modal dialog is shown, then hands it to `answer`. Fails the
// test, when it goes out of scope, if no modal dialog ever appeared.
class ModalAnswerer {
public:
  explicit ModalAnswerer(std::function<void(QWidget*)> answer, int timeoutMs = 5000);
  ~ModalAnswerer();
  bool Answered() const { return answered_; }
  std::string Title() const { return title_; }

private:
  void Poll();
  std::function<void(QWidget*)> answer_;
  std::unique_ptr<QObject> context_ = std::make_unique<QObject>();  // stops the polls with the answerer
  int remainingPolls_;
  bool answered_ = false;
  std::string title_;
};

// The key letter of a menu caption: the letter after a single "&", upper case;
// none ('\0') without one, or with two, since then none works.
QChar KeyLetter(const QString& caption);

// What keeps the menus of `window` from being worked from the keyboard: an item
// (or menu bar heading) without a key letter, or with one another item of its
// menu has. Empty when every item has a key letter of its own.
std::vector<std::string> MenuKeyProblems(const QWidget& window);

// Writes a settings file under `documentsFolder` for a program started by a
// test: the built-in values, without the start-up disclaimer (a modal window)
// and without the update check (network). A file already there is kept.
void WriteQuietStartSettings(const std::string& documentsFolder);

}  // namespace kovra::test
