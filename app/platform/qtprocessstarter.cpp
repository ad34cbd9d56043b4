// Starts a program and watches its end without waiting for it.
#include "app/platform/qtprocessstarter.h"

#include "app/platform/desktopopener.h"

namespace kovra {

bool QtProcessStarter::StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
  const std::string file = arguments.empty() ? std::string() : arguments.back();
  return StartWatched(program, arguments,
                      [failed = std::weak_ptr<Failed>(failed_), file](const std::string& reason) {
                        if (const std::shared_ptr<Failed> tell = failed.lock(); tell && *tell)
                          (*tell)(file, reason);
                      });
}

}  // namespace kovra
