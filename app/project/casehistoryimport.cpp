// One project file per case-history row.
#include "app/project/casehistoryimport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QChar>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/project/derivedvalues.h"
#include "app/project/parameterformvalidation.h"
#include "app/project/projectstate.h"
#include "app/project/textencoding.h"
#include "app/shell/apperror.h"
#include "app/shell/filehelpers.h"
#include "app/shell/numberformat.h"

namespace kovra {

namespace {

// The workbook's columns.
namespace Col {
constexpr int kCaseNumber = 1;
constexpr int kCaseName = 2;
constexpr int kMineName = 3;
constexpr int kEntryHeight = 4;
constexpr int kDepthCover = 5;
constexpr int kEntryWidth = 6;
constexpr int kXcutSpacing = 7;
constexpr int kXcutAngle = 8;
constexpr int kNumberEntries = 9;  // the entry centres follow: column 9 + i holds centre i
constexpr int kBreadthAMZ = 20;
constexpr int kLoadingCondition = 21;
constexpr int kExtentActiveGob = 22;
constexpr int kExtentFirstGob = 23;
constexpr int kExtentSecondGob = 24;
constexpr int kBarrierFirstGob = 25;
constexpr int kBarrierSecondGob = 26;
constexpr int kSlabcutFirstGob = 27;
constexpr int kSlabcutSecondGob = 28;
constexpr int kAbutmentActiveGob = 29;
constexpr int kAbutmentFirstGob = 30;
constexpr int kAbutmentSecondGob = 31;
constexpr int kCoalStrength = 32;
constexpr int kUnitWeight = 33;
constexpr int kSeam = 44;
constexpr int kMshaId = 45;
constexpr int kState = 46;
constexpr int kCounty = 47;
}  // namespace Col

// The longest name of one folder entry, in bytes (UTF-8).
constexpr std::size_t kMaxFileNameBytes = 255;

std::string ColumnLetters(int column) {
  std::string letters;
  for (; column > 0; column = (column - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
  return letters;
}

// Reads the cells of one row, remembering the first cell that cannot be read.
class RowReader {
public:
  RowReader(const Worksheet& sheet, int row) : sheet_(sheet), row_(row) {}

  // A number cell, empty counting as 0. Text or an error cell fails the row.
  double Number(int column) {
    const SheetCell cell = sheet_.Cell(row_, column);
    if (cell.kind == SheetCell::Kind::kNumber) return cell.number;
    if (cell.kind == SheetCell::Kind::kText) Fail(column, "holds text where a number belongs");
    if (cell.kind == SheetCell::Kind::kError) Fail(column, "holds the error " + std::string(cell.text));
    return 0;
  }

  // A cell in its general text form: numbers as the general format writes them.
  std::string Text(int column) {
    const SheetCell cell = sheet_.Cell(row_, column);
    if (cell.kind == SheetCell::Kind::kNumber) return FormatGeneral(cell.number);
    if (cell.kind == SheetCell::Kind::kError) Fail(column, "holds the error " + std::string(cell.text));
    return std::string(cell.text);
  }

  // The loading condition: 1..4 give 0..3, any other value or a text leaves 0.
  std::int16_t LoadingCondition() {
    const SheetCell cell = sheet_.Cell(row_, Col::kLoadingCondition);
    if (cell.kind != SheetCell::Kind::kNumber) return 0;
    for (int lc = 1; lc <= 4; ++lc)
      if (cell.number == lc) return static_cast<std::int16_t>(lc - 1);
    return 0;
  }

  const std::string& Failure() const { return failure_; }

private:
  void Fail(int column, const std::string& what) {
    if (failure_.empty()) failure_ = "cell " + ColumnLetters(column) + std::to_string(row_) + " " + what;
  }

  const Worksheet& sheet_;
  int row_;
  std::string failure_;
};

ParmFormInputs FormInputsOf(const ProjectParms& p) {
  using F = ParmField;
  ParmFormInputs in;
  in[F::EntryHeight] = p.EntryHeight;
  in[F::DepthCover] = p.DepthCover;
  in[F::XcutAngle] = p.XcutAngle;
  in[F::EntryWidth] = p.EntryWidth;
  in[F::XcutSpacing] = p.XcutSpacing;
  for (int i = 1; i <= 9; ++i) in[CenterField(i)] = p.EntryCenters[i];
  in[F::CoalStrength] = p.CoalStrength;
  in[F::UnitWeight] = p.UnitWeight;
  in[F::BreadthAMZ] = p.BreadthAMZ;
  in[F::ArchFactor] = p.ArchFactor;
  in[F::ExtentActiveGob] = p.ExtentActiveGob;
  in[F::AbutmentAngleActiveGob] = p.AbutmentAngleActiveGob;
  in[F::ExtentFirstGob] = p.ExtentFirstGob;
  in[F::AbutmentAngleFirstGob] = p.AbutmentAngleFirstGob;
  in[F::BarrierFirstGob] = p.BarrierFirstGob;
  in[F::SlabcutFirstGob] = p.SlabcutFirstGob;
  in[F::ExtentSecondGob] = p.ExtentSecondGob;
  in[F::AbutmentAngleSecondGob] = p.AbutmentAngleSecondGob;
  in[F::BarrierSecondGob] = p.BarrierSecondGob;
  in[F::SlabcutSecondGob] = p.SlabcutSecondGob;
  in.xcutAngleText = FormatGeneral(p.XcutAngle);
  in.loadingCondition = p.LoadingCondition;
  in.numberEntries = p.NumberEntries;
  return in;
}

std::string Description(RowReader& cells, int row) {
  const std::string crlf = "\r\n";
  return "Data Import from KOVRA Database Excel file, row: " + std::to_string(row) + crlf +
         "Mine Name: " + cells.Text(Col::kMineName) + ", Case Name: " + cells.Text(Col::kCaseName) + crlf +
         "Seam: " + cells.Text(Col::kSeam) + ", State/County: " + cells.Text(Col::kState) + "/" +
         cells.Text(Col::kCounty) + crlf + "MSHA ID:" + cells.Text(Col::kMshaId);
}

// The entry count of column 9, halves to even, 0 read as 1; nullopt outside 1..10.
std::optional<int> EntryCount(double cell) {
  const double n = ToWholeHalfEven(cell);
  if (n == 0) return 1;
  if (!(n >= 1 && n <= kMaxNumberEntries)) return std::nullopt;
  return static_cast<int>(n);
}

void ReadGobs(RowReader& cells, ProjectParms& p) {
  p.ExtentActiveGob = cells.Number(Col::kExtentActiveGob);
  p.AbutmentAngleActiveGob = cells.Number(Col::kAbutmentActiveGob);
  p.ExtentFirstGob = cells.Number(Col::kExtentFirstGob);
  p.AbutmentAngleFirstGob = cells.Number(Col::kAbutmentFirstGob);
  p.BarrierFirstGob = cells.Number(Col::kBarrierFirstGob);
  p.SlabcutFirstGob = cells.Number(Col::kSlabcutFirstGob);
  p.ExtentSecondGob = cells.Number(Col::kExtentSecondGob);
  p.AbutmentAngleSecondGob = cells.Number(Col::kAbutmentSecondGob);
  p.BarrierSecondGob = cells.Number(Col::kBarrierSecondGob);
  p.SlabcutSecondGob = cells.Number(Col::kSlabcutSecondGob);
}

// Cuts a UTF-8 text to at most `bytes` bytes without splitting a character.
std::string CutUtf8(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// Length of the well-formed UTF-8 sequence at `at`, with its code point; 0
// when the bytes there are none (a stray, overlong or surrogate sequence).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

// Characters a file name must not hold: path separators, C0 and C1 controls,
// line and paragraph separators, and the invisible format characters (such
// as a right-to-left override) that make a name look like another one.
bool IsUnsafeInName(char32_t c) {
  if (c == '/' || c == '\\' || c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
  const QChar::Category category = QChar::category(c);
  return category == QChar::Other_Format || category == QChar::Separator_Line ||
         category == QChar::Separator_Paragraph;
}

// Characters that are drawn as nothing or as a blank although they are no
// space: the ones Unicode asks to be ignored where they cannot be shown (the
// Hangul fillers, the combining grapheme joiner, the variation selectors, and
// the code points kept for more of them) and the blank Braille pattern. The
// format characters among them are removed before this is asked.
bool LooksBlankInName(char32_t c) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kRanges[] = {
      {0x034F, 0x034F}, {0x115F, 0x1160}, {0x17B4, 0x17B5},   {0x180B, 0x180F},
      {0x2065, 0x2065}, {0x2800, 0x2800}, {0x3164, 0x3164},   {0xFE00, 0xFE0F},
      {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0xE0000, 0xE0FFF},
  };
  for (const Range& range : kRanges)
    if (c >= range.first && c <= range.last) return true;
  return false;
}

std::string WithoutUnsafeCharacters(std::string_view text) {
  std::string kept;
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8(text, at, c);
    if (length == 0) {
      ++at;  // bytes that are no character at all
      continue;
    }
    // A blank-looking letter stays in sight, so that the name shows it is there.
    if (!IsUnsafeInName(c)) {
      if (LooksBlankInName(c))
        kept += '_';
      else
        kept.append(text.substr(at, length));
    }
    at += length;
  }
  for (auto dots = kept.find(".."); dots != std::string::npos; dots = kept.find("..")) kept.erase(dots, 2);
  return kept;
}

// The import's temporaries: a short name of their own, since the target's name
// may already be as long as a name can be.
constexpr const char* kImportTemporaryPrefix = ".kovra-import.";

std::string ErrnoText(int error) {
  return AppError::FromErrorCode(std::error_code(error, std::generic_category())).description;
}

// The mode a newly created file gets.
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives the finished temporary file the name `path` unless that name exists;
// 0 when it did, otherwise errno (EEXIST: the name exists). `tempRemains`
// tells whether the temporary file still has its own name.
int PlaceWithoutReplacing(const std::string& tempPath, const std::string& path, bool& tempRemains) {
  tempRemains = ::renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0;
  if (!tempRemains) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // A file system without that rename: a hard link fails the same way on an existing name.
  return ::link(tempPath.c_str(), path.c_str()) == 0 ? 0 : errno;
}

// Last resort where the folder takes neither: create the name exclusively
// and write into it, removing it again when the write fails.
NewProjectFileResult WriteExclusively(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode());
  if (fd < 0)
    return {errno == EEXIST ? NewProjectFileResult::Status::kExists : NewProjectFileResult::Status::kFailed,
            errno == EEXIST ? std::string() : ErrnoText(errno)};
  bool ok = WriteAllBytes(fd, bytes) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (ok) return {NewProjectFileResult::Status::kWritten, {}};
  ::unlink(path.c_str());
  return {NewProjectFileResult::Status::kFailed, ErrnoText(error != 0 ? error : EIO)};
}

}  // namespace

std::optional<CaseRowRange> SelectCaseRows(const std::string& rowBoxText, int lastSheetRow) {
  const double n = ToWholeHalfEven(ReadNumber(rowBoxText));
  if (n == 0) return CaseRowRange{kFirstCaseRow, kFirstCaseRow};
  if (n == kAllCaseRows) return CaseRowRange{kFirstCaseRow, std::max(kFirstCaseRow, lastSheetRow)};
  if (!(n >= 1 && n <= kMaxSheetRow)) return std::nullopt;
  return CaseRowRange{static_cast<int>(n), static_cast<int>(n)};
}

CaseRowResult ProjectFromCaseRow(const Worksheet& sheet, int row, int units, const std::string& fileExtension,
                                 std::int16_t spare) {
  RowReader cells(sheet, row);
  ProjectDocument doc;
  doc.Units = units;
  ProjectParms& p = doc.Parms;
  p = NewProjectParms(units, spare);
  doc.ProjectTitle = cells.Text(Col::kMineName);
  doc.ProjectDescription = Description(cells, row);

  p.EntryHeight = cells.Number(Col::kEntryHeight);
  p.DepthCover = cells.Number(Col::kDepthCover);
  p.XcutAngle = cells.Number(Col::kXcutAngle);
  p.EntryWidth = cells.Number(Col::kEntryWidth);
  p.XcutSpacing = cells.Number(Col::kXcutSpacing);
  const auto nEntries = EntryCount(cells.Number(Col::kNumberEntries));
  if (!cells.Failure().empty()) return {std::nullopt, cells.Failure()};
  if (!nEntries) return {std::nullopt, "Invalid number of entries"};
  p.NumberEntries = static_cast<std::int16_t>(*nEntries);
  for (int i = 1; i <= *nEntries - 1; ++i) p.EntryCenters[i] = cells.Number(Col::kNumberEntries + i);
  p.CoalStrength = cells.Number(Col::kCoalStrength);
  p.UnitWeight = cells.Number(Col::kUnitWeight);
  p.BreadthAMZ = cells.Number(Col::kBreadthAMZ);
  p.AutoAMZ = 1;
  // The breadth is automatic: a row that leaves it empty gets the automatic value.
  if (p.BreadthAMZ == 0) p.BreadthAMZ = AutomaticAMZBreadth(p.DepthCover, units);
  p.LoadingCondition = cells.LoadingCondition();
  p.ArchFactor =
      PressureArchFactor(p.DepthCover, SinglePanelWidth(p, *nEntries), units, ArchRounding::kUnrounded);
  p.AutoArch = 1;
  ReadGobs(cells, p);
  if (!cells.Failure().empty()) return {std::nullopt, cells.Failure()};

  if (auto reason = CheckRecordFromFile(p)) return {std::nullopt, *reason};
  if (auto failure = ValidateParmForm(FormInputsOf(p))) return {std::nullopt, failure->message};

  const std::string number = cells.Text(Col::kCaseNumber);
  std::string fileName = SafeCaseFileName(number, doc.ProjectTitle, fileExtension);
  return {CaseHistoryProject{std::move(doc), std::move(fileName)}, {}};
}

std::string SafeCaseFileName(const std::string& caseNumberText, const std::string& title,
                             const std::string& fileExtension) {
  const double number = ReadNumber(caseNumberText);
  std::string prefix = WithoutUnsafeCharacters(FormatNumber(std::isfinite(number) ? number : 0, "000") + "-");
  std::string suffix = WithoutUnsafeCharacters("." + fileExtension);
  // The title gives way first; a number or extension long enough to fill the
  // name on its own is cut itself, the extension last.
  suffix = CutUtf8(suffix, kMaxFileNameBytes);
  prefix = CutUtf8(prefix, kMaxFileNameBytes - suffix.size());
  const std::string safeTitle =
      CutUtf8(WithoutUnsafeCharacters(title), kMaxFileNameBytes - prefix.size() - suffix.size());
  // Each piece is clean on its own; a ".." where a title's last dot meets the
  // extension's is part of one name and leads nowhere.
  std::string name = prefix + safeTitle + suffix;
  while (!name.empty() && name.front() == '-') name.erase(name.begin());
  return name;
}

NewProjectFileResult WriteNewProjectFile(const std::string& path, const std::string& utf8Text) {
  using Status = NewProjectFileResult::Status;
  const std::string bytes = EncodeProjectText(utf8Text);
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string tempPath = (folder / (std::string(kImportTemporaryPrefix) + "XXXXXX")).string();
  const int fd = ::mkstemp(tempPath.data());
  if (fd < 0) return {Status::kFailed, ErrnoText(errno)};
  bool ok = WriteAllBytes(fd, bytes) && ::fchmod(fd, NewFileMode()) == 0 && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  bool tempRemains = true;
  if (ok) error = PlaceWithoutReplacing(tempPath, path, tempRemains);
  if (tempRemains) ::unlink(tempPath.c_str());
  if (!ok) return {Status::kFailed, ErrnoText(error != 0 ? error : EIO)};
  if (error == 0) return {Status::kWritten, {}};
  if (error == EEXIST) return {Status::kExists, {}};
  if (error == EPERM || error == EINVAL || error == ENOSYS || error == ENOTSUP)
    return WriteExclusively(path, bytes);
  return {Status::kFailed, ErrnoText(error)};
}

int CaseHistoryImportReport::Count(CaseRowReport::Status status) const {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                        [status](const CaseRowReport& r) { return r.status == status; }));
}

