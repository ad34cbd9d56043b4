// The file browser's rules: start folder, name filters, viewing and storing.
#include "app/shell/filebrowser.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <filesystem>
#include <fstream>

#include "app/shell/apperror.h"
#include "app/shell/filehelpers.h"
#include "app/shell/messages.h"
#include "app/shell/processstarter.h"
#include "app/shell/settingsstore.h"
#include "app/shell/texthelpers.h"

namespace kovra {

namespace fs = std::filesystem;

namespace {

// Empty paths are rejected before the test, and the error code swallows failures such as a missing
// permission, so they give false instead of throwing; a link to a folder counts, since
// is_directory follows links.
bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

// A part is checked on its own text first and only then handed to Qt, so both the file rules ("/"
// and NUL) and the matcher's rules must hold.
bool ValidWildcard(const std::string& part) {
  if (part.empty() || part.find('/') != std::string::npos || part.find('\0') != std::string::npos)
    return false;
  // A bracket left open is read by the wildcard matcher as a character class
  // that never ends, which matches nothing.
  int depth = 0;
  // Only an unmatched "[" is counted: "*.[ch" ends at depth 1 and is refused, while a stray "]" as
  // in "a]b" never drops the depth below zero and is accepted.
  for (char c : part) {
    if (c == '[') ++depth;
    if (c == ']' && depth > 0) --depth;
  }
  if (depth != 0) return false;
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(QString::fromStdString(part)));
  return re.isValid();
}

}  // namespace

// One bad part discards every good one: "*.kvn; *.txt" gives {"*.kvn", "*.txt"}, but "*.kvn;"
// leaves an empty last part after the cut and so gives {"*"}.
std::vector<std::string> BrowserNameFilters(std::string_view pattern) {
  std::vector<std::string> filters;
  std::string_view rest = pattern;
  while (true) {
    const std::size_t cut = rest.find(';');
    const std::string part = TrimBlanks(rest.substr(0, cut));
    if (!ValidWildcard(part)) return {"*"};
    // Every file, as the pattern means it: also a name without a dot.
    filters.push_back(part == "*.*" ? "*" : part);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return filters;
}

// An empty folder gives "/" + name, so the result is never a bare relative name.
std::string BrowserFullPath(std::string_view folder, std::string_view fileName) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  return path + std::string(fileName);
}

