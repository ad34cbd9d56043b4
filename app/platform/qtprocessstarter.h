// The process starter on QProcess::startDetached: no shell, each argument as given.
#pragma once

#include "app/shell/processstarter.h"

namespace kovra {

class QtProcessStarter : public ProcessStarter {
public:
  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace kovra
