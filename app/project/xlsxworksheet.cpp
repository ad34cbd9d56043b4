// The .xlsx package is a zip file of XML parts. The reader follows the
// package's relationships to the workbook, finds the sheet by name, resolves
// the sheet's part through the workbook's relationships and reads its cells,
// taking string cells from the shared-string table.
#include "app/project/xlsxworksheet.h"

#include <unzip.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

namespace kovra {

namespace {

// Largest part or package the reader takes; a real case-history workbook is far smaller.
constexpr std::uint64_t kMaxPartBytes = 256u << 20;
constexpr std::uint64_t kMaxPackageBytes = 256u << 20;
constexpr int kMaxSheetRow = 1048576;
constexpr int kMaxSheetColumn = 16384;

const SheetCell kEmptyCell;

// ---- the zip package, read from memory through minizip's I/O hooks ----------

struct MemoryStream {
  const std::string* bytes = nullptr;
  std::uint64_t position = 0;
};

voidpf OpenMemory(voidpf opaque, const void*, int mode) {
  if (mode & ZLIB_FILEFUNC_MODE_WRITE) return nullptr;
  auto* stream = new MemoryStream;
  stream->bytes = static_cast<const std::string*>(opaque);
  return stream;
}

uLong ReadMemory(voidpf, voidpf handle, void* buffer, uLong size) {
  auto* stream = static_cast<MemoryStream*>(handle);
  const std::uint64_t available = stream->bytes->size() - std::min<std::uint64_t>(stream->position, stream->bytes->size());
  const uLong count = static_cast<uLong>(std::min<std::uint64_t>(size, available));
  if (count > 0) std::memcpy(buffer, stream->bytes->data() + stream->position, count);
  stream->position += count;
  return count;
}

uLong WriteMemory(voidpf, voidpf, const void*, uLong) {
  return 0;
}

ZPOS64_T TellMemory(voidpf, voidpf handle) {
  return static_cast<MemoryStream*>(handle)->position;
}

long SeekMemory(voidpf, voidpf handle, ZPOS64_T offset, int origin) {
  auto* stream = static_cast<MemoryStream*>(handle);
  const std::uint64_t size = stream->bytes->size();
  std::uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = stream->position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = size;
  if (offset > size || base > size - offset) return -1;
  stream->position = base + offset;
  return 0;
}

int CloseMemory(voidpf, voidpf handle) {
  delete static_cast<MemoryStream*>(handle);
  return 0;
}

int ErrorMemory(voidpf, voidpf) {
  return 0;
}

class ZipPackage {
public:
  explicit ZipPackage(const std::string& bytes) {
    zlib_filefunc64_def io{};
    io.zopen64_file = OpenMemory;
    io.zread_file = ReadMemory;
    io.zwrite_file = WriteMemory;
    io.ztell64_file = TellMemory;
    io.zseek64_file = SeekMemory;
    io.zclose_file = CloseMemory;
    io.zerror_file = ErrorMemory;
    io.opaque = const_cast<std::string*>(&bytes);
    zip_ = unzOpen2_64("workbook", &io);
  }
  ~ZipPackage() {
    if (zip_) unzClose(zip_);
  }
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  bool IsOpen() const { return zip_ != nullptr; }

