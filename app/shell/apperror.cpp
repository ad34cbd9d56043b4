// Error numbers, their descriptions and classes.
#include "app/shell/apperror.h"

#include <cerrno>

namespace kovra {

// Numbers with no case here, including 0 and any negative value other than the provider's refusal,
// get the generic application-defined text, so any number a caller passes yields a description.
std::string ErrorDescription(int number) {
  switch (number) {
    case 5:
      return "Invalid procedure call or argument";
    case 6:
      return "Overflow";
    case 7:
      return "Out of memory";
    case 24:
      return "Device timeout";
    case 25:
      return "Device fault";
    case 27:
      return "Out of paper";
    case 52:
      return "Bad file name or number";
    case 53:
      return "File not found";
    case 55:
      return "File already open";
    case 57:
      return "Device I/O error";
    case 58:
      return "File already exists";
    case 61:
      return "Disk full";
    case 62:
      return "Input past end of file";
    case 64:
      return "Bad file name";
    case 67:
      return "Too many files";
    case 68:
      return "Device unavailable";
    case 70:
      return "Permission denied";
    case 71:
      return "Disk not ready";
    case 72:
      return "Disk-media error";
    case 75:
      return "Path/File access error";
    case 76:
      return "Path not found";
    case 482:
      return "Printer error";
    case 483:
      return "Printer driver does not support specified property";
    case 484:
      return "Problem getting printer information";
    case ErrorNumber::kDialogCancelled:
      return "Dialog cancelled";
    case ErrorNumber::kProviderRejected:
      return "Command rejected by the data provider";
    default:
      return "Application-defined or object-defined error";
  }
}

// The class decides how the error handler treats the failure (see the header); numbers that have a
// description but no case here, such as 58 or 67, fall to class 4 like every unknown number.
int ErrorClass(int number) {
  switch (number) {
    case 482:
    case 483:
    case 484:
      return 0;
    case 24:
    case 25:
    case 27:
    case 53:
    case 57:
    case 61:
    case 62:
    case 70:
    case 71:
    case 72:
      return 1;
    case 5:
    case 6:
    case 7:
      return 2;
    case 52:
    case 55:
    case 64:
    case 68:
    case 75:
    case 76:
      return 3;
    case ErrorNumber::kDialogCancelled:
      return 5;
    case ErrorNumber::kProviderRejected:
      return 6;
    default:
      return 4;
  }
}

AppError AppError::FromNumber(int number) {
  return {number, ErrorDescription(number)};
}

AppError AppError::FromErrorCode(const std::error_code& code) {
  // Starts from 75 so that a code from any other category, or an errno value with no case below,
  // still maps to a number; only that number gets the system's message appended further down.
  int number = ErrorNumber::kPathFileAccess;
  if (code.category() == std::generic_category() || code.category() == std::system_category()) {
    switch (code.value()) {
      case ENOENT:
        number = ErrorNumber::kFileNotFound;
        break;
      case ENOTDIR:
        number = ErrorNumber::kPathNotFound;
        break;
      case EACCES:
      case EPERM:
      case EROFS:
        number = ErrorNumber::kPermissionDenied;
        break;
      case ENOSPC:
      case EDQUOT:
        number = ErrorNumber::kDiskFull;
        break;
      case EIO:
        number = ErrorNumber::kDeviceIo;
        break;
      case EEXIST:
        number = ErrorNumber::kFileExists;
        break;
      case ENAMETOOLONG:
        // Too long a name and too many open files have no ErrorNumber constant, so 52 and 67 are
        // written out; both have their own descriptions in ErrorDescription.
        number = 52;
        break;
      case ENOMEM:
        number = ErrorNumber::kOutOfMemory;
        break;
      case EMFILE:
      case ENFILE:
        number = 67;
        break;
      default:
        break;
    }
  }
  AppError error = FromNumber(number);
  // For example, ENOENT gives 53 with "File not found" alone, while an unlisted code gives
  // "Path/File access error (" plus the system's message and ")", so the cause is not lost.
  if (number == ErrorNumber::kPathFileAccess) error.description += " (" + code.message() + ")";
  return error;
}

}  // namespace kovra
