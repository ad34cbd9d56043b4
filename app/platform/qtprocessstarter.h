// The process starter of the external viewer: no shell, each argument as
// given, the program's end watched without waiting for it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/shell/processstarter.h"

namespace kovra {

class QtProcessStarter : public ProcessStarter {
public:
  // `failed` hears, later, when a program started here ends with a failure (an
  // exit code other than 0, a crash): the program's last argument (the file it
  // was to open) and the reason, in the program's own last words.
  using Failed = std::function<void(const std::string& file, const std::string& reason)>;
  explicit QtProcessStarter(Failed failed = {}) : failed_(std::make_shared<Failed>(std::move(failed))) {}
  QtProcessStarter(const QtProcessStarter&) = delete;
  QtProcessStarter& operator=(const QtProcessStarter&) = delete;

  bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) override;

private:
  // Shared with the watches, which outlive this starter: a program ending after
  // it has gone tells no one.
  std::shared_ptr<Failed> failed_;
};

}  // namespace kovra
