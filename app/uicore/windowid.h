// The windows the main window's menus open, each named by one id.
//
// A menu row names the window it opens (MenuItem::window); the program fills
// one opener per id (app/ui's WindowOpeners), and the main window opens every
// one of them the same way: over its owner, or modally when the row says so.
#pragma once

#include <array>
#include <string_view>

namespace kovra {

enum class WindowId : int {
  kNone = -1,
  kDescription,    // project description
  kParameters,     // parameter form
  kConversion,     // English/Metric project conversion
  kSettings,       // settings
  kOptions,        // program options, with the case-history import
  kUnitConverter,  // unit converter
  kFileBrowser,    // "View Source Files"
  kResourceFiles,  // reference documents
  kDisclaimer,     // the disclaimer read again
  kUpdates,        // "Program Updates"
  kCount
};

// A short name of each window, in the ids' order, for logs and test reports: a
// new id adds its name here. One name too many does not compile, and neither
// does one too few (the check below).
inline constexpr std::array<std::string_view, static_cast<std::size_t>(WindowId::kCount)> kWindowNames{
    "description",    "parameters",   "conversion",     "settings",   "options",
    "unit converter", "file browser", "resource files", "disclaimer", "updates"};

// Names missing at the end are left empty.
static_assert(!kWindowNames.back().empty(), "a WindowId without its name in kWindowNames");

constexpr std::string_view WindowName(WindowId window) {
  const int index = static_cast<int>(window);
  return index >= 0 && index < static_cast<int>(WindowId::kCount)
             ? kWindowNames[static_cast<std::size_t>(index)]
             : std::string_view("no window");
}

// How a row's window opens: over its owner, which it disables until it closes
// (the owner and the program can still be asked to close), or modally, the
// command waiting until it is closed.
enum class Opening { kOverOwner, kModal };

}  // namespace kovra
