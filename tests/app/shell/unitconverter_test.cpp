// The unit converter: the shown texts of worked conversions, and every unit
// against conversion constants taken from the definitions of the units.
#include "app/shell/unitconverter.h"

#include <gtest/gtest.h>

#include <cmath>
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

TEST(UnitConverterTest, ShowsTheOutputsInTheGeneralFormat) {
  const std::vector<Shown> cases{
      {ConverterTab::kLength, 0, "1", {"1", "8.33333333333333E-02", "2.54", "0.0254"}},
      {ConverterTab::kLength, 0, "12", {"12", "1", "30.48", "0.3048"}},
      {ConverterTab::kLength, 1, "1", {"12", "1", "30.48", "0.3048"}},
      {ConverterTab::kLength, 3, "1", {"39.3700787401575", "3.28083989501312", "100", "1"}},
      {ConverterTab::kLoad, 4, "1", {"1000", "0.5", "4.44822048939322", "4.44822048939322E-03", "1"}},
      {ConverterTab::kLoad, 2, "1", {"224.809", "0.1124045", "1", "0.001", "0.224809"}},
      {ConverterTab::kLoad, 1, "1", {"2000", "1", "8.89644097878644", "8.89644097878644E-03", "2"}},
      {ConverterTab::kLoadGradient, 0, "1", {"1", "12", "0.175126790920993", "1.75126790920993E-04"}},
      {ConverterTab::kLoadGradient, 2, "1", {"5.7101486", "68.5217832", "1", "0.001"}},
      {ConverterTab::kStress, 2, "144", {"1", "0.001", "144", "6894.757293", "0.006894757293"}},
      {ConverterTab::kStress,
       4,
       "1",
       {"145.037737733751", "0.145037737733751", "20885.4342336601", "1000000", "1"}},
      {ConverterTab::kStress, 0, "-2.5", {"-2.5", "-0.0025", "-360", "-17236.8932325", "-0.0172368932325"}},
      {ConverterTab::kStressGradient, 0, "1", {"1", "12", "271447.137519685", "0.271447137519685"}},
      {ConverterTab::kStressGradient,
       1,
       "1",
       {"8.33333333333333E-02", "1", "22620.5947933071", "2.26205947933071E-02"}},
      // The number-reading rule: a comma ends the number, blanks are ignored.
      {ConverterTab::kLength, 0, "1,5", {"1", "8.33333333333333E-02", "2.54", "0.0254"}},
      {ConverterTab::kLength, 0, "2 000", {"2000", "166.666666666667", "5080", "50.8"}},
      {ConverterTab::kLength, 2, "", {"0", "0", "0", "0"}},
      {ConverterTab::kStress, 3, "abc", {"0", "0", "0", "0", "0"}},
      {ConverterTab::kLength, 0, "1e20", {"1E+20", "8.33333333333333E+18", "2.54E+20", "2.54E+18"}},
      {ConverterTab::kLength, 0, "1e308", {"1E+308", "8.33333333333333E+306", "Overflow", "Overflow"}},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.tab) + " unit " + std::to_string(c.unit) + " input '" + c.input +
                 "'");
    EXPECT_EQ(ConvertUnitsText(c.tab, c.unit, c.input), c.outputs);
  }
}

// Each unit's size in one base unit per quantity, from the units' definitions:
// 1 in = 0.0254 m, 1 lbf = 4.4482216152605 N, 1 psi = 6894.757293168 Pa.
struct UnitSize {
  int tab;
  std::vector<double> baseUnits;
};

TEST(UnitConverterTest, EveryUnitPairAgreesWithTheUnitDefinitions) {
  const double lbf = 4.4482216152605;  // N
  const double psi = 6894.757293168;   // Pa
  const std::vector<UnitSize> sizes{
      {ConverterTab::kLength, {0.0254, 0.3048, 0.01, 1}},                      // m
      {ConverterTab::kLoad, {lbf, 2000 * lbf, 1000, 1e6, 1000 * lbf}},         // N
      {ConverterTab::kLoadGradient, {lbf / 0.0254, lbf / 0.3048, 1000, 1e6}},  // N/m
      {ConverterTab::kStress, {psi, 1000 * psi, psi / 144, 1, 1e6}},           // Pa
      {ConverterTab::kStressGradient, {psi / 0.0254, psi / 0.3048, 1, 1e6}},   // Pa/m
  };
  for (const UnitSize& size : sizes) {
    ASSERT_EQ(ConverterQuantities()[size.tab].units.size(), size.baseUnits.size());
    for (std::size_t from = 0; from < size.baseUnits.size(); ++from) {
      const double v = 7.25;
      const std::vector<double> out = ConvertUnits(size.tab, static_cast<int>(from), v);
      ASSERT_EQ(out.size(), size.baseUnits.size());
      for (std::size_t to = 0; to < out.size(); ++to) {
        const double expected = v * size.baseUnits[from] / size.baseUnits[to];
        // The force factor is the program's own (1 kN = 224.809 lbf), 2.5e-7 off the definition.
        EXPECT_NEAR(out[to] / expected, 1.0, 5e-7)
            << "tab " << size.tab << " from " << ConverterQuantities()[size.tab].units[from] << " to "
            << ConverterQuantities()[size.tab].units[to];
        if (from == to) {
          EXPECT_EQ(out[to], v);
        }
      }
    }
  }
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