  // The part's bytes; nullopt when the package has no such part. A damaged
  // part sets `error`.
  std::optional<QByteArray> Part(const std::string& name, std::string& error) {
    // Part names of a package compare without regard to case.
    if (unzLocateFile(zip_, name.c_str(), 2) != UNZ_OK) return std::nullopt;
    if (unzOpenCurrentFile(zip_) != UNZ_OK) {
      error = "the part " + name + " cannot be read";
      return std::nullopt;
    }
    QByteArray data;
    char buffer[65536];
    int count = 0;
    while ((count = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0) {
      if (static_cast<std::uint64_t>(data.size()) + count > kMaxPartBytes) {
        unzCloseCurrentFile(zip_);
        error = "the part " + name + " is too large";
        return std::nullopt;
      }
      data.append(buffer, count);
    }
    const int closed = unzCloseCurrentFile(zip_);
    if (count < 0 || closed != UNZ_OK) {
      error = "the part " + name + " is damaged";
      return std::nullopt;
    }
    return data;
  }

private:
  unzFile zip_ = nullptr;
};

// ---- package paths --------------------------------------------------------

std::string FolderOf(const std::string& partName) {
  const auto slash = partName.rfind('/');
  return slash == std::string::npos ? std::string() : partName.substr(0, slash + 1);
}

// A relationship target resolved against the folder of its source part:
// "/xl/x.xml" is absolute, "worksheets/s.xml" and "../x.xml" are relative.
std::string ResolveTarget(const std::string& sourceFolder, const std::string& target) {
  std::string joined = !target.empty() && target[0] == '/' ? target.substr(1) : sourceFolder + target;
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (start <= joined.size()) {
    const auto end = std::min(joined.find('/', start), joined.size());
    const std::string segment = joined.substr(start, end - start);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string path;
  for (const auto& segment : segments) path += (path.empty() ? "" : "/") + segment;
  return path;
}

std::string RelationshipsPartOf(const std::string& partName) {
  const auto slash = partName.rfind('/');
  const std::string file = slash == std::string::npos ? partName : partName.substr(slash + 1);
  return FolderOf(partName) + "_rels/" + file + ".rels";
}

// ---- XML parts --------------------------------------------------------------

struct Relationship {
  std::string id;
  std::string type;
  std::string target;
};

std::string Attribute(const QXmlStreamReader& xml, const char* localName) {
  for (const auto& attribute : xml.attributes())
    if (attribute.name() == QLatin1String(localName)) return attribute.value().toString().toStdString();
  return {};
}

bool ReadRelationships(const QByteArray& data, std::vector<Relationship>& out) {
  QXmlStreamReader xml(data);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship"))
      out.push_back({Attribute(xml, "Id"), Attribute(xml, "Type"), Attribute(xml, "Target")});
  }
  return !xml.hasError();
}

const Relationship* FindByType(const std::vector<Relationship>& relationships, const char* typeSuffix) {
  for (const auto& r : relationships) {
    const std::string& t = r.type;
    const std::string suffix = typeSuffix;
    if (t.size() >= suffix.size() && t.compare(t.size() - suffix.size(), suffix.size(), suffix) == 0) return &r;
  }
  return nullptr;
}

// Text of a string item (<si> or <is>): its <t> elements, rich-text runs
// included, phonetic runs (<rPh>) left out.
QString ReadStringItem(QXmlStreamReader& xml) {
  QString text;
  const QString itemName = xml.name().toString();
  int phoneticDepth = 0;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (xml.name() == QLatin1String("rPh")) {
        ++phoneticDepth;
      } else if (xml.name() == QLatin1String("t") && phoneticDepth == 0) {
        text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (xml.name() == QLatin1String("rPh")) --phoneticDepth;
      if (xml.name() == itemName) break;
    }
  }
  return text;
}

bool ReadSharedStrings(const QByteArray& data, std::vector<std::string>& out) {
  QXmlStreamReader xml(data);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
      out.push_back(ReadStringItem(xml).toStdString());
  }
  return !xml.hasError();
}

std::optional<int> ParseWhole(const std::string& text, int lowest, int highest) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
    return std::nullopt;
  return value;
}

SheetCell NumberCell(const std::string& text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return {SheetCell::Kind::kError, 0, "#NUM!"};
  return {SheetCell::Kind::kNumber, value, {}};
}

// One <c> element: its type attribute, value and inline string.
bool ReadCell(QXmlStreamReader& xml, const std::vector<std::string>& sharedStrings, SheetCell& cell) {
  const std::string type = Attribute(xml, "t");
  std::string value;
  std::optional<QString> inlineText;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (xml.name() == QLatin1String("v"))
        value = xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
      else if (xml.name() == QLatin1String("is"))
        inlineText = ReadStringItem(xml);
      else
        xml.skipCurrentElement();
    } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
      break;
    }
  }
  if (xml.hasError()) return false;
  if (type == "inlineStr") {
    if (inlineText) cell = {SheetCell::Kind::kText, 0, inlineText->toStdString()};
    return true;
  }
  if (value.empty()) return true;  // no value: an empty (perhaps only formatted) cell
  if (type == "s") {
    const auto index = ParseWhole(value, 0, std::numeric_limits<int>::max());
    if (!index || static_cast<std::size_t>(*index) >= sharedStrings.size()) return false;
    cell = {SheetCell::Kind::kText, 0, sharedStrings[*index]};
  } else if (type == "str" || type == "d") {
    cell = {SheetCell::Kind::kText, 0, value};
  } else if (type == "e") {
    cell = {SheetCell::Kind::kError, 0, value};
  } else if (type == "b") {
    cell = {SheetCell::Kind::kNumber, value == "1" ? 1.0 : 0.0, {}};
  } else {
    cell = NumberCell(value);
  }
  return true;
}

bool ReadSheet(const QByteArray& data, const std::vector<std::string>& sharedStrings, Worksheet& sheet,
               int maxColumn) {
  QXmlStreamReader xml(data);
  int row = 0;
  int column = 0;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("row")) {
      const std::string r = Attribute(xml, "r");
      const auto number = r.empty() ? std::optional<int>(row + 1) : ParseWhole(r, 1, kMaxSheetRow);
      if (!number) return false;
      row = *number;
      column = 0;
    } else if (xml.name() == QLatin1String("c")) {
      if (row == 0) return false;  // a cell outside any row
      const std::string reference = Attribute(xml, "r");
      column = reference.empty() ? column + 1 : CellReferenceColumn(reference);
      if (column < 1 || column > kMaxSheetColumn) return false;
      SheetCell cell;
      if (!ReadCell(xml, sharedStrings, cell)) return false;
      if (column <= maxColumn && cell.kind != SheetCell::Kind::kEmpty) sheet.Set(row, column, std::move(cell));
    }
  }
  return !xml.hasError();
}

