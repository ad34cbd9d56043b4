// Message boxes, the numbered history log and the message titles of the dialogs.
//
// Everything in the program that tells the user something goes through one
// Messages object. The boxes themselves are drawn by a MessagePresenter (a Qt one
// in app/platform, a recording one in tests), so the logic here runs without a
// screen.
#pragma once

#include <array>
#include <string>

#include "app/shell/apperror.h"

namespace kovra {

// Message-box style values: buttons plus icon, as the standard message box has them.
namespace MsgStyle {
constexpr int kOk = 0;
constexpr int kOkCancel = 1;
constexpr int kYesNoCancel = 3;
constexpr int kYesNo = 4;
constexpr int kRetryCancel = 5;
constexpr int kStop = 16;
constexpr int kQuestion = 32;
constexpr int kWarning = 48;
constexpr int kInformation = 64;
// Which button is the default, counted in steps of 256: the first (0), second or third.
constexpr int kDefaultButton2 = 256;
constexpr int kDefaultButton3 = 512;
constexpr int kDefaultButtonMask = 0x300;
constexpr int kDefaultButtonStep = kDefaultButton2;
}  // namespace MsgStyle

// Result codes of a message box: the button the user pressed.
namespace MsgResult {
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kRetry = 4;
constexpr int kYes = 6;
constexpr int kNo = 7;
}  // namespace MsgResult

// Shows one modal message box and returns the MsgResult of the button pressed.
class MessagePresenter {
public:
  virtual ~MessagePresenter() = default;
  virtual int Present(const std::string& prompt, int style, const std::string& title) = 0;
};

// Told whenever the history text changes, so a window can show it with the
// caret at the end.
class HistoryObserver {
public:
  virtual ~HistoryObserver() = default;
  virtual void HistoryChanged(const std::string& historyText) = 0;
};

// Copies a picture of the active window to the clipboard (a window helper
// implements it); false when no picture could be taken.
class ScreenshotTaker {
public:
  virtual ~ScreenshotTaker() = default;
  virtual bool CopyActiveWindowToClipboard() = 0;
};

// Dialog numbers of SetMessageTitles: each picks the prefix of its dialog's
// message titles from Messages::MessagePrefixes.
namespace MessageTitles {
constexpr int kDescription = 1;     // "Project Description: "
constexpr int kParameters = 2;      // "Project Parameters: "
constexpr int kOptions = 7;         // "Program Options: "
constexpr int kSettingsPrefix = 8;  // "Settings: " (a prefix no dialog asks for today)
constexpr int kSettings = 10;       // the settings dialog: no prefix
constexpr int kUnitConverter = 12;  // no prefix
constexpr int kConversion = 13;     // the file conversion dialog: no prefix
constexpr int kLast = 13;
}  // namespace MessageTitles

// The six titles every validation message of the current dialog uses.
struct MsgTitles {
  std::string MsgTitleMessage;
  std::string MsgTitleRangeError;
  std::string MsgTitleRangeWarning;
  std::string MsgTitleInvalidChar;
  std::string MsgTitleError;
  std::string MsgTitleLogicError;
};

class Messages {
public:
  explicit Messages(MessagePresenter& presenter);

  void SetPresenter(MessagePresenter& presenter) { presenter_ = &presenter; }
  void SetHistoryObserver(HistoryObserver* observer) { observer_ = observer; }

  // Logs "TITLE: PROMPT" (or "Message: PROMPT"), replaces an empty title by the
  // program title in the caller's variable, shows the box and returns its result.
  int ShowMessage(const std::string& prompt, int style, std::string& title);
  int ShowMessage(const std::string& prompt, int style = MsgStyle::kOk);

  // Appends "N. TEXT" CR LF to the history text while DisplayHistoryWin is 1.
  void AddHistoryLine(const std::string& text);

  // Titles of dialog number 1..13, a MessageTitles value (its prefix from MessagePrefixes).
  void SetMessageTitles(int dialog);

  // True when the text holds a number (the number-reading rule) within the
  // bounds, bounds included. Otherwise shows "CAPTION: Blank field not allowed"
  // or "CAPTION: Value 'TEXT' is outside input range" CR LF "Valid range is:
  // LO-HI" (style 16, the current Range Error title) and returns false.
  bool CheckInputRange(const std::string& text, double lower, double upper, const std::string& caption);

  // The error handler of file, printer and dialog failures. With show, logs
  // "Error NN:DESCRIPTION" ("Error -NN:..." for a negative number, the
  // description alone for a cancelled dialog) and, by the error's class, offers
  // Retry/Cancel (printer and device conditions: kRetry or kSkip) or reports
  // "Error occurred: DESCRIPTION (NN). Procedure Terminated" (kLeave, or
  // kLeaveRejected for a data provider's refusal); a cancelled dialog is silent
  // (kDialogCancelled). Without show nothing is logged or shown, and a
  // retryable error gives kSkip.
  ErrorAction ReportError(const AppError& error, bool show = true);

  // The hint of the dialogs' Help buttons.
  void ShowF1HelpHint();

  // Copies the active window to the clipboard through the taker and confirms.
  void CopyDialogScreenshot(ScreenshotTaker& taker);

  const std::string& HistoryText() const { return historyText_; }
  void ClearHistory();
  int HistoryCounter() const { return historyCounter_; }

  std::string ProgramTitle;
  std::string ApplicationTitle = "KOVRA-NEMBA";
  MsgTitles Titles;
  std::array<std::string, MessageTitles::kLast + 1> MessagePrefixes{};  // index 1..13; 0 unused
  int DisplayHistoryWin = 0;
  int MaxDisplaySize = 16384;

private:
  void TrimHistoryToLastTwoLines();

  MessagePresenter* presenter_;
  HistoryObserver* observer_ = nullptr;
  std::string historyText_;
  int historyCounter_ = 0;
};

}  // namespace kovra
