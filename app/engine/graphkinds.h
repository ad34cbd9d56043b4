// The parametric graph kinds: one row per kind, read by the menus, the titles, the run and its data.
//
// Adding a kind is one row here (and one more x-axis title in the settings'
// defaults, which a test holds to the row's title).
#pragma once

#include <array>
#include <string_view>

#include "app/project/projectparms.h"
#include "app/shell/settings.h"

namespace kovra {

// Graph kinds, numbered as the Graph items of the Output menu and the rows below.
namespace GraphKind {
constexpr int kEntryHeight = 0;
constexpr int kDepthCover = 1;
constexpr int kXcutAngle = 2;
constexpr int kXcutSpacing = 3;
constexpr int kFirstBarrierWidth = 4;
constexpr int kSecondBarrierWidth = 5;
constexpr int kBarrierDepthCover = 6;
constexpr int kCount = 7;
}  // namespace GraphKind

// The project input a graph steps over its range.
enum class GraphField {
  kEntryHeight,
  kDepthCover,
  kXcutAngle,
  kXcutSpacing,
  kFirstBarrierWidth,
  kSecondBarrierWidth
};

// Whose stability factors a graph draws: the panel's, or those of the barrier
// on the first (index 3) or second (index 4) side.
enum class GraphSide { kPanel = 0, kFirstBarrier = 3, kSecondBarrier = 4 };

// When the graph's menu item can be chosen: always, or only while the stored
// project has that barrier under a loading condition that loads it.
enum class GraphEnable { kAlways, kFirstBarrier, kSecondBarrier };

struct GraphKindRow {
  std::string_view menuCaption;  // the item of Output > Graph, with its accelerator
  std::string_view xAxisTitle;   // the default x-axis title, before its unit
  GraphField field;
  GraphSide side;
  GraphEnable enable;
};

inline constexpr std::array<GraphKindRow, GraphKind::kCount> kGraphKinds{{
    {"SF vs &Entry Height", "Entry Height", GraphField::kEntryHeight, GraphSide::kPanel,
     GraphEnable::kAlways},
    {"SF vs &Depth of Cover", "Depth of Cover", GraphField::kDepthCover, GraphSide::kPanel,
     GraphEnable::kAlways},
    {"SF vs Crosscut &Angle", "Crosscut Angle", GraphField::kXcutAngle, GraphSide::kPanel,
     GraphEnable::kAlways},
    {"SF vs Crosscut &Spacing", "Crosscut Spacing", GraphField::kXcutSpacing, GraphSide::kPanel,
     GraphEnable::kAlways},
    {"SFBAR1 vs &First Barrier Width", "Width of First Barrier", GraphField::kFirstBarrierWidth,
     GraphSide::kFirstBarrier, GraphEnable::kFirstBarrier},
    {"SFBAR2 vs Se&cond Barrier Width", "Width of Second Barrier", GraphField::kSecondBarrierWidth,
     GraphSide::kSecondBarrier, GraphEnable::kSecondBarrier},
    {"SFBAR1 vs Depth of C&over", "Depth of Cover", GraphField::kDepthCover, GraphSide::kFirstBarrier,
     GraphEnable::kFirstBarrier},
}};

// Each kind keeps an x-axis title of its own in the settings.
static_assert(GraphKind::kCount == XAxisTitleMax + 1);

// The row of a kind; `kind` is 0..GraphKind::kCount - 1.
inline const GraphKindRow& GraphKindOf(int kind) {
  return kGraphKinds[static_cast<std::size_t>(kind)];
}

// Graphs of a barrier's factors use the second y-axis title.
inline bool IsBarrierGraph(int kind) {
  return GraphKindOf(kind).side != GraphSide::kPanel;
}

// Whether the graph's menu item is open for the stored project `parms`.
bool GraphKindEnabled(int kind, const ProjectParms& parms);

}  // namespace kovra
