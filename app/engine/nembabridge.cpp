// Runs the laminated model through the host program and checks what it left.
#include "app/engine/nembabridge.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "app/engine/casefilewriter.h"
#include "app/engine/runlock.h"
#include "app/project/textencoding.h"
#include "app/shell/texthelpers.h"
#include "common/casefolderfiles.h"

namespace kovra {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// A file, or a link itself; never a folder, whatever stands at the name (the
// system refuses to unlink one). 0, or the errno of a failure other than a
// missing name.
int RemoveFileOrLink(const fs::path& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
  return errno;
}

// A folder only while it is a real one and empty: a link at its name, or a
// folder that holds anything, stays.
void RemoveEmptyFolder(const fs::path& folder) {
  ::rmdir(folder.c_str());
}

// Files an earlier run left must never pass for this run's results.
std::optional<std::string> RemoveStale(const fs::path& path) {
  const int error = RemoveFileOrLink(path);
  if (error == 0) return std::nullopt;
  return "The file of an earlier laminated run cannot be deleted: " + path.string() + " (" +
         std::strerror(error) + ")";
}

// The host's standard error, one message box line per line.
std::string HostLines(const std::string& standardError) {
  std::string lines;
  std::size_t start = 0;
  while (start < standardError.size()) {
    std::size_t end = standardError.find('\n', start);
    if (end == std::string::npos) end = standardError.size();
    std::string line = TrimBlanks(standardError.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines += line + kLineBreak;
    start = end + 1;
  }
  return lines;
}

// Only files the run left are named: a run that never reached the library has none.
std::string ReportFileLines(const NembaPaths& paths) {
  std::string text;
  if (Exists(paths.RunOutFile)) text += "Details are in the file: " + paths.RunOutFile.string() + kLineBreak;
  if (Exists(paths.CaseOutFile)) text += "The case report is: " + paths.CaseOutFile.string() + kLineBreak;
  return text;
}

// An error writer leaves a few lines; a longer file is a whole case report, not a reason.
constexpr std::size_t kMostReasonLines = 20;
constexpr std::streamsize kMostReasonBytes = 4096;

// The lines of a ".OUT" that holds error messages, in the order they were
// written; none for a missing file or a whole report.
std::vector<std::string> ReasonLineList(const fs::path& report) {
  std::ifstream in(report, std::ios::binary);
  if (!in) return {};
  std::string text(static_cast<std::size_t>(kMostReasonBytes) + 1, '\0');
  in.read(text.data(), kMostReasonBytes + 1);
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > static_cast<std::size_t>(kMostReasonBytes)) return {};
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = TrimBlanks(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line = TrimBlanks(line.substr(0, line.size() - 1));
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  if (lines.size() > kMostReasonLines) return {};
  return lines;
}

// What a ".OUT" report says, each line after the name it has in the run's folder.
std::string ReasonLines(const fs::path& report, const fs::path& folder) {
  const std::string name = report.lexically_relative(folder).string();
  std::string quoted;
  for (const std::string& line : ReasonLineList(report)) quoted += name + ": " + line + kLineBreak;
  return quoted;
}

// The library writes a failure's messages in the order they occur, the case's
// before the run's (which only says that the case failed), and keeps each
// file's first: that first line is the reason. A case ".OUT" that is a whole
// report gives none, and the run's ".OUT" says what failed after it.
std::string FirstReason(const NembaPaths& paths) {
  for (const fs::path& report : {paths.CaseOutFile, paths.RunOutFile}) {
    const std::vector<std::string> lines = ReasonLineList(report);
    if (!lines.empty()) return lines.front();
  }
  return {};
}

std::string FirstReasonLine(const NembaPaths& paths) {
  const std::string reason = FirstReason(paths);
  return reason.empty() ? std::string() : "The laminated model reports: " + reason + kLineBreak;
}

// The files are about to be removed: their reason is told, never their paths.
std::string ReportReasonLines(const NembaPaths& paths) {
  const fs::path folder = paths.CaseFile.parent_path();
  return ReasonLines(paths.CaseOutFile, folder) + ReasonLines(paths.RunOutFile, folder);
}

std::string FailureMessage(const std::string& headline, const ProcessOutcome& outcome,
                           const NembaPaths& paths, bool filesKept) {
  return headline + kLineBreak + FirstReasonLine(paths) + HostLines(outcome.standardError) +
         (filesKept ? ReportFileLines(paths) : ReportReasonLines(paths));
}

std::string HostFailureHeadline(const ProcessOutcome& outcome) {
  using Status = ProcessOutcome::Status;
  if (outcome.status == Status::kCrashed) return "The laminated model program stopped unexpectedly.";
  if (outcome.exitCode == kHostExitRunFailed) return "The laminated model run failed.";
  if (outcome.exitCode == kHostExitNoLibrary) return "The laminated model library cannot be loaded.";
  return "The laminated model ended with error code " + std::to_string(outcome.exitCode) + ".";
}

// The real reason a project file name cannot name the run's files, before any of
// them is written: the host receives the path as text (invalid UTF-8 would reach
// it as another name), and the library adds up to kLongestNembaSuffix bytes to
// the base (step code and calibration scratch files).
std::optional<std::string> NameProblem(const NembaPaths& paths, const std::string& projectPath) {
  if (!IsValidUtf8(paths.CaseFile.string()))
    return "The laminated model cannot run: the project file name or its folder is not valid UTF-8 text. "
           "Save the project under another name: " +
           projectPath;
  if (paths.Base.size() + kLongestNembaSuffix > kLongestFileName)
    return "The laminated model cannot run: the project file name is too long for the laminated model's "
           "files (at most " +
           std::to_string(kLongestFileName - kLongestNembaSuffix) +
           " bytes before its extension). Save the project under a shorter name: " + projectPath;
  if (paths.CaseFile.string().size() + kLongestNembaSuffix + paths.Base.size() + 1 > kLongestPath)
    return "The laminated model cannot run: the folder of its files is too deep for the file names it "
           "needs: " +
           paths.CaseFile.parent_path().string();
  return std::nullopt;
}

std::string UnwritableFolderText(const fs::path& folder, const std::string& reason) {
  return "The folder for the laminated model files cannot be written: " + folder.string() + " (" + reason +
         ")" + kLineBreak + "Choose another Temporary File Location in Utilities > Options.";
}

std::string FilesInUseText(const NembaPaths& paths) {
  return "Another laminated model run is using the files of \"" + paths.Base + "\" in " +
         paths.CaseFile.parent_path().string() + "." + kLineBreak +
         "Wait until that run ends, or choose another Temporary File Location in Utilities > Options.";
}

// Two runs of one file name in one folder would write each other's files: the
// second one stops. The lock is held until the run's summary has been read, and
// the host holds it as well while it runs: should this program be killed, the
// lock still lasts until the host has ended too.
std::optional<std::string> LockRunFiles(const NembaPaths& paths, RunLock& lock) {
  const fs::path folder = paths.CaseFile.parent_path();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return UnwritableFolderText(folder, error.message());
  lock = RunLock::Take(paths.LockFile);
  switch (lock.Status()) {
    case RunLockStatus::kHeld:
      return std::nullopt;
    case RunLockStatus::kBusy:
      return FilesInUseText(paths);
    default:
      return UnwritableFolderText(
          folder, "the lock file " + paths.LockFile.filename().string() + ": " + lock.Error());
  }
}

// A stopped run's files are half written: none of them is worth a look, and
// none may pass for a result later. Only the run's own names go: its case
// file, summary and report beside it, and in the case folder the names the
// library writes for the base (the folder too when that leaves it empty).
// Whatever else the user keeps there, a copy of the drawing or notes named
// after the project included, stays. Done while the run's lock is held.
void RemoveStoppedRunFiles(const NembaPaths& paths) {
  for (const fs::path& file : {paths.CaseFile, paths.CsvFile, paths.RunOutFile}) RemoveFileOrLink(file);
  const fs::path caseFolder = paths.CaseOutFile.parent_path();
  std::error_code error;
  // Not followed through a link: the library only ever writes into a real folder.
  if (!fs::is_directory(fs::symlink_status(caseFolder, error))) return;
  std::vector<fs::path> named;
  for (fs::directory_iterator it(caseFolder, error), end; !error && it != end; it.increment(error))
    if (kvnm::IsCaseFolderFileName(paths.Base, it->path().filename().string())) named.push_back(it->path());
  for (const fs::path& file : named) RemoveFileOrLink(file);
  RemoveEmptyFolder(caseFolder);
}

// Options 0 to 2 give each project a folder of its own: once its files and
// lock have gone, an empty one goes too. The option's folder itself stays,
// and so does a link the user put at the folder's name.
void RemoveEmptyRunFolder(const NembaPaths& paths, const NembaRunSetup& setup) {
  if (NembaOwnSubfolder(setup.iOptDir)) RemoveEmptyFolder(paths.CaseFile.parent_path());
}

NembaRunResult NotStarted(NembaRunResult result, std::string message) {
  result.status = NembaRunStatus::kNotStarted;
  result.message = std::move(message);
  return result;
}

NembaRunResult Failed(NembaRunResult result, std::string message) {
  result.status = NembaRunStatus::kFailed;
  result.message = std::move(message);
  return result;
}

}  // namespace

NembaRunSetup MakeNembaRunSetup(const fs::path& programFolder, int iOptDir, const UserFolders& folders) {
  return {programFolder / kNembaHostName, NembaOptionFolder(iOptDir, folders), iOptDir};
}

bool NembaHostPresent(const NembaRunSetup& setup) {
  return !setup.hostProgram.empty() && Exists(setup.hostProgram);
}

std::string NembaHostMissingText(const NembaRunSetup& setup) {
  const std::string name =
      setup.hostProgram.empty() ? std::string(kNembaHostName) : setup.hostProgram.filename().string();
  return "The laminated model cannot run: its program \"" + name + "\" was not found in " +
         setup.hostProgram.parent_path().string() + "." + kLineBreak +
         "It is installed beside KOVRA-NEMBA; reinstall the program to restore it.";
}

NembaRunResult RunNembaModel(ProcessRunner& runner, const NembaRunSetup& setup, const ProjectState& project,
                             const std::function<bool()>& cancelRequested) {
  NembaRunResult result;
  result.paths = NembaInputFileName(project.FileName, setup.iOptDir, setup.optionFolder);
  const NembaPaths& paths = result.paths;
  if (paths.Base.empty() || setup.optionFolder.empty())
    return NotStarted(
        result, "No folder or file name for the laminated model files can be made from: " + project.FileName);
  if (auto problem = NameProblem(paths, project.FileName)) return NotStarted(result, *problem);
  RunLock lock;
  if (auto problem = LockRunFiles(paths, lock)) return NotStarted(result, *problem);
  if (auto error = WriteNembaInputFile(paths.CaseFile, NembaInputLine(project.CalcParms, project.Units)))
    return NotStarted(result, *error);
  for (const fs::path& stale : {paths.CsvFile, paths.RunOutFile, paths.CaseOutFile})
    if (auto error = RemoveStale(stale)) return NotStarted(result, *error);

  const ProcessOutcome outcome =
      runner.RunHoldingLock(setup.hostProgram, {paths.CaseFile.string()}, lock, cancelRequested);
  switch (outcome.status) {
    case ProcessOutcome::Status::kCancelled:
      // The host has ended: nothing writes into the files any more.
      RemoveStoppedRunFiles(paths);
      lock.Release();
      RemoveEmptyRunFolder(paths, setup);
      result.status = NembaRunStatus::kCancelled;
      return result;
    case ProcessOutcome::Status::kFailedToStart:
      return Failed(result, "The laminated model program cannot be started: " + setup.hostProgram.string() +
                                " (" + outcome.startError + ")");
    case ProcessOutcome::Status::kCrashed:
      return Failed(result, FailureMessage(HostFailureHeadline(outcome), outcome, paths, setup.filesKept));
    case ProcessOutcome::Status::kExited:
      break;
  }
  if (outcome.exitCode != 0)
    return Failed(result, FailureMessage(HostFailureHeadline(outcome), outcome, paths, setup.filesKept));

  const SummaryExpectation expected = ExpectationOf(project.CalcParms, project.Units);
  SummaryRead read = ReadNembaSummary(paths.CsvFile, expected);
  if (read.status != SummaryStatus::kRead)
    return Failed(
        result, FailureMessage(SummaryProblemText(read.status, setup.filesKept ? paths.CsvFile : fs::path()),
                               outcome, paths, setup.filesKept));
  result.status = NembaRunStatus::kDone;
  result.results = read.results;
  return result;
}

}  // namespace kovra
