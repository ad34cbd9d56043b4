// kovra-nemba-run CASEFILE: runs one case file through KOVRANEMBADLL.
//
// The library ends its process on fatal checks, so the program never loads it
// into its own process; it starts this host instead. The library is loaded from
// the host's own folder by absolute path, never from a search path. The
// program may hand it an open descriptor that holds the lock of the run's
// files; the host leaves it open, so that the lock lasts until it exits.
//
// Exit codes: 0 the export returned 1; 3 it returned 0; 4 the library or its
// export could not be loaded; 64 wrong usage (2 is one of the library's own codes); any other
// code is the library's own.
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitUsage = 64;
constexpr int kExitRunFailed = 3;
constexpr int kExitNoLibrary = 4;
constexpr const char* kLibraryFile = "libKOVRANEMBADLL.so";
constexpr const char* kExportName = "KOVRA_Run_NEMBA";
constexpr const char* kUsage =
    "usage: kovra-nemba-run CASEFILE\n"
    "Runs one laminated-model case file through libKOVRANEMBADLL.so in this program's folder.\n"
    "Exit codes: 0 done, 3 the run failed, 4 the library cannot be loaded, 64 wrong usage;\n"
    "any other code is the library's own.\n";

using RunFunction = unsigned char (*)(const char*);

std::filesystem::path OwnFolder() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view argument = argc == 2 ? argv[1] : "";
  if (argument == "--help" || argument == "-h") {
    std::printf("%s", kUsage);
    return kExitSuccess;
  }
  // An option is never taken for a case file ("./-name" reaches a file of that name).
  if (argc != 2 || argument.empty() || argument.front() == '-') {
    std::fprintf(stderr, "%s", kUsage);
    return kExitUsage;
  }
  const std::filesystem::path library = OwnFolder() / kLibraryFile;
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "kovra-nemba-run: cannot load %s: %s\n", library.c_str(), dlerror());
    return kExitNoLibrary;
  }
  auto run = reinterpret_cast<RunFunction>(dlsym(handle, kExportName));
  if (!run) {
    std::fprintf(stderr, "kovra-nemba-run: %s has no export %s\n", library.c_str(), kExportName);
    dlclose(handle);
    return kExitNoLibrary;
  }
  const unsigned char result = run(argv[1]);
  std::fflush(stdout);
  std::fflush(stderr);
  // The library keeps a global model object to process end: no dlclose here.
  return result == 1 ? kExitSuccess : kExitRunFailed;
}
