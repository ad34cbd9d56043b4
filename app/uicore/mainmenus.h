// The main window's menus: headings and items in the order their indexes give.
//
// Commands are dispatched by item index, so the position in these tables is the
// command's identity; a "-" caption is a separator and runs nothing. An item
// that opens a window names it: the commands open it through the window's one
// opener, with no code of their own.
#pragma once

#include <span>
#include <string_view>

#include "app/uicore/windowid.h"

namespace kovra {

struct MenuItem {
  std::string_view caption;
  std::string_view shortcut;          // QKeySequence text, empty for none
  WindowId window = WindowId::kNone;  // the window the item opens
  Opening opening = Opening::kModal;

  bool IsSeparator() const { return caption == "-"; }
};

struct MenuTable {
  std::string_view objectName;  // the item array's name
  std::string_view heading;
  std::span<const MenuItem> items;
};

namespace MainMenus {
const MenuTable& File();      // mnuFileItem
const MenuTable& Edit();      // mnuEditItem, "&Input"
const MenuTable& Calc();      // mnuCalcItem, "&Output"
const MenuTable& CalcGraf();  // mnuCalcGrafItem, the Graph sub-menu (item 2 of Calc)
const MenuTable& Util();      // mnuUtilItem
const MenuTable& Help();      // mnuHelpItem
}  // namespace MainMenus

// Indexes the commands refer to by name (a row that opens a window needs none).
namespace FileItem {
constexpr int kNew = 0, kOpen = 1, kSave = 2, kSaveAs = 3, kImport = 5, kPrinterSetup = 7, kPrint = 8,
              kPrintPreview = 9, kExit = 13;
}
namespace EditItem {
constexpr int kDescription = 0, kParameters = 1;
}
namespace CalcItem {
constexpr int kStabilityFactors = 0, kGraph = 2;
}
namespace UtilItem {
constexpr int kClearHistory = 5, kToggleHistory = 6, kCopyHistory = 7;
}

// Toolbar buttons, numbered from 1, with their tool tips.
struct ToolbarButton {
  int number;
  std::string_view toolTip;
};
std::span<const ToolbarButton> MainToolbarButtons();

}  // namespace kovra
