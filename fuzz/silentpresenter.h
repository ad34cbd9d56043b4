// A message presenter for the fuzz targets: every box is answered with OK and nothing is shown.
#pragma once

#include <string>

#include "app/shell/messages.h"

namespace fuzzsupport {

class SilentPresenter : public kovra::MessagePresenter {
public:
  int Present(const std::string&, int, const std::string&) override { return kovra::MsgResult::kOk; }
};

}  // namespace fuzzsupport