// Finds the r:id of the sheet named `sheetName` in the workbook part.
std::optional<std::string> SheetRelationshipId(const QByteArray& workbook, const std::string& sheetName,
                                               bool& damaged) {
  QXmlStreamReader xml(workbook);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet") &&
        Attribute(xml, "name") == sheetName)
      return Attribute(xml, "id");
  }
  damaged = xml.hasError();
  return std::nullopt;
}

WorksheetReadResult Failure(const std::string& why) {
  return {std::nullopt, why};
}

}  // namespace

const SheetCell& Worksheet::Cell(int row, int column) const {
  const auto found = rows_.find(row);
  if (found == rows_.end() || column < 1 || column > static_cast<int>(found->second.size())) return kEmptyCell;
  return found->second[column - 1];
}

bool Worksheet::RowHasData(int row) const {
  const auto found = rows_.find(row);
  if (found == rows_.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(),
                     [](const SheetCell& c) { return c.kind != SheetCell::Kind::kEmpty; });
}

void Worksheet::Set(int row, int column, SheetCell cell) {
  if (column < 1 || column > maxColumn_) return;
  auto& cells = rows_[row];
  cells.resize(maxColumn_);
  cells[column - 1] = std::move(cell);
}

int CellReferenceColumn(const std::string& reference) {
  int column = 0;
  int letters = 0;
  for (char c : reference) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    if (++letters > 3) return 0;
    column = column * 26 + (c - 'A' + 1);
  }
  return column;
}

WorksheetReadResult ReadWorksheetFromBytes(const std::string& bytes, const std::string& sheetName,
                                           int maxColumn) {
  ZipPackage package(bytes);
  if (!package.IsOpen()) return Failure("The file is not a workbook (.xlsx).");
  std::string error;
  const auto partOrFail = [&](const std::string& name) { return package.Part(name, error); };

  std::string workbookName = "xl/workbook.xml";
  if (const auto rootRels = partOrFail("_rels/.rels")) {
    std::vector<Relationship> rels;
    if (ReadRelationships(*rootRels, rels))
      if (const auto* office = FindByType(rels, "/officeDocument")) workbookName = ResolveTarget("", office->target);
  }
  error.clear();  // a damaged package index still leaves the usual workbook name to try
  const auto workbook = partOrFail(workbookName);
  if (!workbook) return Failure(error.empty() ? "The file is not a workbook (.xlsx)." : "The workbook is damaged: " + error + ".");

  bool damaged = false;
  const auto sheetId = SheetRelationshipId(*workbook, sheetName, damaged);
  if (!sheetId) {
    return Failure(damaged ? "The workbook is damaged: its sheet list cannot be read."
                           : "The workbook has no sheet named \"" + sheetName + "\".");
  }
  std::vector<Relationship> workbookRels;
  const auto relsPart = partOrFail(RelationshipsPartOf(workbookName));
  if (!relsPart || !ReadRelationships(*relsPart, workbookRels))
    return Failure("The workbook is damaged: its relationships cannot be read.");

  std::string sheetPart;
  for (const auto& r : workbookRels)
    if (r.id == *sheetId) sheetPart = ResolveTarget(FolderOf(workbookName), r.target);
  if (sheetPart.empty()) return Failure("The workbook is damaged: the sheet \"" + sheetName + "\" has no part.");

  std::vector<std::string> sharedStrings;
  if (const auto* strings = FindByType(workbookRels, "/sharedStrings")) {
    const auto part = partOrFail(ResolveTarget(FolderOf(workbookName), strings->target));
    if (!error.empty()) return Failure("The workbook is damaged: " + error + ".");
    if (part && !ReadSharedStrings(*part, sharedStrings))
      return Failure("The workbook is damaged: its shared strings cannot be read.");
  }

  const auto sheetData = partOrFail(sheetPart);
  if (!sheetData) {
    return Failure("The workbook is damaged: " +
                   (error.empty() ? "the sheet \"" + sheetName + "\" is missing" : error) + ".");
  }
  Worksheet sheet(maxColumn);
  if (!ReadSheet(*sheetData, sharedStrings, sheet, maxColumn))
    return Failure("The workbook is damaged: the sheet \"" + sheetName + "\" cannot be read.");
  return {std::move(sheet), {}};
}

WorksheetReadResult ReadWorksheet(const std::string& path, const std::string& sheetName, int maxColumn) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure("The workbook cannot be opened: " + path);
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
  if (size > kMaxPackageBytes) return Failure("The workbook is too large to import: " + path);
  in.seekg(0);
  std::string bytes(size, '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return Failure("The workbook cannot be read: " + path);
  return ReadWorksheetFromBytes(bytes, sheetName, maxColumn);
}

}  // namespace kovra
