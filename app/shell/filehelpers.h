// Tests for files and folders, the parts of a path, the private temporary
// folder, a plain file copy and a complete write to a file descriptor.
//
// Folder texts of the program always end with "/". Paths are joined with
// std::filesystem; "\" is never a separator.
#pragma once

#include <string>
#include <string_view>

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
// before renaming it over the target: its folder + "." + its name + ".XXXXXX".
std::string TemporaryPattern(const std::string& target);

// Removes what a save of `target` killed before its rename left behind: files
// named exactly like its temporaries (".NAME." and six letters or digits) that
// are regular files (no link followed), owned by this user and untouched for
// a minute (a save of another instance may be writing a younger one). Other
// files are never touched; failures are ignored.
void RemoveStaleTemporaries(const std::string& target);

// Flushes the folder holding `path` to disk, so that a rename into it lasts.
void SyncFolderOf(const std::string& path);

// Writes all of `bytes` to an open file descriptor, going on after interrupted
// and partial writes; false on any other failure (errno then says why).
bool WriteAllBytes(int fd, std::string_view bytes);

}  // namespace kovra
