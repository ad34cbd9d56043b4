// The main window's menu tables.
#include "app/uicore/mainmenus.h"

#include <array>

#include "app/engine/graphkinds.h"

namespace kovra {

namespace {

constexpr std::array<MenuItem, 14> kFileItems{{
    {"&New", "Ctrl+N"},
    {"&Open...", "Ctrl+O"},
    {"&Save ", "Ctrl+S"},
    {"Save &As...", ""},
    {"-", ""},
    {"&Import ZUNDA Project...", ""},
    {"-", ""},
    {"Printer Set&up...", ""},
    {"&Print", "Ctrl+P"},
    {"Print Pr&eview...", ""},
    {"-", ""},
    {"&View Source Files...", "Ctrl+W", WindowId::kFileBrowser},
    {"-", ""},
    {"E&xit", ""},
}};

constexpr std::array<MenuItem, 2> kEditItems{{
    {"Project &Description...", "", WindowId::kDescription},
    {"Project &Parameters...", "Ctrl+E", WindowId::kParameters, Opening::kOverOwner},
}};

constexpr std::array<MenuItem, 3> kCalcItems{{
    {"&Stability Factors...", ""},
    {"-", ""},
    {"&Graph", ""},
}};

// One item per graph kind, in the kinds' order: the item index is the kind.
constexpr std::array<MenuItem, GraphKind::kCount> GraphItems() {
  std::array<MenuItem, GraphKind::kCount> items{};
  for (std::size_t kind = 0; kind < items.size(); ++kind) items[kind] = {kGraphKinds[kind].menuCaption, ""};
  return items;
}

constexpr std::array<MenuItem, GraphKind::kCount> kCalcGrafItems = GraphItems();

constexpr std::array<MenuItem, 8> kUtilItems{{
    {"&Settings...", "", WindowId::kSettings},
    // Over its owner: the main window's close still reaches the program while
    // the dialog's workbook import runs, and stops the import first.
    {"&Options...", "", WindowId::kOptions, Opening::kOverOwner},
    {"&Unit Conversion...", "", WindowId::kUnitConverter},
    {"&File Conversion...", "", WindowId::kConversion},
    {"-", ""},
    {"&Clear History Window", ""},
    {"Close History &Window", ""},
    {"Co&py History Window", ""},
}};

constexpr std::array<MenuItem, 11> kHelpItems{{
    {"Help &Contents...", "F1"},
    {"Help &Index...", ""},
    {"Help in &PDF format...", ""},
    {"-", ""},
    {"&Resource Files...", "", WindowId::kResourceFiles},
    {"-", ""},
    {"&Disclaimer...", "", WindowId::kDisclaimer},
    {"-", ""},
    {"Program &Updates...", "", WindowId::kUpdates},
    {"-", ""},
    {"&About the Program...", ""},
}};

constexpr std::array<ToolbarButton, 5> kToolbarButtons{{
    {1, "Open Data File"},
    {2, "Save Data File"},
    {3, "Print Data File"},
    {4, "Edit Description"},
    {5, "Edit Pillar Data"},
}};

}  // namespace

namespace MainMenus {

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

}  // namespace MainMenus

std::span<const ToolbarButton> MainToolbarButtons() {
  return kToolbarButtons;
}

}  // namespace kovra
