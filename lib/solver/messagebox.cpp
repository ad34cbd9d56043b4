// The library's message boxes written as one line on standard error.
#include "lib/solver/messagebox.h"

#include <cstdio>
#include <utility>

namespace nemba {
namespace {

// A function-local static, so the sink exists on its first use; it stays empty until
// SetMessageBoxSink installs one.
MessageBoxSink& Sink() {
  static MessageBoxSink sink;
  return sink;
}

}  // namespace

std::string FormatMessageBoxLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  std::string line = std::string(kMessageBoxTitle) + ": ";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A carriage return right before a line feed is skipped so the pair gives one " / ", not two.
    // Example: "A\r\nB" becomes "KOVRA-NEMBA: A / B".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r') {
      line += " / ";
    } else {
      line += text[i];
    }
  }
  return line;
}

void ShowMessageBox(std::string_view text) {
  // An installed sink receives the raw text, unformatted, and nothing reaches standard error.
  if (Sink()) {
    Sink()(text);
    return;
  }
  const std::string line = FormatMessageBoxLine(text);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

MessageBoxSink SetMessageBoxSink(MessageBoxSink sink) {
  // The old sink is moved out before the new one is stored, so passing the returned value back
  // later restores it.
  MessageBoxSink old = std::move(Sink());
  Sink() = std::move(sink);
  return old;
}

}  // namespace nemba