// A word is built across quoted and unquoted pieces, so a'b c'd gives the single word "ab cd", and
// '' alone gives one empty word because inWord is set without any character.
std::optional<std::vector<std::string>> SplitShellWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;  // a quote pair, even an empty one, makes a word
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else if (c == '\'') {
      // i jumps to the closing quote; the loop's own ++i then steps past it.
      const std::size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      word.append(text.substr(i + 1, close - i - 1));
      i = close;
      inWord = true;
    } else if (c == '"') {
      // Starts on the character after the opening quote and stops with i on the closing one, which
      // the outer loop then skips.
      for (++i;; ++i) {
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '"') break;
        // Inside double quotes a backslash keeps its meaning only before these.
        if (text[i] == '\\' && i + 1 < text.size() &&
            std::string_view("$`\"\\\n").find(text[i + 1]) != std::string_view::npos) {
          if (text[++i] != '\n') word += text[i];
          continue;
        }
        word += text[i];
      }
      inWord = true;
    } else if (c == '\\') {
      if (i + 1 >= text.size()) {
        word += c;  // a lone backslash at the end stands for itself
      } else if (text[++i] != '\n') {
        word += text[i];
      } else {
        // Skips setting inWord, so a backslash-newline between blanks makes no word, while
        // "a\<newline>b" stays the one word "ab".
        continue;  // backslash-newline joins the lines
      }
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

// An empty first word, as from '' or "", is refused so that no start is tried with an empty
// program name; "gedit --new-window" gives {"gedit", "--new-window", file}.
std::vector<std::string> ViewerCommand(const std::string& externalEditor, const std::string& file) {
  std::optional<std::vector<std::string>> command = SplitShellWords(externalEditor);
  if (!command || command->empty() || command->front().empty()) return {};
  command->push_back(file);
  return std::move(*command);
}

void RemoveBrowserCopy(const std::string& userTempFolder) {
  // Without this check WithTrailingSeparator("") would give "/" and the removal would aim at
  // "/~tmpbr.tmp".
  if (userTempFolder.empty()) return;
  std::error_code ignored;
  fs::remove(WithTrailingSeparator(userTempFolder) + kBrowserCopyName, ignored);
}

// The folder gets its "/" here once, so CopyPath can simply append the copy's name.
FileBrowser::FileBrowser(AppSettings& settings, SettingsStore& store, Messages& messages,
                         ProcessStarter& starter, std::string userTempFolder,
                         std::vector<std::string> fallbackFolders)
    : settings_(settings),
      store_(store),
      messages_(messages),
      starter_(starter),
      userTempFolder_(WithTrailingSeparator(userTempFolder)),
      fallbackFolders_(std::move(fallbackFolders)) {}

// An empty pattern is written back into the settings themselves, not only into the result. Folders
// are tried in order: the last browse folder, the data folder, the fallbacks, and "/" when none
// exists.
FileBrowserStart FileBrowser::Load() {
  TextBrowseSettings& browse = settings_.textBrowse;
  if (TrimBlanks(browse.BrowseDefaultFilter).empty())
    browse.BrowseDefaultFilter = "*." + settings_.settings.FileExtension;
  FileBrowserStart start;
  start.pattern = browse.BrowseDefaultFilter;
  // Only exactly 1 selects the external viewer; Unload writes 1 or 0.
  start.useExternalViewer = browse.BrowseUseNotepad == 1;
  std::vector<std::string> candidates{browse.BrowseFolder, settings_.settings.DataPath};
  candidates.insert(candidates.end(), fallbackFolders_.begin(), fallbackFolders_.end());
  // A start folder that has gone since (a removed medium, a renamed folder)
  // opens the next one that exists instead of failing.
  for (const std::string& folder : candidates) {
    if (IsFolder(folder)) {
      start.folder = WithTrailingSeparator(folder);
      return start;
    }
  }
  start.folder = "/";
  return start;
}

// The viewer always gets the same copy path, which each view overwrites. A failed copy has already
// shown its own message, so only a failed start shows the one below, naming the configured
// command.
bool FileBrowser::ViewExternally(const std::string& fullPath) {
  const std::string copy = CopyPath();
  if (!CopyTextFile(fullPath, copy, &messages_)) return false;
  const std::vector<std::string> command = ViewerCommand(settings_.settings.ExternalEditor, copy);
  const bool started =
      !command.empty() &&
      starter_.StartDetached(command.front(), std::vector<std::string>(command.begin() + 1, command.end()));
  if (!started) {
    std::string title = messages_.Titles.MsgTitleError;
    messages_.ShowMessage(
        "Shell operation failed. Check status of External Viewer: " + settings_.settings.ExternalEditor,
        MsgStyle::kOk, title);
  }
  return started;
}

// Case-sensitive and at the very first byte: leading blanks or a byte-order mark make a file plain
// text.
bool IsRichText(std::string_view text) {
  return text.starts_with("{\\rtf");
}

// The program is looked up on PATH first so that a missing converter gets its own message.
// Standard input is the null device so the converter cannot wait for input. The timeout applies to
// starting and to finishing separately, plus up to one second to reap a killed process.
RichTextHtml UnrtfConverter::ToHtml(const std::string& fullPath) {
  const QString program = QStandardPaths::findExecutable(QString::fromStdString(program_));
  if (program.isEmpty())
    return {std::nullopt,
            "The rich-text converter \"" + program_ + "\" is not installed (Debian package \"unrtf\")."};
  QProcess process;
  process.setProgram(program);
  process.setArguments(
      {QStringLiteral("--html"), QStringLiteral("--nopict"), QString::fromStdString(fullPath)});
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(timeoutMs_))
    return {std::nullopt, "The rich-text converter \"" + program_ + "\" could not be started."};
  if (!process.waitForFinished(timeoutMs_)) {
    process.kill();
    process.waitForFinished(1000);
    return {std::nullopt, "The rich-text converter \"" + program_ + "\" did not finish in time."};
  }
  const QByteArray html = process.readAllStandardOutput();
  // Empty output is a failure even with exit code 0.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || html.isEmpty())
    return {std::nullopt, "The rich-text converter \"" + program_ + "\" could not read the file."};
  return {html.toStdString(), {}};
}

