// File access of the project commands.
#include "app/project/projectfileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/project/textencoding.h"
#include "app/shell/filehelpers.h"

namespace kovra {

namespace {

AppError FromErrno(int error) {
  return AppError::FromErrorCode(std::error_code(error, std::generic_category()));
}

// Creates the temporary file beside the target; its descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::filesystem::path& target, std::string& tempPath) {
  const std::string pattern = TemporaryPattern(target.string());
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd >= 0) tempPath = buffer.data();
  return fd;
}

// Mode of the saved file: the old file's, or what a newly created file gets.
mode_t ModeFor(const std::filesystem::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

TextReadResult ReadProjectText(const std::string& path) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(path, code))
    return {std::nullopt,
            AppError::FromNumber(std::filesystem::exists(path, code) ? ErrorNumber::kPathFileAccess
                                                                     : ErrorNumber::kFileNotFound)};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, FromErrno(errno != 0 ? errno : EACCES)};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return {std::nullopt, AppError::FromNumber(ErrorNumber::kDeviceIo)};
  return {DecodeProjectText(bytes.str()), {}};
}

std::optional<AppError> SaveProjectText(const std::string& path, const std::string& utf8Text) {
  const std::filesystem::path target(path);
  RemoveStaleTemporaries(path);
  std::string tempPath;
  const int fd = CreateTemporaryBeside(target, tempPath);
  if (fd < 0) {
    // A missing folder is a path fault, not a missing file.
    if (errno == ENOENT) return AppError::FromNumber(ErrorNumber::kPathNotFound);
    return FromErrno(errno);
  }
  const std::string bytes = EncodeProjectText(utf8Text);
  bool ok = WriteAllBytes(fd, bytes) && ::fchmod(fd, ModeFor(target)) == 0 && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (ok && ::rename(tempPath.c_str(), path.c_str()) != 0) ok = false, error = errno;
  if (!ok) {
    ::unlink(tempPath.c_str());
    return FromErrno(error != 0 ? error : EIO);
  }
  // The rename lives in the folder: without this a crash soon after can bring the old file back.
  SyncFolderOf(path);
  return std::nullopt;
}

}  // namespace kovra
