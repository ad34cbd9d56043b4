// A failure as the error handler sees it: the program's error number and its
// description, the class that decides how it is handled, and what the caller
// does next.
#pragma once

#include <string>
#include <system_error>

namespace kovra {

// Error numbers the program uses.
namespace ErrorNumber {
constexpr int kInvalidArgument = 5;
constexpr int kOutOfMemory = 7;
constexpr int kFileNotFound = 53;
constexpr int kDeviceIo = 57;
constexpr int kFileExists = 58;
constexpr int kDiskFull = 61;
constexpr int kPastEndOfFile = 62;
constexpr int kPermissionDenied = 70;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;
constexpr int kPrinterError = 482;
constexpr int kDialogCancelled = 32755;
constexpr int kProviderRejected = -2147217900;
}  // namespace ErrorNumber

struct AppError {
  int number = 0;
  std::string description;

  // The error with the program's own description of its number.
  static AppError FromNumber(int number);
  // A file-system failure, mapped to the nearest error number.
  static AppError FromErrorCode(const std::error_code& code);
};

// The program's description of an error number.
std::string ErrorDescription(int number);

// Class of an error number: 0 printer, 1 retryable device or file condition,
// 2 invalid call / overflow / memory, 3 bad name or path, 4 any other,
// 5 a cancelled common dialog, 6 a data provider's refusal.
int ErrorClass(int number);

// What ReportError tells its caller to do.
enum class ErrorAction {
  kRetry = 0,            // run the failed step again
  kSkip = 1,             // go on with the step after the failed one
  kDialogCancelled = 2,  // note the cancellation, go on; the next step abandons quietly
  kLeave = 3,            // the failure was reported: leave the procedure
  kLeaveRejected = 6,    // the same, for a data provider's refusal
};

}  // namespace kovra