CaseHistoryImportReport ImportCaseRows(const Worksheet& sheet, CaseRowRange range, int units,
                                       const std::string& folder, const std::string& fileExtension,
                                       std::int16_t spare,
                                       const std::function<bool(const CaseRowReport&)>& onRow) {
  CaseHistoryImportReport report;
  // What an import killed during a write left behind; once per import, not per row.
  RemoveStaleTemporariesIn(folder, kImportTemporaryPrefix);
  for (int row = range.first; row <= range.last; ++row) {
    CaseRowReport outcome;
    outcome.row = row;
    if (!sheet.RowHasData(row)) {
      outcome.status = CaseRowReport::Status::kEmpty;
    } else if (CaseRowResult read = ProjectFromCaseRow(sheet, row, units, fileExtension, spare);
               !read.project) {
      outcome.status = CaseRowReport::Status::kRefused;
      outcome.reason = read.refusal;
    } else {
      const std::filesystem::path path = std::filesystem::path(folder) / read.project->fileName;
      outcome.path = path.string();
      std::error_code ec;
      // The check saves writing a file in vain; the write itself never replaces a file either.
      const NewProjectFileResult written =
          std::filesystem::exists(std::filesystem::symlink_status(path, ec))
              ? NewProjectFileResult{NewProjectFileResult::Status::kExists, {}}
              : WriteNewProjectFile(outcome.path, WriteProjectFile(read.project->document));
      if (written.status == NewProjectFileResult::Status::kExists) {
        outcome.status = CaseRowReport::Status::kSkippedExists;
      } else if (written.status == NewProjectFileResult::Status::kFailed) {
        outcome.status = CaseRowReport::Status::kFailed;
        outcome.reason = written.reason;
      } else {
        outcome.status = CaseRowReport::Status::kWritten;
        report.lastWritten = std::move(read.project);
        report.lastWrittenPath = outcome.path;
      }
    }
    report.rows.push_back(outcome);
    if (onRow && !onRow(outcome)) break;
  }
  return report;
}

