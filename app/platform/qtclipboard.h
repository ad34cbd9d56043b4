// The clipboard through QClipboard.
#pragma once

#include "app/platform/clipboard.h"

namespace kovra {

class QtClipboard : public Clipboard {
public:
  void SetText(const std::string& text, bool clearFirst) override;
};

}  // namespace kovra
