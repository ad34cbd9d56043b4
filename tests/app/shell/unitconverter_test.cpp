// The unit converter: every conversion's shown digits against the exact unit
// definitions, and the shown texts of worked inputs.
#include "app/shell/unitconverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovra {
namespace {

struct Shown {
  int tab;
  int unit;
  std::string input;
  std::vector<std::string> outputs;
};

void ExpectShown(const std::vector<Shown>& cases) {
  for (const Shown& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.tab) + " unit " + std::to_string(c.unit) + " input '" + c.input +
                 "'");
    EXPECT_EQ(ConvertUnitsText(c.tab, c.unit, c.input), c.outputs);
  }
}

struct UnitRow {
  int tab;
  int unit;
  std::vector<std::string> outputs;
};

// One of every unit, in every unit of its quantity: the exact values that follow
// from 1 lb = 0.45359237 kg, g = 9.80665 m/s² (so 1 lbf = 4.4482216152605 N),
// 1 short ton = 2000 lb, 1 ft = 0.3048 m and 1 in = 0.0254 m, worked out in exact
// decimal arithmetic and rounded to the 15 digits shown.
TEST(UnitConverterTest, EveryConversionShowsTheExactDigits) {
  const std::vector<UnitRow> rows{
      {ConverterTab::kLength, 0, {"1", "8.33333333333333E-02", "2.54", "0.0254"}},
      {ConverterTab::kLength, 1, {"12", "1", "30.48", "0.3048"}},
      {ConverterTab::kLength, 2, {"0.393700787401575", "3.28083989501312E-02", "1", "0.01"}},
      {ConverterTab::kLength, 3, {"39.3700787401575", "3.28083989501312", "100", "1"}},
      {ConverterTab::kLoad, 0, {"1", "0.0005", "4.4482216152605E-03", "4.4482216152605E-06", "0.001"}},
      {ConverterTab::kLoad, 1, {"2000", "1", "8.896443230521", "0.008896443230521", "2"}},
      {ConverterTab::kLoad, 2, {"224.80894309971", "0.112404471549855", "1", "0.001", "0.22480894309971"}},
      {ConverterTab::kLoad, 3, {"224808.94309971", "112.404471549855", "1000", "1", "224.80894309971"}},
      {ConverterTab::kLoad, 4, {"1000", "0.5", "4.4482216152605", "4.4482216152605E-03", "1"}},
      {ConverterTab::kLoadGradient, 0, {"1", "12", "0.175126835246476", "1.75126835246476E-04"}},
      {ConverterTab::kLoadGradient,
       1,
       {"8.33333333333333E-02", "1", "1.45939029372064E-02", "1.45939029372064E-05"}},
      {ConverterTab::kLoadGradient, 2, {"5.71014715473265", "68.5217658567918", "1", "0.001"}},
      {ConverterTab::kLoadGradient, 3, {"5710.14715473265", "68521.7658567918", "1000", "1"}},
      {ConverterTab::kStress, 0, {"1", "0.001", "144", "6894.75729316836", "6.89475729316836E-03"}},
      {ConverterTab::kStress, 1, {"1000", "1", "144000", "6894757.29316836", "6.89475729316836"}},
      {ConverterTab::kStress,
       2,
       {"6.94444444444444E-03", "6.94444444444444E-06", "1", "47.8802589803358", "4.78802589803358E-05"}},
      {ConverterTab::kStress,
       3,
       {"1.45037737730209E-04", "1.45037737730209E-07", "2.08854342331501E-02", "1", "0.000001"}},
      {ConverterTab::kStress,
       4,
       {"145.037737730209", "0.145037737730209", "20885.4342331501", "1000000", "1"}},
      {ConverterTab::kStressGradient, 0, {"1", "12", "271447.137526313", "0.271447137526313"}},
      {ConverterTab::kStressGradient,
       1,
       {"8.33333333333333E-02", "1", "22620.5947938595", "2.26205947938595E-02"}},
      {ConverterTab::kStressGradient, 2, {"3.68395853834731E-06", "4.42075024601678E-05", "1", "0.000001"}},
      {ConverterTab::kStressGradient, 3, {"3.68395853834731", "44.2075024601678", "1000000", "1"}},
  };
  std::size_t nConversions = 0;
  for (const UnitRow& row : rows) {
    SCOPED_TRACE("tab " + std::to_string(row.tab) + " from " +
                 std::string(ConverterQuantities()[row.tab].units[row.unit]));
    EXPECT_EQ(ConvertUnitsText(row.tab, row.unit, "1"), row.outputs);
    nConversions += row.outputs.size();
  }
  EXPECT_EQ(nConversions, 98u);  // every pair of every tab is in the table
}

