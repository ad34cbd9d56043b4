// Workbook packages put together part by part in memory, for the reader's
// tests and its fuzz target: any XML, however hostile, in a real zip package.
#pragma once

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kovra::test {

namespace detail {

struct ZipBuffer {
  std::string bytes;
  std::size_t position = 0;
};

inline voidpf OpenZipBuffer(voidpf opaque, const void*, int) {
  return opaque;
}

inline uLong ReadZipBuffer(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* zip = static_cast<ZipBuffer*>(stream);
  const std::size_t count =
      std::min<std::size_t>(size, zip->bytes.size() - std::min(zip->position, zip->bytes.size()));
  std::memcpy(buffer, zip->bytes.data() + zip->position, count);
  zip->position += count;
  return static_cast<uLong>(count);
}

// minizip goes back to fill in a part's header after its data.
inline uLong WriteZipBuffer(voidpf, voidpf stream, const void* buffer, uLong size) {
  auto* zip = static_cast<ZipBuffer*>(stream);
  if (zip->bytes.size() < zip->position + size) zip->bytes.resize(zip->position + size);
  std::memcpy(zip->bytes.data() + zip->position, buffer, size);
  zip->position += size;
  return size;
}

inline ZPOS64_T TellZipBuffer(voidpf, voidpf stream) {
  return static_cast<ZipBuffer*>(stream)->position;
}

inline long SeekZipBuffer(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* zip = static_cast<ZipBuffer*>(stream);
  const std::size_t base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? zip->position
                           : origin == ZLIB_FILEFUNC_SEEK_END ? zip->bytes.size()
                                                              : 0;
  zip->position = base + offset;
  return 0;
}

inline int CloseZipBuffer(voidpf, voidpf) {
  return 0;
}

inline int ZipBufferError(voidpf, voidpf) {
  return 0;
}

// A zip file written into `buffer`.
inline zipFile OpenZip(ZipBuffer& buffer) {
  zlib_filefunc64_def io{};
  io.zopen64_file = OpenZipBuffer;
  io.zread_file = ReadZipBuffer;
  io.zwrite_file = WriteZipBuffer;
  io.ztell64_file = TellZipBuffer;
  io.zseek64_file = SeekZipBuffer;
  io.zclose_file = CloseZipBuffer;
  io.zerror_file = ZipBufferError;
  io.opaque = &buffer;
  return zipOpen2_64("package", APPEND_STATUS_CREATE, nullptr, &io);
}

// `bytes` deflated as a zip entry holds them, without a zlib header; empty when zlib fails.
inline std::string RawDeflated(const std::string& bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return done ? out : std::string();
}

}  // namespace detail

// A zip package of the given parts (name, bytes), each deflated unless
// `stored`; empty when minizip fails.
inline std::string ZipPackageBytes(const std::vector<std::pair<std::string, std::string>>& parts,
                                   bool stored = false) {
  detail::ZipBuffer buffer;
  zipFile zip = detail::OpenZip(buffer);
  if (!zip) return {};
  bool ok = true;
  for (const auto& [name, bytes] : parts) {
    zip_fileinfo info{};
    ok = ok &&
         zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                               stored ? 0 : Z_DEFLATED, stored ? 0 : Z_BEST_COMPRESSION,
                               bytes.size() > 0xFFFFFFFFu) == ZIP_OK &&
         zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
         zipCloseFileInZip(zip) == ZIP_OK;
  }
  ok = zipClose(zip, nullptr) == ZIP_OK && ok;
  return ok ? buffer.bytes : std::string();
}

using PackageParts = std::vector<std::pair<std::string, std::string>>;

// The same package with the compressed data of the part `paddedName` led by
// `paddingBytes` of empty deflate blocks: data that inflates to nothing, which
// an unzip reads through without a pause. Empty when minizip fails.
inline std::string ZipPackageBytesPadded(const PackageParts& parts, const std::string& paddedName,
                                         std::size_t paddingBytes) {
  detail::ZipBuffer buffer;
  zipFile zip = detail::OpenZip(buffer);
  if (!zip) return {};
  bool ok = true;
  for (const auto& [name, bytes] : parts) {
    std::string data;
    if (name == paddedName) {
      data.reserve(paddingBytes + bytes.size());
      // Four empty blocks of fixed codes, ten bits each, fill five bytes.
      while (data.size() < paddingBytes) data.append("\x02\x08\x20\x80\x00", 5);
    }
    data += detail::RawDeflated(bytes);
    zip_fileinfo info{};
    ok = ok &&
         zipOpenNewFileInZip2_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                 Z_BEST_COMPRESSION, /*raw=*/1, data.size() > 0xFFFFFFFFu) == ZIP_OK &&
         zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK &&
         zipCloseFileInZipRaw64(zip, bytes.size(),
                                crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                      static_cast<uInt>(bytes.size()))) == ZIP_OK;
  }
  ok = zipClose(zip, nullptr) == ZIP_OK && ok;
  return ok ? buffer.bytes : std::string();
}

// The parts of a workbook whose sheet "Cases" holds `sheetRows` (the XML
// inside <sheetData>) and whose shared-string table holds `sharedStringItems`
// (the XML inside <sst>; no such part when empty). `prolog` goes before the
// root element of every part.
inline PackageParts CasesWorkbookParts(const std::string& sharedStringItems, const std::string& sheetRows,
                                       const std::string& prolog = {}) {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string package = "http://schemas.openxmlformats.org/package/2006/relationships";
  PackageParts parts = {
      {"_rels/.rels", "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                          "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
      {"xl/workbook.xml",
       "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
           "\"><sheets><sheet name=\"Cases\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"" + package + "\"><Relationship Id=\"rId1\" Type=\"" + rel +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + rel +
           "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml",
       "<worksheet xmlns=\"" + main + "\"><sheetData>" + sheetRows + "</sheetData></worksheet>"},
  };
  if (!sharedStringItems.empty())
    parts.push_back({"xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\">" + sharedStringItems + "</sst>"});
  for (auto& part : parts) part.second.insert(0, prolog);
  return parts;
}

// The same workbook as a zip package.
inline std::string CasesWorkbookBytes(const std::string& sharedStringItems, const std::string& sheetRows,
                                      bool stored = false, const std::string& prolog = {}) {
  return ZipPackageBytes(CasesWorkbookParts(sharedStringItems, sheetRows, prolog), stored);
}

// A document type declaring the entity `name` as `size` letters "x".
inline std::string EntityDeclaration(const std::string& name, std::size_t size) {
  return "<!DOCTYPE x [<!ENTITY " + name + " \"" + std::string(size, 'x') + "\">]>";
}

// `count` references to the entity `name`.
inline std::string EntityReferences(const std::string& name, std::size_t count) {
  std::string references;
  references.reserve(count * (name.size() + 2));
  for (std::size_t i = 0; i < count; ++i) references += "&" + name + ";";
  return references;
}

}  // namespace kovra::test