std::string CaseHistoryImportSummary(const CaseHistoryImportReport& report, int maxDetailLines) {
  using S = CaseRowReport::Status;
  const std::string crlf = "\r\n";
  std::string text =
      std::to_string(report.Count(S::kWritten)) + " project file(s) written" + crlf +
      std::to_string(report.Count(S::kSkippedExists)) + " row(s) skipped: the file already exists" + crlf +
      std::to_string(report.Count(S::kRefused) + report.Count(S::kFailed)) + " row(s) refused" + crlf +
      std::to_string(report.Count(S::kEmpty)) + " empty row(s) passed over";
  int details = 0;
  int more = 0;
  for (const CaseRowReport& r : report.rows) {
    std::string line;
    if (r.status == S::kSkippedExists)
      line = "Row " + std::to_string(r.row) + " skipped, file exists: " + r.path;
    if (r.status == S::kRefused) line = "Row " + std::to_string(r.row) + " refused: " + r.reason;
    if (r.status == S::kFailed) line = "Row " + std::to_string(r.row) + " not written: " + r.reason;
    if (line.empty()) continue;
    if (details < maxDetailLines) {
      text += (details == 0 ? crlf : std::string()) + crlf + line;
      ++details;
    } else {
      ++more;
    }
  }
  if (more > 0) text += crlf + "... and " + std::to_string(more) + " more";
  return text;
}

}  // namespace kovra
