// Tests for files and folders, the parts of a path, the private temporary
// folder, a plain file copy, a complete write to a file descriptor, and work
// inside a folder opened once (so that no link put in its place is followed).
//
// Folder texts of the program always end with "/". Paths are joined with
// std::filesystem; "\" is never a separator.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kovra {

class Messages;

// True for an existing regular file (a symbolic link to one counts) whose name
// does not start with "."; any failure of the test gives false, never a message.
bool FileExists(std::string_view path);

// True when a folder or file of that name exists. A test that fails for another
// reason than a missing entry (no permission on a parent, a name too long) gives
// false and, unless silent, the message "Invalid path: " + path.
bool FolderExists(std::string_view path, bool silent, Messages* messages = nullptr);

// The last component of a path; withoutExtension cuts it at its first "." when
// that "." is not its first character ("a.b.KVN" -> "a", ".hidden.KVN" ->
// ".hidden"). A path ending in "/" shows "Error in filename: " + its last folder
// name and "/" and gives "".
std::string FileTitle(std::string_view path, bool withoutExtension, Messages* messages = nullptr);

// The folder text with one "/" at its end.
std::string WithTrailingSeparator(std::string_view folder);

// The program's private temporary folder, created with mode 0700:
// $XDG_RUNTIME_DIR/kovra-nemba/, or, when that is unset or unusable,
// $XDG_CACHE_HOME (else ~/.cache) + /kovra-nemba/tmp/. A folder that cannot be
// made private gives `fallback` (the user root folder).
std::string TempFolderPath(const std::string& fallback);

// Copies a file byte for byte, replacing the target. A missing source shows
// "Requested File not found: " + source; any other failure "File I/O problem
// with TMP file: " + target. True when copied.
bool CopyTextFile(const std::string& source, const std::string& target, Messages* messages = nullptr);

// The mkstemp pattern of the hidden temporary file a save of `target` writes
// before renaming it over the target: its folder + "." + its name +
// ".kovra-tmp.XXXXXX", a name no person gives a file of their own.
std::string TemporaryPattern(const std::string& target);

// Removes what a save of `target` killed before its rename left behind: the
// files named exactly like its temporaries (TemporaryPattern with six letters
// or digits, or the short ".kovra-tmp." form a save takes when the long name
// does not fit), by the rules of RemoveStaleTemporariesIn. Failures are ignored.
void RemoveStaleTemporaries(const std::string& target);

// Removes the files in `folder` named `prefix` + six letters or digits (what
// mkstemp gives for prefix + "XXXXXX") that are regular files (no link
// followed), owned by this user and untouched for a minute (another instance
// may be writing a younger one). `prefix` must be a name of the program's own:
// nothing else is ever touched. Failures are ignored.
void RemoveStaleTemporariesIn(const std::string& folder, std::string_view prefix);

// Replaces the file at `path` with `bytes` so that it is always either the old
// file or the whole new one: clears the stale temporaries of `path`, writes a
// temporary beside it (TemporaryPattern, or the short form when the name is too
// long for that), flushes it, renames it over `path` and flushes the folder. An
// existing file keeps its permission bits; a new one gets `newFileMode`. 0 when
// saved, else the errno of the failing step (no temporary is then left).
int SaveFileReplacing(const std::string& path, std::string_view bytes, unsigned newFileMode);

// Flushes the folder holding `path` to disk, so that a rename into it lasts.
void SyncFolderOf(const std::string& path);

// Writes all of `bytes` to an open file descriptor, going on after interrupted
// and partial writes; false on any other failure (errno then says why).
bool WriteAllBytes(int fd, std::string_view bytes);

// An open file descriptor, closed with this object; -1 holds none.
class FileDescriptor {
public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  void Close();

private:
  int fd_ = -1;
};

// The folder at `path`, opened for the *at calls (links on the way followed,
// as the path names it); not Valid, with errno set, when it cannot be opened.
FileDescriptor OpenFolder(const std::string& path);

// The folder `name` in the open folder `parent` (AT_FDCWD: `name` is a path),
// opened for the *at calls. `name`'s last part is never followed: a link of
// that name, or anything but a folder, is not opened (errno ELOOP or ENOTDIR).
FileDescriptor OpenFolderAt(int parent, const std::string& name);

// The names in an open folder but "." and "..", read through a descriptor of
// its own (the folder's is left as it is). Empty with `error` set to the errno
// when it cannot be read; `error` is 0 otherwise.
std::vector<std::string> FolderEntryNames(int folder, int& error);

// Six letters or digits, as mkstemp puts in place of "XXXXXX": the part that
// keeps apart the names the program makes in a shared folder.
std::string RandomNamePart();

}  // namespace kovra
