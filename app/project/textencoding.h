// Character encoding of project files on disk.
//
// The program works in UTF-8. Project files of the earlier Windows program are
// in the Windows-1252 code page, so a file is written in Windows-1252 whenever
// every character fits (the earlier program can then read it) and its bytes
// cannot be mistaken for UTF-8, and in UTF-8 otherwise; a file read is taken as
// UTF-8 when it is valid UTF-8 and as Windows-1252 when it is not. Plain ASCII
// is the same in both. So every saved text reopens unchanged, and old
// Windows-1252 files open as before.
#pragma once

#include <string>
#include <string_view>

namespace kovra {

// File bytes to UTF-8 (a leading UTF-8 byte-order mark dropped).
std::string DecodeProjectText(std::string_view bytes);
// UTF-8 text to the bytes written.
std::string EncodeProjectText(std::string_view utf8);
// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace kovra
