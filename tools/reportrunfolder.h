// The run folder of one kovra-report run: its own, locked while the run lives, and gone when the run ends,
// also when a signal stops it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "app/engine/runlock.h"
#include "app/shell/filehelpers.h"

namespace kovra {

// The stop signals (SIGINT, SIGTERM, SIGHUP) end the process the way a run
// ends: the running host program is killed, the run folder is removed (with
// --keep-run-files only unlocked), and the process exits with 128 + the
// signal's number. The work is done on a thread of its own, woken through a
// pipe by the handler, so nothing but a write happens inside the handler. A
// signal that was ignored when the process started stays ignored.
void InstallStopHandlers();

// True once a stop signal came: what the broken-off run says then is not worth printing.
bool StopRequested();

// The host program's process while it runs, 0 when none runs. Set to 0 when
// the host has ended; while a stop signal is being handled that call never
// returns: the stop removes the run folder and ends the process, and the
// broken-off run must not clean up under it.
void SetRunningHost(pid_t host);

// Called last: a stop signal that comes later leaves the finished run's exit
// code, and never removes files under a run that has printed its report.
void EndStopHandling();

// Removes a run folder and everything in it, its ".lock" file and then its
// mark last. The folder
// is opened once and emptied through that descriptor; no link is followed
// (one in the folder's place is not opened, one inside is removed itself),
// and its name is removed only while it still names that folder. An entry
// that vanishes meanwhile (the broken-off run removing its project's lock) is
// no error: the folder is listed again until it is empty. True when it is gone.
bool RemoveRunFolderTree(const std::filesystem::path& folder);

// Tests: called by RemoveRunFolderTree between listing a folder and removing
// what it listed; nullptr for none.
void SetRemovalListedHook(void (*hook)(const std::filesystem::path& folder));

// Tests: called by the start-up clean-up once it has opened a folder and found
// it this user's, before it takes the folder's lock; nullptr for none.
void SetClearCheckedHook(void (*hook)(const std::filesystem::path& folder));

// The file that marks a folder as a run folder of kovra-report's: made in it
// before anything else and removed from it last. A folder without it is never
// cleared, whatever its name: the parent may be the project's own folder.
inline constexpr const char* kRunFolderMarkName = ".kovra-report-run";

// A new folder "kovra-report.XXXXXX" (mode 0700) in `parent`, marked as a run
// folder (kRunFolderMarkName) and locked by its ".lock" file for as long as
// this object lives. Before it is made, the run folders that this user's ended
// runs left are removed: those of that name whose mark proves them run folders
// and whose lock is free (the run was killed, or the machine went down), or
// that have no lock file and were untouched for a minute (the run was stopped
// while removing it). The destructor removes the folder, or with `keep` marks it ".kept" and
// unlocks it: a kept folder is never cleared. `parent` and every run folder
// are opened once: the owner is read, and the lock taken and the files removed,
// through those descriptors, so a link put in a folder's place is never followed.
class ReportRunFolder {
public:
  ReportRunFolder(const std::filesystem::path& parent, bool keep);
  ~ReportRunFolder();
  ReportRunFolder(const ReportRunFolder&) = delete;
  ReportRunFolder& operator=(const ReportRunFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  const std::filesystem::path& Path() const { return path_; }
  const std::string& Problem() const { return problem_; }  // why it was not made

private:
  std::filesystem::path path_;
  std::string problem_;
  bool keep_ = false;
  FileDescriptor parent_;
  FileDescriptor folder_;
  std::string name_;  // in parent_
  RunLock lock_;
};

}  // namespace kovra
