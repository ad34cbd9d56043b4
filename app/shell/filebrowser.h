// The file browser's rules without widgets: the start folder and pattern, the
// file list's name filters, showing a file inside or in the external viewer,
// and the TextBrowse section written when the browser closes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/settings.h"

namespace kovra {

class Messages;
class ProcessStarter;
class SettingsStore;

// The copy of a file the external viewer gets, in the user temporary folder.
inline constexpr const char* kBrowserCopyName = "~tmpbr.tmp";

// What the browser shows when it opens.
struct FileBrowserStart {
  std::string folder;   // ends with "/"
  std::string pattern;  // the pattern box
  bool useExternalViewer = false;
};

// Name filters of the file list for a typed pattern: the pattern split at ";"
// (blanks around each part dropped), "*.*" meaning every file, also one without
// a dot. An invalid pattern (empty, or naming a folder with "/", or a bracket
// left open) gives every file, and the pattern box keeps what was typed.
std::vector<std::string> BrowserNameFilters(std::string_view pattern);

// The folder followed by the file name, with no doubled "/".
std::string BrowserFullPath(std::string_view folder, std::string_view fileName);

// Splits a command line into words by the shell's quoting rules, without a
// shell: blanks, tabs and line feeds separate words; '...' keeps everything
// inside as it is; "..." keeps everything but a backslash before " $ ` \ or a
// line feed; outside quotes a backslash keeps the next character (a
// backslash-newline vanishes). Nothing is expanded or run: $, `, ~, *, ; and
// the like are plain characters. nullopt when a quote is left open.
std::optional<std::vector<std::string>> SplitShellWords(std::string_view text);

// The external viewer's command line: the command split into program and
// arguments by SplitShellWords, then the file as one argument of its own.
// Empty when the command names no program or leaves a quote open.
std::vector<std::string> ViewerCommand(const std::string& externalEditor, const std::string& file);

// Removes the viewer's copy from the user temporary folder (at program exit),
// so copies of viewed files do not stay behind.
void RemoveBrowserCopy(const std::string& userTempFolder);

// True when `text` is a rich-text file, which the view box shows formatted:
// it starts with "{\rtf".
bool IsRichText(std::string_view text);

// A rich-text file converted for the view box: its HTML, or why there is none.
struct RichTextHtml {
  std::optional<std::string> html;
  std::string problem;  // a sentence for the user when html is empty
};

// Converts a rich-text file to HTML; a recording converter stands in for it in tests.
class RichTextConverter {
public:
  virtual ~RichTextConverter() = default;
  virtual RichTextHtml ToHtml(const std::string& fullPath) = 0;
};

// The converter of the Debian package "unrtf": "unrtf --html --nopict FILE",
// started without a shell with the (absolute) file as its own argument, and
// given `timeoutMs` to finish. Pictures are left out, so nothing is written
// beside the file. A program that is not installed is reported as such.
class UnrtfConverter : public RichTextConverter {
public:
  explicit UnrtfConverter(std::string program = "unrtf", int timeoutMs = 30000)
      : program_(std::move(program)), timeoutMs_(timeoutMs) {}
  RichTextHtml ToHtml(const std::string& fullPath) override;

private:
  std::string program_;
  int timeoutMs_;
};

// What the view box shows of a file: plain text, or HTML for a rich-text file.
struct BrowserView {
  std::string text;
  bool isHtml = false;
};

class FileBrowser {
public:
  // `userTempFolder` holds the viewer's copy; `fallbackFolders` are tried in
  // order after the data folder when the start folder no longer exists.
  FileBrowser(AppSettings& settings, SettingsStore& store, Messages& messages, ProcessStarter& starter,
              std::string userTempFolder, std::vector<std::string> fallbackFolders);

  // The load step: an empty pattern becomes "*." + the project file extension;
  // the folder the browser last closed in during this run, else the data folder.
  FileBrowserStart Load();

  // Shows the chosen file in the external viewer: copies it to the viewer's
  // copy and starts the viewer on that copy. False (after a message) when the
  // copy or the start failed.
  bool ViewExternally(const std::string& fullPath);

  // The file's text for the view box, at most `maxBytes` of it: the bytes as
  // UTF-8 when they are, else as Latin-1. nullopt after a read failure was
  // reported (and not retried).
  std::optional<std::string> ReadForView(const std::string& fullPath, std::size_t maxBytes = kMaxViewBytes);

  // The file as the view box shows it: a rich-text file formatted through
  // `converter`, or, when it cannot convert, its raw text under a note that
  // says why; any other file as ReadForView gives it.
  std::optional<BrowserView> ViewFile(const std::string& fullPath, RichTextConverter& converter);

  // The font the user chose for the view box.
  void SetFont(const std::string& name, float size, bool bold, bool italic);

  // However the browser closes: pattern, folder (for this run) and viewer choice
  // stored, and the TextBrowse section rewritten.
  void Unload(const std::string& pattern, const std::string& folder, bool useExternalViewer);

  std::string CopyPath() const { return userTempFolder_ + kBrowserCopyName; }

  static constexpr std::size_t kMaxViewBytes = 16u * 1024u * 1024u;

private:
  AppSettings& settings_;
  SettingsStore& store_;
  Messages& messages_;
  ProcessStarter& starter_;
  std::string userTempFolder_;
  std::vector<std::string> fallbackFolders_;
};

}  // namespace kovra