TEST(UnitConverterTest, ShowsTheOutputsInTheGeneralFormat) {
  ExpectShown({
      {ConverterTab::kLength, 0, "12", {"12", "1", "30.48", "0.3048"}},
      // Values whose exact 16th digit lies close to a half: a factor rounded to
      // a double, or a formula of several rounded steps, tips the last digit.
      {ConverterTab::kLoad,
       2,
       "1000",
       {"224808.94309971", "112.404471549855", "1000", "1", "224.80894309971"}},
      {ConverterTab::kStress,
       2,
       "1000",
       {"6.94444444444444", "6.94444444444444E-03", "1000", "47880.2589803358", "4.78802589803358E-02"}},
      {ConverterTab::kStressGradient, 0, "-2.5", {"-2.5", "-30", "-678617.843815784", "-0.678617843815784"}},
      {ConverterTab::kStress, 2, "144", {"1", "0.001", "144", "6894.75729316836", "6.89475729316836E-03"}},
      // The number-reading rule: a comma ends the number, blanks are ignored.
      {ConverterTab::kLength, 0, "1,5", {"1", "8.33333333333333E-02", "2.54", "0.0254"}},
      {ConverterTab::kLength, 0, "2 000", {"2000", "166.666666666667", "5080", "50.8"}},
      {ConverterTab::kLength, 2, "", {"0", "0", "0", "0"}},
      {ConverterTab::kStress, 3, "abc", {"0", "0", "0", "0", "0"}},
      {ConverterTab::kLength, 0, "1e20", {"1E+20", "8.33333333333333E+18", "2.54E+20", "2.54E+18"}},
      // Only a value beyond a double overflows, not a step on the way to it.
      {ConverterTab::kLength, 0, "1e308", {"1E+308", "8.33333333333333E+306", "Overflow", "2.54E+306"}},
      {ConverterTab::kLength, 3, "-1e307", {"Overflow", "-3.28083989501312E+307", "Overflow", "-1E+307"}},
  });
}

// The typed value shows unchanged in its own unit, whatever its digits.
TEST(UnitConverterTest, TheInputUnitShowsTheTypedValue) {
  for (int tab = 0; tab < ConverterTab::kCount; ++tab)
    for (int unit = 0; unit < static_cast<int>(ConverterQuantities()[tab].units.size()); ++unit)
      for (double v : {7.25, 0.1, 1.0 / 3, -123456.789})
        EXPECT_EQ(ConvertUnits(tab, unit, v)[static_cast<std::size_t>(unit)], v) << tab << " " << unit;
}

TEST(UnitConverterTest, TabsAndUnitsAsTheFormShowsThem) {
  const auto& q = ConverterQuantities();
  EXPECT_EQ(q[ConverterTab::kLoad].tabCaption, "Load");
  EXPECT_EQ(q[ConverterTab::kLoad].units[1], "tonsF (short)");
  EXPECT_EQ(q[ConverterTab::kStressGradient].frameCaption, "Pressure/stress gradient units");
  // No option chosen, or one out of range, converts from the first unit.
  EXPECT_EQ(ConvertUnits(ConverterTab::kLength, -1, 12), ConvertUnits(ConverterTab::kLength, 0, 12));
  EXPECT_TRUE(ConvertUnits(5, 0, 1).empty());
}

}  // namespace
}  // namespace kovra
