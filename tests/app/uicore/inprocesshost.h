// The laminated host in process: leaves a summary and a result table, and lets
// a test act while "it runs".
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/engine/processrunner.h"
#include "tests/support/testfiles.h"

namespace kovra::test {

class InProcessHost : public ProcessRunner {
public:
  ProcessOutcome Run(const std::filesystem::path&, const std::vector<std::string>& arguments,
                     const std::function<bool()>& cancelRequested) override {
    namespace fs = std::filesystem;
    ++calls;
    const fs::path caseFile(arguments.at(0));
    WriteFile(caseFile.parent_path() / (caseFile.stem().string() + ".OUT"), "run messages");
    if (whileRunning) whileRunning(calls);
    if (cancelRequested && cancelRequested()) return {ProcessOutcome::Status::kCancelled, -1, "", ""};
    fs::copy_file(BridgeData("english-lc4.csv"),
                  caseFile.parent_path() / (caseFile.stem().string() + "_KVNM.csv"));
    return {ProcessOutcome::Status::kExited, 0, "", ""};
  }
  int calls = 0;
  std::function<void(int call)> whileRunning;
};

}  // namespace kovra::test
