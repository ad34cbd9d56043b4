// The Graph sub-menu is the graph kinds table: one item per kind, in order.
#include "app/uicore/mainmenus.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "app/engine/graphkinds.h"

namespace kovra {
namespace {

// Item k runs graph kind k, so the items follow the rows; a new row must bring
// an access key no other item of the sub-menu uses.
TEST(MainMenus, GraphItemsAreTheGraphKindsInOrderWithTheirOwnAccessKeys) {
  const MenuTable& graph = MainMenus::CalcGraf();
  ASSERT_EQ(graph.items.size(), kGraphKinds.size());
  std::set<char> keys;
  for (std::size_t kind = 0; kind < kGraphKinds.size(); ++kind) {
    const std::string_view caption = graph.items[kind].caption;
    EXPECT_EQ(caption, kGraphKinds[kind].menuCaption);
    const std::size_t amp = caption.find('&');
    ASSERT_LT(amp + 1, caption.size()) << caption;
    EXPECT_TRUE(keys.insert(static_cast<char>(std::tolower(caption[amp + 1]))).second) << caption;
  }
}

}  // namespace
}  // namespace kovra
