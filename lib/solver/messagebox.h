// The library's message boxes: one non-blocking line "KOVRA-NEMBA: TEXT" on standard error.
//
// The library has no user interface. Where the program's design shows a modal message box,
// the library writes the box as one line to standard error instead (line breaks of the text
// become " / ") and goes on at once. Tests replace the sink to record the texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace nemba {

inline constexpr const char* kMessageBoxTitle = "KOVRA-NEMBA";

// Shows one message box with `text` (the exact message text, line breaks included).
void ShowMessageBox(std::string_view text);

// The line written for a box: "TITLE: TEXT" with every line break of TEXT turned into " / "
// and trailing line breaks dropped.
std::string FormatMessageBoxLine(std::string_view text);

// Replaces where boxes go; an empty function restores standard error. Returns the old sink.
using MessageBoxSink = std::function<void(std::string_view text)>;
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

}  // namespace nemba
