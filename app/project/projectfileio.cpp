// File access of the project commands.
#include "app/project/projectfileio.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/project/textencoding.h"
#include "app/shell/filehelpers.h"

namespace kovra {

namespace {

AppError FromErrno(int error) {
  return AppError::FromErrorCode(std::error_code(error, std::generic_category()));
}

// What a newly created file gets.
unsigned NewFileMode() {
  // The mask can only be read by setting it, so it is set to 0 and put straight back; with a mask
  // of 022 a new file gets 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

TextReadResult ReadProjectText(const std::string& path) {
  std::error_code code;
  // A folder or other non-regular path that exists is an access fault; anything else is a missing
  // file.
  if (!std::filesystem::is_regular_file(path, code))
    return {std::nullopt,
            AppError::FromNumber(std::filesystem::exists(path, code) ? ErrorNumber::kPathFileAccess
                                                                     : ErrorNumber::kFileNotFound)};
  std::ifstream in(path, std::ios::binary);
  // A failed open may leave errno at 0; the access error is reported in that case.
  if (!in) return {std::nullopt, FromErrno(errno != 0 ? errno : EACCES)};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // bad() after the copy marks a failed read, reported as a device I/O fault rather than returning
  // part of the file.
  if (in.bad()) return {std::nullopt, AppError::FromNumber(ErrorNumber::kDeviceIo)};
  return {DecodeProjectText(bytes.str()), {}};
}

std::optional<AppError> SaveProjectText(const std::string& path, const std::string& utf8Text) {
  const int error = SaveFileReplacing(path, EncodeProjectText(utf8Text), NewFileMode());
  if (error == 0) return std::nullopt;
  // A missing folder is a path fault, not a missing file.
  if (error == ENOENT) return AppError::FromNumber(ErrorNumber::kPathNotFound);
  return FromErrno(error);
}

}  // namespace kovra
