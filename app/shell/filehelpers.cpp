// File and folder tests, path parts, the private temporary folder, file copy.
#include "app/shell/filehelpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <system_error>

#include "app/shell/messages.h"

namespace kovra {

namespace fs = std::filesystem;

namespace {

void ShowError(Messages* messages, const std::string& prompt) {
  if (messages) messages->ShowMessage(prompt, MsgStyle::kOk, messages->Titles.MsgTitleError);
}

// Creates `folder` (its parent must exist) and makes sure it is ours and 0700.
// Checked and changed through one descriptor: a link put in its place meanwhile
// is neither taken for it nor followed to whatever it names.
bool MakePrivateFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder.parent_path(), ec);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  const FileDescriptor opened = OpenFolderAt(AT_FDCWD, folder.string());
  struct stat info {};
  if (!opened.Valid() || ::fstat(opened.Get(), &info) != 0 || info.st_uid != ::geteuid()) return false;
  return (info.st_mode & 0777) == 0700 || ::fchmod(opened.Get(), 0700) == 0;
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  const fs::path file{std::string(path)};
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || ec) return false;
  const std::string name = file.filename().string();
  return !name.empty() && name[0] != '.';
}

bool FolderExists(std::string_view path, bool silent, Messages* messages) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::file_status status = fs::status(fs::path{std::string(path)}, ec);
  if (!ec) return fs::exists(status);
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return false;
  if (!silent) ShowError(messages, "Invalid path: " + std::string(path));
  return false;
}

std::string FileTitle(std::string_view path, bool withoutExtension, Messages* messages) {
  std::string_view rest = path;
  for (std::size_t slash = rest.find('/'); slash != std::string_view::npos; slash = rest.find('/')) {
    if (slash + 1 == rest.size()) {
      ShowError(messages, "Error in filename: " + std::string(rest));
      return {};
    }
    rest = rest.substr(slash + 1);
  }
  if (withoutExtension) {
    const std::size_t dot = rest.find('.', 1);
    if (dot != std::string_view::npos) rest = rest.substr(0, dot);
  }
  return std::string(rest);
}

std::string WithTrailingSeparator(std::string_view folder) {
  std::string text(folder);
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::string TempFolderPath(const std::string& fallback) {
  const std::string runtime = EnvironmentValue("XDG_RUNTIME_DIR");
  if (!runtime.empty() && fs::path(runtime).is_absolute()) {
    const fs::path folder = fs::path(runtime) / "kovra-nemba";
    if (MakePrivateFolder(folder)) return WithTrailingSeparator(folder.string());
  }
  std::string cache = EnvironmentValue("XDG_CACHE_HOME");
  if (cache.empty() || !fs::path(cache).is_absolute()) {
    const std::string home = EnvironmentValue("HOME");
    if (!home.empty()) cache = (fs::path(home) / ".cache").string();
  }
  if (!cache.empty()) {
    const fs::path base = fs::path(cache) / "kovra-nemba";
    std::error_code ec;
    fs::create_directories(base, ec);
    const fs::path folder = base / "tmp";
    if (MakePrivateFolder(folder)) return WithTrailingSeparator(folder.string());
  }
  return fallback;
}

bool CopyTextFile(const std::string& source, const std::string& target, Messages* messages) {
  if (!FileExists(source)) {
    ShowError(messages, "Requested File not found: " + source);
    return false;
  }
  std::error_code ec;
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    ShowError(messages, "File I/O problem with TMP file: " + target);
    return false;
  }
  return true;
}