// Loops until a read succeeds or the user declines a retry. An existing entry that is no regular
// file, such as a folder, is reported as permission denied, and a missing one as no such file.
std::optional<std::string> FileBrowser::ReadForView(const std::string& fullPath, std::size_t maxBytes) {
  while (true) {
    std::error_code ec;
    if (!fs::is_regular_file(fullPath, ec)) {
      if (!ec)
        ec = std::make_error_code(fs::exists(fullPath) ? std::errc::permission_denied
                                                       : std::errc::no_such_file_or_directory);
    } else {
      std::ifstream in(fullPath, std::ios::binary);
      if (in) {
        // The buffer is sized to maxBytes before reading (16 MiB by default) and cut back to what
        // was read; a shorter file sets only eof and fail, not bad.
        std::string bytes(maxBytes, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
        if (!in.bad()) {
          bytes.resize(static_cast<std::size_t>(in.gcount()));
          QStringDecoder utf8(QStringDecoder::Utf8);
          const QString text =
              utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
          // The decoded text serves only as a test: valid UTF-8 is returned as the original bytes.
          if (!utf8.hasError()) return bytes;
          // Each byte becomes the character of that code point, converted back to UTF-8, so byte
          // 0xE9 comes out as the two bytes C3 A9 ("é").
          return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
        }
      }
      ec = std::make_error_code(std::errc::permission_denied);
    }
    if (messages_.ReportError(AppError::FromErrorCode(ec), true) != ErrorAction::kRetry) return std::nullopt;
  }
}

std::optional<BrowserView> FileBrowser::ViewFile(const std::string& fullPath, RichTextConverter& converter) {
  std::optional<std::string> text = ReadForView(fullPath);
  if (!text) return std::nullopt;
  if (!IsRichText(*text)) return BrowserView{std::move(*text), false};
  // The converter gets the absolute path, so its working folder does not matter, and it reads the
  // whole file, not the capped text.
  RichTextHtml converted = converter.ToHtml(fs::absolute(fullPath).string());
  if (converted.html) return BrowserView{std::move(*converted.html), true};
  return BrowserView{converted.problem + " The file is shown unformatted.\n\n" + *text, false};
}

void FileBrowser::SetFont(const std::string& name, float size, bool bold, bool italic) {
  TextBrowseSettings& browse = settings_.textBrowse;
  browse.BrowseFontName = name;
  browse.BrowseFontSize = size;
  // True is stored as -1 and false as 0.
  browse.BrowseFontBold = bold ? -1 : 0;
  browse.BrowseFontItalic = italic ? -1 : 0;
}

void FileBrowser::Unload(const std::string& pattern, const std::string& folder, bool useExternalViewer) {
  TextBrowseSettings& browse = settings_.textBrowse;
  browse.BrowseDefaultFilter = pattern;
  browse.BrowseFolder = folder;
  browse.BrowseUseNotepad = useExternalViewer ? 1 : 0;
  // Only the TextBrowse section is saved here.
  store_.SaveDefaultSettings(settings_, SettingsSection::kTextBrowse);
}

}  // namespace kovra
