// The windows the main window's menus open, each named by one id.
//
// A menu row names the window it opens (MenuItem::window); the program fills
// one opener per id (app/ui's WindowOpeners), and the main window opens every
// one of them the same way: over its owner, or modally when the row says so.
#pragma once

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

// How a row's window opens: over its owner, which it disables until it closes
// (the owner and the program can still be asked to close), or modally, the
// command waiting until it is closed.
enum class Opening { kOverOwner, kModal };

}  // namespace kovra
