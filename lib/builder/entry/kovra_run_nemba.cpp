// The library export: runs the case file through a run object on the library's one model.
#include "lib/builder/entry/kovra_run_nemba.h"

#include <locale.h>

#include <exception>

#include "lib/builder/cnembarun.h"
#include "lib/solver/cmodeldat.h"
#include "lib/solver/messagebox.h"

namespace {

// Files use "." as the decimal mark whatever locale the loading process chose.
class ScopedCLocale {
public:
  ScopedCLocale() : cLocale_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))) {
    if (cLocale_) previous_ = uselocale(cLocale_);
  }
  ~ScopedCLocale() {
    if (!cLocale_) return;
    uselocale(previous_);
    freelocale(cLocale_);
  }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
  locale_t cLocale_;
  locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace

extern "C" unsigned char KOVRA_Run_NEMBA(const char* casePath) {
  ScopedCLocale cLocale;
  bool ran = false;
  // No exception may leave through the C interface.
  try {
    nemba::CNembaRun run(nemba::GlobalModelDat(), nemba::DefaultRunStages());
    ran = run.Run(casePath ? casePath : "");
  } catch (const std::exception& error) {
    nemba::ShowMessageBox(std::string("Unexpected error: ") + error.what());
  } catch (...) {
    nemba::ShowMessageBox("Unexpected error");
  }
  if (!ran) {
    nemba::ShowMessageBox("Fail to run the dll, please check .OUT file for details!");
    return 0;
  }
  return 1;
}
