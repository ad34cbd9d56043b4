// Starting another program that runs on its own (the external text viewer),
// behind a small interface: a Qt one in app/platform, a recording one in tests.
#pragma once

#include <string>
#include <vector>

namespace kovra {

class ProcessStarter {
public:
  virtual ~ProcessStarter() = default;
  // Starts `program` with `arguments`, each handed over as it is (no shell reads
  // them), and does not wait for it. False when the program could not be started.
  virtual bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

}  // namespace kovra
