// One laminated run: the case file from the working record, the host program, and the checked results
// summary.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "app/engine/nembapaths.h"
#include "app/engine/nembasummaryreader.h"
#include "app/engine/processrunner.h"
#include "app/project/projectstate.h"

namespace kovra {

struct UserFolders;

// The program that loads the laminated library and runs one case file; it is
// installed beside the main program. Exit codes: 0 every case ran, 3 the
// library reported a failure, 4 the library could not be loaded, others the
// library's fatal codes.
inline constexpr const char* kNembaHostName = "kovra-nemba-run";
inline constexpr int kHostExitRunFailed = 3;
inline constexpr int kHostExitNoLibrary = 4;

// File-name limits of the run: the longest name and path the file system takes
// (Linux NAME_MAX and PATH_MAX), and the most the library adds to the base name
// ("Nemba3Nemba2D.out" of the gob calibration, with room to spare).
inline constexpr std::size_t kLongestFileName = 255;
inline constexpr std::size_t kLongestPath = 4095;
inline constexpr std::size_t kLongestNembaSuffix = 24;

struct NembaRunSetup {
  std::filesystem::path hostProgram;   // full path of kovra-nemba-run
  std::filesystem::path optionFolder;  // the folder iOptDir selects
  int iOptDir = NembaFolderOption::kProductTemp;
  // False when the caller removes the run's files once it has its answer: a
  // failure message then quotes what the ".OUT" reports say instead of naming them.
  bool filesKept = true;
};

// The host beside the program in `programFolder`, and the folder of the
// program options' iOptDir.
NembaRunSetup MakeNembaRunSetup(const std::filesystem::path& programFolder, int iOptDir,
                                const UserFolders& folders);

// Whether the host program is where the setup says; when it is not, what to
// tell the user (its name and the folder it was looked for in).
bool NembaHostPresent(const NembaRunSetup& setup);
std::string NembaHostMissingText(const NembaRunSetup& setup);

enum class NembaRunStatus {
  kDone,        // the summary was read and checked; results hold its values
  kNotStarted,  // the case file could not be named or written: the library was not called
  kFailed,      // the host or the library failed, or the summary is missing or wrong
  kCancelled,   // the caller cancelled while the host ran: the host has ended, its files are gone
};

struct NembaRunResult {
  NembaRunStatus status = NembaRunStatus::kNotStarted;
  std::string message;  // what to tell the user; empty for kDone and kCancelled
  NembaPaths paths;     // paths.CsvFile is the run's results summary (NembaCsvPath)
  NembaResults results;
};

// Refuses, before writing anything, a project file name that is not valid
// UTF-8 or too long for the files the run makes (with the real cause). Then
// creates the folder the setup names and locks the run's files in it
// (paths.LockFile) until the run ends, handing the lock to the host as well
// (ProcessRunner::RunHoldingLock), so that it lasts as long as the host even
// when this process is killed: when another run, of this or any other process,
// holds them, nothing is written and the message says so. Writes the
// case file of project.CalcParms (in project.Units), deletes the results
// summary and the run-level and case ".OUT" of an earlier run, starts the host
// with the case file's path and waits for it, then reads and checks the
// summary's first data line (field count, unit system and loading condition). A
// failure message gives the library's first reason (the first line of the
// case's ".OUT", or of the run's when the case has none), what the host wrote to
// its standard error and the paths of the ".OUT" reports, or, when the setup's
// files are not kept, what they say (the case's lines before the run's).
// When `cancelRequested` answers true while the host runs, the host is ended
// and the run's files are removed (case file, summary, ".OUT" reports and the
// names the library writes for the base in the case folder, as files or links
// themselves, never a folder; then that folder and, for options 0 to 2, the
// project's own folder when they are real folders left empty) before the lock
// is let go. Nothing else the user keeps there is touched.
NembaRunResult RunNembaModel(ProcessRunner& runner, const NembaRunSetup& setup, const ProjectState& project,
                             const std::function<bool()>& cancelRequested = {});

}  // namespace kovra
