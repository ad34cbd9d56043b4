// The .xlsx package is a zip file of XML parts. The reader follows the
// package's relationships to the workbook, finds the sheet by name, resolves
// the sheet's part through the workbook's relationships and reads its cells,
// taking string cells from the shared-string table.
#include "app/project/xlsxworksheet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "app/project/xmlmarkupcheck.h"

namespace kovra {

namespace {

// Largest package the reader takes; a real case-history workbook is far smaller.
constexpr std::uint64_t kMaxPackageBytes = 256u << 20;
// How much XML is read between two progress calls.
constexpr qint64 kProgressStepBytes = 1 << 20;
// How many XML tokens are read between two questions whether to stop: the
// markup limits keep each token short, so a stop is taken within milliseconds.
constexpr unsigned kTokensPerStopCheck = 256;
// How much of a part's text the XML reader is given at a time: it decodes all
// it holds in one go, which for a whole part of 64 MB takes seconds.
constexpr qsizetype kXmlFeedBytes = 1 << 20;
// Deflate writes what it cannot compress as stored blocks, a few bytes over
// their size. More compressed data than that for a part within the limit is
// data that inflates to next to nothing, which the unzip reads through in one
// call, with no chance to stop it in between.
constexpr std::uint64_t kMaxCompressedPartBytes = kMaxWorkbookPartBytes + (kMaxWorkbookPartBytes >> 6);
// How much of the package is read between two questions whether to stop.
constexpr std::uint64_t kPackageBytesPerStopCheck = 1 << 20;
// How much of a part in another encoding than UTF-8 is decoded at a time.
constexpr qsizetype kDecodeStepBytes = 1 << 20;

const char* const kNotAWorkbook = "The file is not a workbook (.xlsx).";
const char* const kOutOfMemory =
    "The workbook is too large to import: there is not enough memory to read it.";
// The ends of the relationship types the reader follows (the transitional and
// the strict namespaces share them).
constexpr std::string_view kOfficeDocumentType = "/officeDocument";
constexpr std::string_view kWorksheetType = "/worksheet";
constexpr std::string_view kSharedStringsType = "/sharedStrings";

// The caller's stop, asked until it says yes once.
class StopCheck {
public:
  explicit StopCheck(const WorksheetStop& stop) : stop_(stop) {}
  bool Now() {
    if (!stopped_ && stop_ && stop_()) stopped_ = true;
    return stopped_;
  }
  bool Stopped() const { return stopped_; }

private:
  const WorksheetStop& stop_;
  bool stopped_ = false;
};

// ---- the zip package, read from memory through minizip's I/O hooks ----------

// Whether the package may be read on for `count` more bytes: the stop is
// asked every megabyte. Compressed data that inflates to nothing is read
// through in one call of the unzip, and a look-up of a part walks the list
// of parts, with no other chance to stop in between. A read the stop ends
// reads nothing more, so that the part being read looks damaged.
bool ReadMayGoOn(StopCheck& stop, std::uint64_t& unchecked, std::uint64_t count) {
  unchecked += count;
  if (unchecked < kPackageBytesPerStopCheck) return !stop.Stopped();
  unchecked = 0;
  return !stop.Now();
}

struct MemoryStream {
  const std::string* bytes = nullptr;
  StopCheck* stop = nullptr;
  std::uint64_t position = 0;
  std::uint64_t unchecked = 0;  // bytes read since the stop was last asked
};

voidpf OpenMemory(voidpf opaque, const void*, int mode) {
  if (mode & ZLIB_FILEFUNC_MODE_WRITE) return nullptr;
  return new (std::nothrow) MemoryStream(*static_cast<const MemoryStream*>(opaque));
}

uLong ReadMemory(voidpf, voidpf handle, void* buffer, uLong size) {
  auto* stream = static_cast<MemoryStream*>(handle);
  if (!ReadMayGoOn(*stream->stop, stream->unchecked, size)) return 0;
  const std::uint64_t available =
      stream->bytes->size() - std::min<std::uint64_t>(stream->position, stream->bytes->size());
  const uLong count = static_cast<uLong>(std::min<std::uint64_t>(size, available));
  if (count > 0) std::memcpy(buffer, stream->bytes->data() + stream->position, count);
  stream->position += count;
  return count;
}

// The package is only ever read (also from its file).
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

// Errors show in what a read returns (also from a file).
int ErrorMemory(voidpf, voidpf) {
  return 0;
}

// ---- the zip package, read from its file through minizip's I/O hooks ---------

// Walking the package's list of parts reads each entry with a seek and a read
// of a few dozen bytes; a block of the file kept at hand answers most of them
// without asking the system.
constexpr std::size_t kFileBlockBytes = 64 * 1024;

struct FileStream {
  int fd = -1;
  StopCheck* stop = nullptr;
  std::uint64_t size = 0;
  std::uint64_t position = 0;
  std::uint64_t unchecked = 0;  // bytes read since the stop was last asked
  std::uint64_t blockBegin = 0;
  std::vector<char> block;  // the file's bytes from blockBegin on
};

voidpf OpenFile(voidpf opaque, const void* path, int mode) {
  if (mode & ZLIB_FILEFUNC_MODE_WRITE) return nullptr;
  const int fd = ::open(static_cast<const char*>(path), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status {};
  auto* stream =
      ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? new (std::nothrow) FileStream : nullptr;
  if (!stream) {
    ::close(fd);
    return nullptr;
  }
  stream->fd = fd;
  stream->stop = static_cast<StopCheck*>(opaque);
  stream->size = static_cast<std::uint64_t>(status.st_size);
  return stream;
}

// Fills the block with the bytes at the stream's position; false at the
// file's end or on a read error.
bool FillBlock(FileStream& stream) {
  stream.block.resize(kFileBlockBytes);
  ssize_t n = 0;
  do {
    n = ::pread(stream.fd, stream.block.data(), kFileBlockBytes, static_cast<off_t>(stream.position));
  } while (n < 0 && errno == EINTR);
  stream.block.resize(static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  stream.blockBegin = stream.position;
  return n > 0;
}

uLong ReadFile(voidpf, voidpf handle, void* buffer, uLong size) {
  auto& stream = *static_cast<FileStream*>(handle);
  if (!ReadMayGoOn(*stream.stop, stream.unchecked, size)) return 0;
  uLong done = 0;
  while (done < size) {
    const bool inBlock =
        stream.position >= stream.blockBegin && stream.position - stream.blockBegin < stream.block.size();
    if (!inBlock && !FillBlock(stream)) break;
    const std::size_t offset = static_cast<std::size_t>(stream.position - stream.blockBegin);
    const std::size_t count = std::min<std::size_t>(size - done, stream.block.size() - offset);
    std::memcpy(static_cast<char*>(buffer) + done, stream.block.data() + offset, count);
    done += static_cast<uLong>(count);
    stream.position += count;
  }
  return done;
}

ZPOS64_T TellFile(voidpf, voidpf handle) {
  return static_cast<FileStream*>(handle)->position;
}

long SeekFile(voidpf, voidpf handle, ZPOS64_T offset, int origin) {
  auto& stream = *static_cast<FileStream*>(handle);
  std::uint64_t base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = stream.position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) base = stream.size;
  if (offset > stream.size || base > stream.size - offset) return -1;
  stream.position = base + offset;
  return 0;
}

int CloseFile(voidpf, voidpf handle) {
  auto* stream = static_cast<FileStream*>(handle);
  ::close(stream->fd);
  delete stream;
  return 0;
}

// ---- the text of a part ------------------------------------------------------

// The encoding named by the XML declaration at the start of a part, read in
// the encoding its first bytes show; empty when it names none.
QByteArray DeclaredEncoding(const QByteArray& part, QStringConverter::Encoding shown) {
  static const QRegularExpression declaration(
      R"(^<\?xml\s[^?]*?\sencoding\s*=\s*(["'])([A-Za-z][A-Za-z0-9._-]*)\1)");
  QStringDecoder decoder(shown);
  const QString head = decoder(QByteArrayView(part).first(std::min<qsizetype>(part.size(), 1024)));
  return declaration.match(head).captured(2).toLatin1();
}

// Whether the two encodings are one, apart from byte order: a declared
// "UTF-16" does not overrule the byte order the part shows.
bool SameEncodingFamily(QStringConverter::Encoding a, QStringConverter::Encoding b) {
  using E = QStringConverter::Encoding;
  const auto family = [](E e) {
    if (e == E::Utf16 || e == E::Utf16LE || e == E::Utf16BE) return E::Utf16;
    if (e == E::Utf32 || e == E::Utf32LE || e == E::Utf32BE) return E::Utf32;
    return e;
  };
  return family(a) == family(b);
}

// Whether UTF-8 text holds a document type declaration. The XML reader takes
// one anywhere in a part, inside elements too, so the whole text is searched.
bool HoldsDocumentType(const QByteArray& utf8) {
  constexpr std::string_view kKeyword = "<!doctype";
  const auto sameLetter = [](char c, char lower) {
    return (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == lower;
  };
  const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  for (auto at = text.find("<!"); at != std::string_view::npos; at = text.find("<!", at + 2)) {
    const std::string_view next = text.substr(at, kKeyword.size());
    if (std::equal(next.begin(), next.end(), kKeyword.begin(), kKeyword.end(), sameLetter)) return true;
  }
  return false;
}

// A part's text as UTF-8, or why there is none.
struct PartText {
  std::optional<QByteArray> utf8;
  bool tooLarge = false;  // decoded, it passes the part limit
};

// `part` decoded from `encoding` into UTF-8 a piece at a time, with a
// question whether to stop between pieces: a single-byte encoding can triple
// a part in UTF-8, and some decoders take a second for a whole part. No
// text for an encoding that cannot be decoded or bytes it does not hold.
PartText DecodedText(const QByteArray& part, const QByteArray& encoding, StopCheck& stop) {
  QStringDecoder decoder(encoding.constData());
  if (!decoder.isValid()) return {};
  QByteArray utf8;
  // Growing it by copying would hold the read for a tenth of a second at a time.
  utf8.reserve(std::min<qsizetype>(3 * part.size(), kMaxWorkbookPartBytes + 3 * kDecodeStepBytes));
  // A high surrogate whose low one comes with the next piece.
  QString carried;
  for (qsizetype at = 0; at < part.size(); at += kDecodeStepBytes) {
    if (stop.Now()) return {};
    QString piece = decoder(QByteArrayView(part).sliced(at, std::min(kDecodeStepBytes, part.size() - at)));
    if (decoder.hasError()) return {};
    piece.prepend(carried);
    carried.clear();
    if (!piece.isEmpty() && piece.back().isHighSurrogate()) {
      carried = piece.back();
      piece.chop(1);
    }
    utf8 += piece.toUtf8();
    if (static_cast<std::uint64_t>(utf8.size()) > kMaxWorkbookPartBytes) return {std::nullopt, true};
  }
  utf8 += carried.toUtf8();
  return {std::move(utf8)};
}

// The XML text of a part, as UTF-8: decoded from the encoding its byte order
// mark or first character shows, or from the one its XML declaration names.
// No text for an encoding that cannot be decoded, for a part holding a
// document type declaration (its entities would expand to text no limit
// sees), and for markup past the limits, which would hold the XML reader
// within a single token for seconds or minutes, or grow it by gigabytes.
PartText XmlText(QByteArray part, StopCheck& stop) {
  using Converter = QStringConverter;
  const auto shown = Converter::encodingForData(part, u'<').value_or(Converter::Utf8);
  QByteArray encoding = Converter::nameForEncoding(shown);
  const QByteArray declared = DeclaredEncoding(part, shown);
  const auto named = Converter::encodingForName(declared.constData());
  if (!declared.isEmpty() && !(named && SameEncodingFamily(*named, shown))) encoding = declared;
  if (Converter::encodingForName(encoding.constData()) != Converter::Utf8) {
    PartText decoded = DecodedText(part, encoding, stop);
    if (!decoded.utf8) return decoded;
    part = std::move(*decoded.utf8);
  }
  if (HoldsDocumentType(part)) return {};
  constexpr XmlMarkupLimits kLimits{kMaxElementAttributes, kMaxNamespacesInForce, kMaxXmlTokenBytes,
                                    kMaxElementDepth};
  if (!XmlMarkupWithinLimits(std::string_view(part.constData(), static_cast<std::size_t>(part.size())),
                             kLimits, [&stop] { return stop.Now(); }))
    return {};
  return {std::move(part)};
}

// The XML reader of one part's text as XmlText made it, given to the reader
// a piece at a time. A stop makes the next token an error, so that every loop
// over a part's tokens ends with it.
class PartXml {
public:
  PartXml(const QByteArray& utf8, StopCheck& stop) : utf8_(utf8), stop_(stop) {
    // Text given as a string fixes the reader's decoding, so an encoding
    // declared in the part cannot make it read other characters than the ones checked.
    xml_.addData(QString());
    Feed();
  }

  QXmlStreamReader::TokenType ReadNext() {
    if (++nTokens_ % kTokensPerStopCheck == 0 && stop_.Now()) xml_.raiseError(QStringLiteral("stopped"));
    auto token = xml_.readNext();
    // The reader says where its text ends too early and goes on once given more.
    while (token == QXmlStreamReader::Invalid &&
           xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError && fed_ < utf8_.size()) {
      if (stop_.Now()) {
        xml_.raiseError(QStringLiteral("stopped"));
        break;
      }
      Feed();
      token = xml_.readNext();
    }
    return token;
  }
  // Reads on past the end of the element just started.
  void SkipElement() {
    for (int depth = 1; depth > 0 && !AtEnd();) {
      const auto token = ReadNext();
      if (token == QXmlStreamReader::StartElement) ++depth;
      if (token == QXmlStreamReader::EndElement) --depth;
    }
  }
  bool AtEnd() const { return xml_.atEnd(); }
  bool HasError() const { return xml_.hasError(); }
  QStringView Name() const { return xml_.name(); }
  QStringView Text() const { return xml_.text(); }
  qint64 Offset() const { return xml_.characterOffset(); }
  // The value of the start tag's attribute `localName`; empty when it has none.
  std::string Attribute(const char* localName) const {
    // Held const, the reader's list is shared, not copied attribute by attribute.
    const QXmlStreamAttributes attributes = xml_.attributes();
    for (const QXmlStreamAttribute& attribute : attributes)
      if (attribute.name() == QLatin1String(localName)) return attribute.value().toString().toStdString();
    return {};
  }

private:
  void Feed() {
    const qsizetype size = std::min(kXmlFeedBytes, utf8_.size() - fed_);
    xml_.addData(utf8_.sliced(fed_, size));
    fed_ += size;
  }

  QXmlStreamReader xml_;
  const QByteArray& utf8_;
  qsizetype fed_ = 0;
  StopCheck& stop_;
  unsigned nTokens_ = 0;
};

// minizip's functions over one kind of stream that is only read: writes and errors
// are never asked of a package.
zlib_filefunc64_def ReadOnlyStream(open64_file_func open, read_file_func read, tell64_file_func tell,
                                   seek64_file_func seek, close_file_func close, voidpf opaque) {
  zlib_filefunc64_def io{};
  io.zopen64_file = open;
  io.zread_file = read;
  io.zwrite_file = WriteMemory;
  io.ztell64_file = tell;
  io.zseek64_file = seek;
  io.zclose_file = close;
  io.zerror_file = ErrorMemory;
  io.opaque = opaque;
  return io;
}

// A workbook file, read as the parts are needed: its media can make it far
// larger than the parts the reader takes.
struct PackageFile {
  std::string path;
};

class ZipPackage {
public:
  ZipPackage(const PackageFile& file, StopCheck& stop) : stop_(stop) {
    zlib_filefunc64_def io = ReadOnlyStream(OpenFile, ReadFile, TellFile, SeekFile, CloseFile, &stop);
    zip_ = unzOpen2_64(file.path.c_str(), &io);
  }
  ZipPackage(const std::string& bytes, StopCheck& stop) : stop_(stop) {
    const MemoryStream memory{&bytes, &stop};
    zlib_filefunc64_def io = ReadOnlyStream(OpenMemory, ReadMemory, TellMemory, SeekMemory, CloseMemory,
                                            const_cast<MemoryStream*>(&memory));
    zip_ = unzOpen2_64("workbook", &io);
  }
  ~ZipPackage() {
    if (zip_) unzClose(zip_);
  }
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  bool IsOpen() const { return zip_ != nullptr; }

  // The parts the package lists, counted to one past `most` at the furthest.
  // Each look-up of a part walks the list, which millions of empty parts make
  // seconds long.
  std::uint64_t CountParts(std::uint64_t most) {
    std::uint64_t n = 0;
    for (int walked = unzGoToFirstFile(zip_); walked == UNZ_OK && n <= most; walked = unzGoToNextFile(zip_))
      ++n;
    // A walk past the last part leaves no part current, and minizip then
    // finds none: a package of 65,535 parts or more says no count of its own.
    unzGoToFirstFile(zip_);
    return n;
  }

  // The part's XML text as UTF-8 (see XmlText); nullopt when the package has
  // no such part. A damaged part, or one larger than the reader takes, sets
  // `error` to the message.
  std::optional<QByteArray> Part(const std::string& name, std::string& error) {
    // Part names of a package compare without regard to case.
    if (unzLocateFile(zip_, name.c_str(), 2) != UNZ_OK) return std::nullopt;
    const std::string tooLarge = "The workbook is too large to import: the part " + name +
                                 " holds more than " + std::to_string(kMaxWorkbookPartBytes >> 20) + " MB.";
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
        (info.uncompressed_size > kMaxWorkbookPartBytes || info.compressed_size > kMaxCompressedPartBytes)) {
      error = tooLarge;
      return std::nullopt;
    }
    if (unzOpenCurrentFile(zip_) != UNZ_OK) {
      error = "The workbook is damaged: the part " + name + " cannot be read.";
      return std::nullopt;
    }
    // The size the package states may lie: the bytes read are what count.
    // Room for the stated size at once spares copying the part as it grows,
    // a pause of a tenth of a second a time for a large part.
    QByteArray data;
    data.reserve(static_cast<qsizetype>(info.uncompressed_size));
    char buffer[65536];
    int count = 0;
    while ((count = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0) {
      if (stop_.Now()) break;
      if (static_cast<std::uint64_t>(data.size()) + count > kMaxWorkbookPartBytes) {
        unzCloseCurrentFile(zip_);
        error = tooLarge;
        return std::nullopt;
      }
      data.append(buffer, count);
    }
    const int closed = unzCloseCurrentFile(zip_);
    PartText text;
    if (count == 0 && closed == UNZ_OK) text = XmlText(std::move(data), stop_);
    if (text.tooLarge)
      error = tooLarge;
    else if (!text.utf8)
      error = "The workbook is damaged: the part " + name + " is damaged.";
    return std::move(text.utf8);
  }

private:
  unzFile zip_ = nullptr;
  StopCheck& stop_;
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

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

enum class RelationshipsRead { kRead, kDamaged, kTooMany };

// Reads a relationships part, keeping only the relationships whose type ends
// in one of `keptTypes`: the reader follows no others. A part that lists more
// relationships than any workbook needs is not read on.
RelationshipsRead ReadRelationships(const QByteArray& data, StopCheck& stop,
                                    std::initializer_list<std::string_view> keptTypes,
                                    std::vector<Relationship>& out) {
  PartXml xml(data, stop);
  std::size_t nListed = 0;
  while (!xml.AtEnd()) {
    if (xml.ReadNext() != QXmlStreamReader::StartElement || xml.Name() != QLatin1String("Relationship"))
      continue;
    if (++nListed > kMaxRelationships) return RelationshipsRead::kTooMany;
    std::string type = xml.Attribute("Type");
    if (std::any_of(keptTypes.begin(), keptTypes.end(),
                    [&](std::string_view kept) { return EndsWith(type, kept); }))
      out.push_back({xml.Attribute("Id"), std::move(type), xml.Attribute("Target")});
  }
  return xml.HasError() ? RelationshipsRead::kDamaged : RelationshipsRead::kRead;
}

const Relationship* FindByType(const std::vector<Relationship>& relationships, std::string_view typeSuffix) {
  for (const auto& r : relationships)
    if (EndsWith(r.type, typeSuffix)) return &r;
  return nullptr;
}

// Appends the text of the element just started, its child elements' text
// included, to `out` as UTF-8, a piece at a time, and stops with false as
// soon as `out` would pass `limit` bytes: text is bounded while it is read.
bool AppendElementText(PartXml& xml, std::string& out, std::uint64_t limit) {
  for (int depth = 1; depth > 0 && !xml.AtEnd();) {
    const auto token = xml.ReadNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    } else if (token == QXmlStreamReader::Characters || token == QXmlStreamReader::EntityReference) {
      const std::uint64_t room = limit - std::min<std::uint64_t>(out.size(), limit);
      // A piece has at least as many UTF-8 bytes as UTF-16 units.
      if (static_cast<std::uint64_t>(xml.Text().size()) > room) return false;
      const QByteArray piece = xml.Text().toUtf8();
      if (static_cast<std::uint64_t>(piece.size()) > room) return false;
      out.append(piece.constData(), static_cast<std::size_t>(piece.size()));
    }
  }
  return true;
}

// Appends the text of a string item (<si> or <is>) to `text`: its <t>
// elements, rich-text runs included, phonetic runs (<rPh>) left out. False
// when `text` would pass `limit` bytes.
bool ReadStringItem(PartXml& xml, std::string& text, std::uint64_t limit) {
  const QString itemName = xml.Name().toString();
  int phoneticDepth = 0;
  while (!xml.AtEnd()) {
    const auto token = xml.ReadNext();
    if (token == QXmlStreamReader::StartElement) {
      if (xml.Name() == QLatin1String("rPh")) {
        ++phoneticDepth;
      } else if (xml.Name() == QLatin1String("t") && phoneticDepth == 0) {
        if (!AppendElementText(xml, text, limit)) return false;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (xml.Name() == QLatin1String("rPh")) --phoneticDepth;
      if (xml.Name() == itemName) break;
    }
  }
  return true;
}

std::optional<int> ParseWhole(const std::string& text, int lowest, int highest) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
    return std::nullopt;
  return value;
}

// A row number written as digits only; a number too large for 64 bits reads as
// the largest one, so that it counts as past the last row. nullopt for anything else.
std::optional<std::uint64_t> ParseRowDigits(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) return std::numeric_limits<std::uint64_t>::max();
  if (ec != std::errc() || value == 0) return std::nullopt;
  return value;
}

struct CellReference {
  int column = 0;
  std::uint64_t row = 0;
};

// "AR3": one to three column letters, then the row number.
std::optional<CellReference> ParseCellReference(const std::string& reference) {
  const auto letters = reference.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int column = CellReferenceColumn(reference);
  if (letters == std::string::npos) return std::nullopt;
  const auto row = ParseRowDigits(std::string_view(reference).substr(letters));
  if (column < 1 || !row) return std::nullopt;
  return CellReference{column, *row};
}

// Calls the progress now and then while a part's XML is read.
class ProgressPacer {
public:
  explicit ProgressPacer(const WorksheetProgress& progress) : progress_(progress) {}
  void At(qint64 offset, int row) {
    if (!progress_ || offset < next_) return;
    next_ = offset + kProgressStepBytes;
    progress_(row);
  }

private:
  const WorksheetProgress& progress_;
  qint64 next_ = kProgressStepBytes;
};

// Finds the r:id of the sheet named `sheetName` in the workbook part.
std::optional<std::string> SheetRelationshipId(const QByteArray& workbook, const std::string& sheetName,
                                               StopCheck& stop, bool& damaged) {
  PartXml xml(workbook, stop);
  while (!xml.AtEnd()) {
    if (xml.ReadNext() == QXmlStreamReader::StartElement && xml.Name() == QLatin1String("sheet") &&
        xml.Attribute("name") == sheetName)
      return xml.Attribute("id");
  }
  damaged = xml.HasError();
  return std::nullopt;
}

WorksheetReadResult Failure(const std::string& why) {
  return {std::nullopt, why};
}

}  // namespace

// ---- the sheet ----------------------------------------------------------------

// Fills a worksheet from the shared-string part and the sheet part, keeping
// the running totals that bound it. Each step returns the message that
// refuses the workbook, or an empty text.
class WorksheetReader {
public:
  WorksheetReader(const std::string& sheetName, int maxColumn, const WorksheetProgress& progress,
                  StopCheck& stop)
      : sheetName_(sheetName), progress_(progress), stop_(stop), sheet_(maxColumn) {}

  std::string ReadSharedStrings(const QByteArray& data);
  std::string ReadSheet(const QByteArray& data);
  Worksheet Finish();

private:
  std::string ReadCell(PartXml& xml, int row, int column);
  std::string Admit(std::size_t textBytes);
  std::string TooMuchCellText() const;
  std::uint32_t AddText(std::string_view text);

  std::string Damaged() const {
    return "The workbook is damaged: the sheet \"" + sheetName_ + "\" cannot be read.";
  }

  const std::string& sheetName_;
  const WorksheetProgress& progress_;
  StopCheck& stop_;
  Worksheet sheet_;
  std::size_t nSharedStrings_ = 0;
  std::uint64_t cellTextBytes_ = 0;
};

std::uint32_t WorksheetReader::AddText(std::string_view text) {
  const std::size_t begin = sheet_.textBytes_.size();
  sheet_.textBytes_.append(text);
  sheet_.texts_.push_back({begin, text.size()});
  return static_cast<std::uint32_t>(sheet_.texts_.size() - 1);
}

std::string WorksheetReader::ReadSharedStrings(const QByteArray& data) {
  PartXml xml(data, stop_);
  ProgressPacer pacer(progress_);
  // The shared strings come first in the sheet's text, so its size is the
  // table's text so far, and each item is read straight into it.
  std::string& table = sheet_.textBytes_;
  while (!xml.AtEnd()) {
    if (xml.ReadNext() != QXmlStreamReader::StartElement || xml.Name() != QLatin1String("si")) continue;
    pacer.At(xml.Offset(), 0);
    if (nSharedStrings_ == kMaxSharedStrings)
      return "The workbook is too large to import: it holds more than " + std::to_string(kMaxSharedStrings) +
             " shared strings.";
    const std::size_t begin = table.size();
    if (!ReadStringItem(xml, table, kMaxSharedStringTextBytes))
      return "The workbook is too large to import: its shared strings hold more than " +
             std::to_string(kMaxSharedStringTextBytes >> 20) + " MB of text.";
    sheet_.texts_.push_back({begin, table.size() - begin});
    ++nSharedStrings_;
  }
  return xml.HasError() ? "The workbook is damaged: its shared strings cannot be read." : std::string();
}

std::string WorksheetReader::TooMuchCellText() const {
  return "The workbook is too large to import: the cells of the sheet \"" + sheetName_ +
         "\" hold more than " + std::to_string(kMaxSheetTextBytes >> 20) + " MB of text.";
}

// Counts one more kept cell holding `textBytes` of text, unless that passes a limit.
std::string WorksheetReader::Admit(std::size_t textBytes) {
  if (sheet_.cells_.size() == kMaxSheetCells)
    return "The workbook is too large to import: the sheet \"" + sheetName_ + "\" holds more than " +
           std::to_string(kMaxSheetCells) + " cells.";
  if (textBytes > kMaxSheetTextBytes - cellTextBytes_) return TooMuchCellText();
  cellTextBytes_ += textBytes;
  return {};
}

// One <c> element: its type attribute, value and inline string. A shared
// string stays in the table; the cell keeps its index.
std::string WorksheetReader::ReadCell(PartXml& xml, int row, int column) {
  const std::string type = xml.Attribute("t");
  // No text of a cell can be longer than what the sheet's text may still grow by.
  const std::uint64_t textLimit = kMaxSheetTextBytes - cellTextBytes_;
  std::string value;
  std::optional<std::string> inlineText;
  while (!xml.AtEnd()) {
    const auto token = xml.ReadNext();
    if (token == QXmlStreamReader::StartElement) {
      bool withinLimit = true;
      if (xml.Name() == QLatin1String("v")) {
        value.clear();
        withinLimit = AppendElementText(xml, value, textLimit);
      } else if (xml.Name() == QLatin1String("is")) {
        inlineText.emplace();
        withinLimit = ReadStringItem(xml, *inlineText, textLimit);
      } else {
        xml.SkipElement();
      }
      if (!withinLimit) return TooMuchCellText();
    } else if (token == QXmlStreamReader::EndElement && xml.Name() == QLatin1String("c")) {
      break;
    }
  }
  if (xml.HasError()) return Damaged();

  using Kind = SheetCell::Kind;
  Kind kind = Kind::kEmpty;
  double number = 0;
  std::optional<std::uint32_t> shared;
  std::string ownText;
  if (type == "inlineStr") {
    if (inlineText) {
      kind = Kind::kText;
      ownText = std::move(*inlineText);
    }
  } else if (value.empty()) {
    // no value: an empty (perhaps only formatted) cell
  } else if (type == "s") {
    const auto index = ParseWhole(value, 0, std::numeric_limits<int>::max());
    if (!index || static_cast<std::size_t>(*index) >= nSharedStrings_) return Damaged();
    kind = Kind::kText;
    shared = static_cast<std::uint32_t>(*index);
  } else if (type == "str" || type == "d" || type == "e") {
    kind = type == "e" ? Kind::kError : Kind::kText;
    ownText = std::move(value);
  } else if (type == "b") {
    kind = Kind::kNumber;
    number = value == "1" ? 1.0 : 0.0;
  } else {
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    kind = ec == std::errc() && end == value.data() + value.size() && std::isfinite(number) ? Kind::kNumber
                                                                                            : Kind::kError;
    if (kind == Kind::kError) {
      number = 0;
      ownText = "#NUM!";
    }
  }
  if (kind == Kind::kEmpty || column > sheet_.maxColumn_) return {};

  const std::size_t textBytes = shared ? sheet_.texts_[*shared].size : ownText.size();
  if (std::string refusal = Admit(textBytes); !refusal.empty()) return refusal;
  const std::uint32_t text = shared ? *shared : kind == Kind::kNumber ? 0 : AddText(ownText);
  sheet_.cells_.push_back({row, static_cast<std::int16_t>(column), kind, text, number});
  return {};
}

std::string WorksheetReader::ReadSheet(const QByteArray& data) {
  const std::string rowsPastLast = "The workbook is damaged: the sheet \"" + sheetName_ +
                                   "\" has rows past row " + std::to_string(kMaxSheetRow) + ".";
  PartXml xml(data, stop_);
  ProgressPacer pacer(progress_);
  int row = 0;
  int column = 0;
  while (!xml.AtEnd()) {
    if (xml.ReadNext() != QXmlStreamReader::StartElement) continue;
    pacer.At(xml.Offset(), row);
    if (xml.Name() == QLatin1String("row")) {
      const std::string r = xml.Attribute("r");
      // A row without its number follows the one before.
      const auto number = r.empty() ? std::optional<std::uint64_t>(row + 1) : ParseRowDigits(r);
      if (!number) return Damaged();
      if (*number > static_cast<std::uint64_t>(kMaxSheetRow)) return rowsPastLast;
      row = static_cast<int>(*number);
      column = 0;
    } else if (xml.Name() == QLatin1String("c")) {
      if (row == 0) return Damaged();  // a cell outside any row
      const std::string reference = xml.Attribute("r");
      if (reference.empty()) {
        ++column;
      } else {
        const auto cell = ParseCellReference(reference);
        if (!cell) return Damaged();
        if (cell->row != static_cast<std::uint64_t>(row)) {
          return "The workbook is damaged: the cell " + (reference.size() <= 16 ? reference : "reference") +
                 " of the sheet \"" + sheetName_ + "\" is not in its row " + std::to_string(row) + ".";
        }
        column = cell->column;
      }
      if (column < 1 || column > kMaxSheetColumn) return Damaged();
      if (std::string refusal = ReadCell(xml, row, column); !refusal.empty()) return refusal;
    }
  }
  return xml.HasError() ? Damaged() : std::string();
}

Worksheet WorksheetReader::Finish() {
  auto& cells = sheet_.cells_;
  const auto before = [](const Worksheet::StoredCell& a, const Worksheet::StoredCell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  };
  // Spreadsheet programs write rows and cells in order; a sheet that does not
  // is sorted, and of two cells at one place the later one counts.
  if (!std::is_sorted(cells.begin(), cells.end(), before))
    std::stable_sort(cells.begin(), cells.end(), before);
  std::size_t nKept = 0;
  for (const auto& cell : cells) {
    if (nKept > 0 && !before(cells[nKept - 1], cell))
      cells[nKept - 1] = cell;
    else
      cells[nKept++] = cell;
  }
  cells.resize(nKept);
  cells.shrink_to_fit();
  return std::move(sheet_);
}

// ---- the worksheet --------------------------------------------------------------

std::vector<Worksheet::StoredCell>::const_iterator Worksheet::FirstOfRow(int row) const {
  return std::lower_bound(cells_.begin(), cells_.end(), row,
                          [](const StoredCell& cell, int r) { return cell.row < r; });
}

SheetCell Worksheet::Cell(int row, int column) const {
  auto found = FirstOfRow(row);
  for (; found != cells_.end() && found->row == row; ++found) {
    if (found->column < column) continue;
    if (found->column > column) break;
    SheetCell cell{found->kind, found->number, {}};
    if (found->kind == SheetCell::Kind::kText || found->kind == SheetCell::Kind::kError)
      cell.text = std::string_view(textBytes_).substr(texts_[found->text].begin, texts_[found->text].size);
    return cell;
  }
  return {};
}

bool Worksheet::RowHasData(int row) const {
  const auto found = FirstOfRow(row);
  return found != cells_.end() && found->row == row;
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

namespace {

WorksheetReadResult ReadPackage(ZipPackage& package, const std::string& sheetName, int maxColumn,
                                const WorksheetProgress& progress, StopCheck& stop) {
  if (!package.IsOpen()) return Failure(kNotAWorkbook);
  if (package.CountParts(kMaxPackageParts) > kMaxPackageParts) {
    return Failure("The workbook is too large to import: it holds more than " +
                   std::to_string(kMaxPackageParts) + " parts.");
  }
  if (stop.Stopped()) return {};
  std::string error;
  const auto partOrFail = [&](const std::string& name) { return package.Part(name, error); };

  std::string workbookName = "xl/workbook.xml";
  if (const auto rootRels = partOrFail("_rels/.rels")) {
    std::vector<Relationship> rels;
    if (ReadRelationships(*rootRels, stop, {kOfficeDocumentType}, rels) == RelationshipsRead::kRead)
      if (const auto* office = FindByType(rels, kOfficeDocumentType))
        workbookName = ResolveTarget("", office->target);
  }
  error.clear();  // a damaged package index still leaves the usual workbook name to try
  const auto workbook = partOrFail(workbookName);
  if (!workbook) return Failure(error.empty() ? kNotAWorkbook : error);

  bool damaged = false;
  const auto sheetId = SheetRelationshipId(*workbook, sheetName, stop, damaged);
  if (!sheetId) {
    return Failure(damaged ? "The workbook is damaged: its sheet list cannot be read."
                           : "The workbook has no sheet named \"" + sheetName + "\".");
  }
  std::vector<Relationship> workbookRels;
  const std::string relsName = RelationshipsPartOf(workbookName);
  const auto relsPart = partOrFail(relsName);
  const auto relsRead =
      relsPart ? ReadRelationships(*relsPart, stop, {kWorksheetType, kSharedStringsType}, workbookRels)
               : RelationshipsRead::kDamaged;
  if (relsRead == RelationshipsRead::kTooMany) {
    return Failure("The workbook is too large to import: the part " + relsName + " lists more than " +
                   std::to_string(kMaxRelationships) + " relationships.");
  }
  if (relsRead != RelationshipsRead::kRead)
    return Failure("The workbook is damaged: its relationships cannot be read.");

  std::string sheetPart;
  for (const auto& r : workbookRels)
    if (r.id == *sheetId) sheetPart = ResolveTarget(FolderOf(workbookName), r.target);
  if (sheetPart.empty())
    return Failure("The workbook is damaged: the sheet \"" + sheetName + "\" has no part.");

  WorksheetReader reader(sheetName, maxColumn, progress, stop);
  if (const auto* strings = FindByType(workbookRels, kSharedStringsType)) {
    const auto part = partOrFail(ResolveTarget(FolderOf(workbookName), strings->target));
    if (!error.empty()) return Failure(error);
    if (part)
      if (std::string refusal = reader.ReadSharedStrings(*part); !refusal.empty()) return Failure(refusal);
  }

  const auto sheetData = partOrFail(sheetPart);
  if (!sheetData) {
    return Failure(error.empty() ? "The workbook is damaged: the sheet \"" + sheetName + "\" is missing."
                                 : error);
  }
  if (std::string refusal = reader.ReadSheet(*sheetData); !refusal.empty()) return Failure(refusal);
  return {reader.Finish(), {}};
}

}  // namespace

namespace {

// Reads the sheet from the package in `source` (its bytes or its file).
template <typename Source>
WorksheetReadResult ReadFrom(const Source& source, const std::string& sheetName, int maxColumn,
                             const WorksheetProgress& progress, const WorksheetStop& stop) {
  // The limits keep a read far below what a machine has; this is the last
  // guard, for a machine short of memory.
  try {
    StopCheck stopCheck(stop);
    ZipPackage package(source, stopCheck);
    WorksheetReadResult read = ReadPackage(package, sheetName, maxColumn, progress, stopCheck);
    // A stop breaks off the part being read, which then looks damaged.
    if (stopCheck.Stopped())
      return {std::nullopt, "The workbook was not read to its end: the read was stopped.", true};
    return read;
  } catch (const std::bad_alloc&) {
    return Failure(kOutOfMemory);
  } catch (const std::length_error&) {
    return Failure(kOutOfMemory);
  }
}

}  // namespace

WorksheetReadResult ReadWorksheetFromBytes(const std::string& bytes, const std::string& sheetName,
                                           int maxColumn, const WorksheetProgress& progress,
                                           const WorksheetStop& stop) {
  return ReadFrom(bytes, sheetName, maxColumn, progress, stop);
}

WorksheetReadResult ReadWorksheet(const std::string& path, const std::string& sheetName, int maxColumn,
                                  const WorksheetProgress& progress, const WorksheetStop& stop) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure("The workbook cannot be opened: " + path);
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
  if (size > kMaxPackageBytes) return Failure("The workbook is too large to import: " + path);
  in.close();
  return ReadFrom(PackageFile{path}, sheetName, maxColumn, progress, stop);
}

}  // namespace kovra
