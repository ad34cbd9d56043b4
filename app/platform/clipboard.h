// The system clipboard, as far as the program uses it: plain text.
#pragma once

#include <string>

namespace kovra {

class Clipboard {
public:
  virtual ~Clipboard() = default;
  // Puts the text on the clipboard; clearFirst empties the clipboard before.
  virtual void SetText(const std::string& text, bool clearFirst) = 0;
};

}  // namespace kovra
