// The main window's menu tables.
#include "app/uicore/mainmenus.h"

#include <array>

#include "app/engine/graphkinds.h"

namespace kovra {

namespace {

// Command rows dispatch through MainCommands::Run(Command); the View Source Files row opens its
// window through the window opener instead.
constexpr std::array<MenuItem, 14> kFileItems{{
    CommandRow("&New", "Ctrl+N", Command::kNew),
    CommandRow("&Open...", "Ctrl+O", Command::kOpen),
    CommandRow("&Save ", "Ctrl+S", Command::kSave),
    CommandRow("Save &As...", "", Command::kSaveAs),
    SeparatorRow(),
    CommandRow("&Import ZUNDA Project...", "", Command::kImport),
    SeparatorRow(),
    CommandRow("Printer Set&up...", "", Command::kPrinterSetup),
    CommandRow("&Print", "Ctrl+P", Command::kPrint),
    CommandRow("Print Pr&eview...", "", Command::kPrintPreview),
    SeparatorRow(),
    WindowRow("&View Source Files...", "Ctrl+W", WindowId::kFileBrowser),
    SeparatorRow(),
    CommandRow("E&xit", "", Command::kExit),
}};

// Description uses WindowRow's default opening; Parameters opens over its owner.
constexpr std::array<MenuItem, 2> kEditItems{{
    WindowRow("Project &Description...", "", WindowId::kDescription),
    WindowRow("Project &Parameters...", "Ctrl+E", WindowId::kParameters, Opening::kOverOwner),
}};

// The Graph row is only a heading here; its items live in the separate CalcGraf table.
constexpr std::array<MenuItem, 3> kCalcItems{{
    CommandRow("&Stability Factors...", "", Command::kStabilityFactors),
    SeparatorRow(),
    SubMenuRow("&Graph"),
}};

// One item per graph kind, in the kinds' order: the item index is the kind.
constexpr std::array<MenuItem, GraphKind::kCount> GraphItems() {
  // items{} gives every slot a value before the loop, as a constexpr function needs; slot k takes
  // kind k's caption, so MainCommands can recover the kind from a row's offset in this array.
  std::array<MenuItem, GraphKind::kCount> items{};
  for (std::size_t kind = 0; kind < items.size(); ++kind)
    items[kind] = GraphRow(kGraphKinds[kind].menuCaption);
  return items;
}

// Built at compile time by GraphItems, so the table always has exactly GraphKind::kCount rows.
constexpr std::array<MenuItem, GraphKind::kCount> kCalcGrafItems = GraphItems();

// The File Conversion row is checked by MainCommands::MayOpen, which refuses it for an empty or
// unsaved project.
constexpr std::array<MenuItem, 8> kUtilItems{{
    WindowRow("&Settings...", "", WindowId::kSettings),
    // Over its owner: the main window's close still reaches the program while
    // the dialog's workbook import runs, and stops the import first.
    WindowRow("&Options...", "", WindowId::kOptions, Opening::kOverOwner),
    WindowRow("&Unit Conversion...", "", WindowId::kUnitConverter),
    WindowRow("&File Conversion...", "", WindowId::kConversion),
    SeparatorRow(),
    CommandRow("&Clear History Window", "", Command::kClearHistory),
    CommandRow("Close History &Window", "", Command::kToggleHistory),
    CommandRow("Co&py History Window", "", Command::kCopyHistory),
}};

constexpr std::array<MenuItem, 11> kHelpItems{{
    CommandRow("Help &Contents...", "F1", Command::kHelpContents),
    CommandRow("Help &Index...", "", Command::kHelpIndex),
    CommandRow("Help in &PDF format...", "", Command::kHelpManual),
    SeparatorRow(),
    WindowRow("&Resource Files...", "", WindowId::kResourceFiles),
    SeparatorRow(),
    WindowRow("&Disclaimer...", "", WindowId::kDisclaimer),
    SeparatorRow(),
    WindowRow("Program &Updates...", "", WindowId::kUpdates),
    SeparatorRow(),
    CommandRow("&About the Program...", "", Command::kAbout),
}};

// Buttons 4 and 5 carry Command::kNone with a window id, and MainCommands::ToolbarButton opens the
// window whenever its id is not kNone; the others run their command.
constexpr std::array<ToolbarButton, 5> kToolbarButtons{{
    {1, "Open Data File", Command::kOpen},
    {2, "Save Data File", Command::kSave},
    {3, "Print Data File", Command::kPrint},  // the project's data page, as File > Print
    {4, "Edit Description", Command::kNone, WindowId::kDescription},
    {5, "Edit Pillar Data", Command::kNone, WindowId::kParameters},
}};

}  // namespace

namespace MainMenus {

// Each table is a function-local static, built on first call and initialized once under C++11
// rules; the first string names the table and the second is its menu caption.
const MenuTable& File() {
  static const MenuTable table{"mnuFileItem", "&File", kFileItems};
  return table;
}
const MenuTable& Edit() {
  static const MenuTable table{"mnuEditItem", "&Input", kEditItems};
  return table;
}
const MenuTable& Calc() {
  static const MenuTable table{"mnuCalcItem", "&Output", kCalcItems};
  return table;
}
const MenuTable& CalcGraf() {
  static const MenuTable table{"mnuCalcGrafItem", "&Graph", kCalcGrafItems};
  return table;
}
const MenuTable& Util() {
  static const MenuTable table{"mnuUtilItem", "&Utilities", kUtilItems};
  return table;
}
const MenuTable& Help() {
  static const MenuTable table{"mnuHelpItem", "&Help", kHelpItems};
  return table;
}

// The order File, Edit, Calc, CalcGraf, Util, Help is the search order of MainCommands::Open, so
// the first window row found for an id wins.
std::span<const MenuTable* const> All() {
  static const std::array<const MenuTable*, 6> tables{&File(),     &Edit(), &Calc(),
                                                      &CalcGraf(), &Util(), &Help()};
  return tables;
}

}  // namespace MainMenus

// A -1 from RowIndex becomes nullptr; otherwise the returned pointer refers to a row in the static
// table.
const MenuItem* FindRow(const MenuTable& table, Command command) {
  const int index = RowIndex(table, command);
  return index < 0 ? nullptr : &table.items[static_cast<std::size_t>(index)];
}

// Only kWindow rows are compared, so separators and command rows never match, whatever their
// window field holds; the first match is returned.
const MenuItem* FindRow(const MenuTable& table, WindowId window) {
  for (const MenuItem& row : table.items)
    if (row.kind == MenuItem::Kind::kWindow && row.window == window) return &row;
  return nullptr;
}

// kNone returns -1 at once. Example: kSave in the File table matches at index 2 and kPrint at
// index 8, since separators still count as positions.
int RowIndex(const MenuTable& table, Command command) {
  if (command == Command::kNone) return -1;
  for (std::size_t index = 0; index < table.items.size(); ++index)
    if (table.items[index].kind == MenuItem::Kind::kCommand && table.items[index].command == command)
      return static_cast<int>(index);
  return -1;
}

// The span views a static array, so it stays valid for the whole run.
std::span<const ToolbarButton> MainToolbarButtons() {
  return kToolbarButtons;
}

}  // namespace kovra
