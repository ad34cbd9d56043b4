// The main window's menus and toolbar: rows that each name what they run.
//
// A row names its command (`Command`) or the window it opens (`WindowId`), and
// the commands run from the row, never from its position: a row inserted
// anywhere rewires nothing. A separator runs nothing. Only the Graph sub-menu
// goes by position, because its item number is the graph kind, and the recent
// files by their number in the list.
#pragma once

#include <span>
#include <string_view>

#include "app/uicore/windowid.h"

namespace kovra {

// What a menu row or a toolbar button runs that is no window of its own.
enum class Command : int {
  kNone = -1,
  kNew,
  kOpen,
  kSave,
  kSaveAs,
  kImport,
  kPrinterSetup,
  kPrint,
  kPrintPreview,
  kExit,
  kStabilityFactors,
  kClearHistory,
  kToggleHistory,
  kCopyHistory,
  kHelpContents,
  kHelpIndex,
  kHelpManual,
  kAbout,
  kCount
};

struct MenuItem {
  enum class Kind {
    kCommand,
    kWindow,
    kSeparator,
    kSubMenu,  // the heading of a sub-menu (Output > Graph): runs nothing itself
    kGraph,    // a Graph sub-menu item: item k runs graph kind k
  };

  std::string_view caption;
  std::string_view shortcut;  // QKeySequence text, empty for none
  Kind kind = Kind::kSeparator;
  Command command = Command::kNone;   // for kCommand
  WindowId window = WindowId::kNone;  // for kWindow
  Opening opening = Opening::kModal;  // for kWindow

  bool IsSeparator() const { return kind == Kind::kSeparator; }
};

// The rows, each saying what it is.
constexpr MenuItem CommandRow(std::string_view caption, std::string_view shortcut, Command command) {
  return {caption, shortcut, MenuItem::Kind::kCommand, command};
}
constexpr MenuItem WindowRow(std::string_view caption, std::string_view shortcut, WindowId window,
                             Opening opening = Opening::kModal) {
  return {caption, shortcut, MenuItem::Kind::kWindow, Command::kNone, window, opening};
}
constexpr MenuItem SeparatorRow() {
  return {"-", "", MenuItem::Kind::kSeparator};
}
constexpr MenuItem SubMenuRow(std::string_view caption) {
  return {caption, "", MenuItem::Kind::kSubMenu};
}
constexpr MenuItem GraphRow(std::string_view caption) {
  return {caption, "", MenuItem::Kind::kGraph};
}

struct MenuTable {
  std::string_view objectName;  // the item array's name
  std::string_view heading;
  std::span<const MenuItem> items;
};

namespace MainMenus {
const MenuTable& File();      // mnuFileItem
const MenuTable& Edit();      // mnuEditItem, "&Input"
const MenuTable& Calc();      // mnuCalcItem, "&Output", with the Graph sub-menu's heading
const MenuTable& CalcGraf();  // mnuCalcGrafItem, the Graph sub-menu: item k is graph kind k
const MenuTable& Util();      // mnuUtilItem
const MenuTable& Help();      // mnuHelpItem
// Every menu above, in the menu bar's order (the Graph sub-menu after Output).
std::span<const MenuTable* const> All();
}  // namespace MainMenus

// The row of `table` that runs `command` / opens `window`, if any.
const MenuItem* FindRow(const MenuTable& table, Command command);
const MenuItem* FindRow(const MenuTable& table, WindowId window);
// Its index in the table (the action's name), -1 for none.
int RowIndex(const MenuTable& table, Command command);

// Toolbar buttons, numbered from 1 (their names), with their tool tips; each
// runs its command or opens its window as the menu row of that window does.
struct ToolbarButton {
  int number;
  std::string_view toolTip;
  Command command = Command::kNone;
  WindowId window = WindowId::kNone;
};
std::span<const ToolbarButton> MainToolbarButtons();

}  // namespace kovra