bool WriteAllBytes(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

// Both forms end in this, so that no user's ".P.KVN.backup" looks like one of ours.
constexpr std::string_view kTemporaryTag = ".kovra-tmp.";
constexpr std::string_view kRandomPart = "XXXXXX";
// A save writes and renames its temporary within moments; one untouched this
// long was left by a save that never finished.
constexpr std::time_t kStaleTemporarySeconds = 60;

fs::path FolderOf(const fs::path& target) {
  return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

std::string LongTemporaryPrefix(const fs::path& target) {
  return "." + target.filename().string() + std::string(kTemporaryTag);
}

// What is left of a temporary's name once its prefix is known: mkstemp's six letters or digits.
bool IsRandomPart(std::string_view rest) {
  if (rest.size() != kRandomPart.size()) return false;
  for (char c : rest)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// A new temporary for `pattern`; its descriptor, or -1 with errno set.
int CreateTemporary(std::string& pattern) {
  return ::mkostemp(pattern.data(), O_CLOEXEC);
}

}  // namespace

std::string TemporaryPattern(const std::string& target) {
  const fs::path path(target);
  return (FolderOf(path) / (LongTemporaryPrefix(path) + std::string(kRandomPart))).string();
}

void RemoveStaleTemporaries(const std::string& target) {
  const fs::path path(target);
  if (path.filename().empty()) return;
  const std::string folder = FolderOf(path).string();
  RemoveStaleTemporariesIn(folder, LongTemporaryPrefix(path));
  RemoveStaleTemporariesIn(folder, kTemporaryTag);
}

void RemoveStaleTemporariesIn(const std::string& folder, std::string_view prefix) {
  if (prefix.empty()) return;
  // Listed, checked and removed in the folder opened once: a link put in its place meanwhile changes nothing.
  const FileDescriptor opened = OpenFolder(folder);
  if (!opened.Valid()) return;
  int error = 0;
  const std::time_t now = std::time(nullptr);
  for (const std::string& name : FolderEntryNames(opened.Get(), error)) {
    if (name.compare(0, prefix.size(), prefix) != 0 ||
        !IsRandomPart(std::string_view(name).substr(prefix.size())))
      continue;
    struct stat info {};
    if (::fstatat(opened.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
      continue;
    if (now - info.st_mtime < kStaleTemporarySeconds) continue;
    ::unlinkat(opened.Get(), name.c_str(), 0);
  }
}

int SaveFileReplacing(const std::string& path, std::string_view bytes, unsigned newFileMode) {
  mode_t mode = static_cast<mode_t>(newFileMode);
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) mode = info.st_mode & 07777;
  RemoveStaleTemporaries(path);
  std::string tempPath = TemporaryPattern(path);
  int fd = CreateTemporary(tempPath);
  if (fd < 0 && errno == ENAMETOOLONG) {
    // The target's name is as long as a name can be: a short name of the program's own.
    tempPath = (FolderOf(fs::path(path)) / (std::string(kTemporaryTag) + std::string(kRandomPart))).string();
    fd = CreateTemporary(tempPath);
  }
  if (fd < 0) return errno;
  bool ok = ::fchmod(fd, mode) == 0 && WriteAllBytes(fd, bytes) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) ok = false, error = errno;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return error != 0 ? error : EIO;
  }
  // The rename lives in the folder: without this a crash soon after can bring the old file back.
  SyncFolderOf(path);
  return 0;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void FileDescriptor::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FileDescriptor OpenFolder(const std::string& path) {
  return FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FileDescriptor OpenFolderAt(int parent, const std::string& name) {
  return FileDescriptor(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::vector<std::string> FolderEntryNames(int folder, int& error) {
  std::vector<std::string> names;
  // A descriptor of its own: reading a folder moves the position of the descriptor it reads through.
  const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = own >= 0 ? ::fdopendir(own) : nullptr;
  if (!listing) {
    error = errno;
    if (own >= 0) ::close(own);
    return names;
  }
  error = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(listing);
    if (!entry) break;
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  if (errno != 0) {
    error = errno;
    names.clear();
  }
  ::closedir(listing);
  return names;
}

std::string RandomNamePart() {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  std::string part(kRandomPart.size(), ' ');
  for (char& c : part) c = kLetters[pick(source)];
  return part;
}

void SyncFolderOf(const std::string& path) {
  const int fd = ::open(FolderOf(fs::path(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace kovra
