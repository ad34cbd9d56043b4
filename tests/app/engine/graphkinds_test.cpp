// The graph kinds table: each row's title, swept field, side and enable rule agree with the data and the
// settings.
#include "app/engine/graphkinds.h"

#include <gtest/gtest.h>

#include "app/engine/graphdata.h"
#include "app/engine/graphformat.h"
#include "app/engine/modelsetup.h"
#include "app/engine/traditionalmodel.h"
#include "tests/support/samplepanels.h"

namespace kovra {
namespace {

// The field a kind sets in the record is the input the run then reads from the
// model: a value stepped into one field and read from another would draw a flat curve.
TEST(GraphKinds, TheSweptFieldIsSetAndReadAsTheSameInput) {
  for (int kind = 0; kind < GraphKind::kCount; ++kind) {
    ProjectParms record = test::WorkedExamplePanel();
    record.LoadingCondition = 3;
    record.BarrierFirstGob = 100;
    record.BarrierSecondGob = 120;
    TraditionalModel model;
    CopyModelInputs(model, record, 0, 1);
    const double x = GraphModelInput(kind, model.Inputs) * 0.75;
    SetGraphField(kind, record, x);
    CopyModelInputs(model, record, 0, 1);
    EXPECT_NEAR(GraphModelInput(kind, model.Inputs), x, 1e-6 * x) << kGraphKinds[kind].menuCaption;
  }
}

// The settings keep one default x title per kind, the row's; the barrier kinds
// draw against the barrier's y title and open only with that barrier (the
// enable cases themselves are the main commands' graph menu test).
TEST(GraphKinds, RowsAgreeWithTheDefaultTitlesAndTheirBarrier) {
  const GraphDefaultsRecord defaults;
  for (int kind = 0; kind < GraphKind::kCount; ++kind) {
    const GraphKindRow& row = kGraphKinds[static_cast<std::size_t>(kind)];
    EXPECT_EQ(defaults.XAxisTitle[static_cast<std::size_t>(kind)], row.xAxisTitle) << row.menuCaption;
    const bool barrier = row.side != GraphSide::kPanel;
    EXPECT_EQ(YAxisTitleIndex(kind), barrier ? 1 : 0) << row.menuCaption;
    EXPECT_EQ(row.menuCaption.rfind(barrier ? "SFBAR" : "SF vs", 0), 0u) << row.menuCaption;
    EXPECT_EQ(row.enable == GraphEnable::kAlways, !barrier) << row.menuCaption;
  }
}

}  // namespace
}  // namespace kovra
