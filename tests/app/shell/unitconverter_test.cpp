// The unit converter: every conversion's shown digits against the exact unit
// definitions, and the shown texts of worked inputs.
#include "app/shell/unitconverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "app/shell/numberformat.h"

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

// Values whose exact conversion lies close to, or on, a half of the 15th digit,
// worked out in exact rational arithmetic outside the program. An extended-
// precision product rounded to a double and then to 15 digits got each of these
// wrong (2740.6 cm showed 89.9146981627296 ft).
TEST(UnitConverterTest, ValuesNearAHalfOfTheLastDigitAreRoundedOnce) {
  ExpectShown({
      {ConverterTab::kLength, 2, "2740.6", {"1078.97637795276", "89.9146981627297", "2740.6", "27.406"}},
      {ConverterTab::kLength, 3, "592.78", {"23337.7952755906", "1944.81627296588", "59278", "592.78"}},
      {ConverterTab::kLoad,
       2,
       "0.2",
       {"44.9617886199421", "0.022480894309971", "0.2", "0.0002", "4.49617886199421E-02"}},
      {ConverterTab::kLoad,
       3,
       "-83.13",
       {"-18688367.4398789", "-9344.18371993947", "-83130", "-83.13", "-18688.3674398789"}},
      // 2713.415185308905 exactly: the half goes to the even digit.
      {ConverterTab::kLoad, 0, "610000", {"610000", "305", "2713.4151853089", "2.7134151853089", "610"}},
      {ConverterTab::kStressGradient,
       3,
       "78000",
       {"287348.76599109", "3448185.19189309", "78000000000", "78000"}},
      // Below the normal doubles a double holds too few digits: the typed digits are converted.
      {ConverterTab::kStress,
       3,
       "1e-310",
       {"1.45037737730209E-314", "1.45037737730209E-317", "2.08854342331501E-312", "1E-310", "1E-316"}},
  });
  // The values themselves are the doubles nearest the exact ones.
  EXPECT_EQ(ConvertUnits(ConverterTab::kLength, 2, 2740.6)[1], 89.91469816272965);
  EXPECT_EQ(ConvertUnits(ConverterTab::kLoadGradient, 0, 69093.29)[1], 829119.48);
  EXPECT_EQ(ConvertUnits(ConverterTab::kLength, 1, -0.3)[0], -3.5999999999999996);  // a half, to even
  EXPECT_EQ(ConvertUnits(ConverterTab::kLoad, 1, 0.2)[2], 1.7792886461042001);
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

// Exact decimal arithmetic, to check the converter from outside: a
// non-negative number as decimal digits (least significant first) times a
// power of ten. Products, sums and comparisons only: it shares nothing with
// the converter's own arithmetic.
struct Decimal {
  std::vector<int> digits;  // no zero at either end; empty for 0
  int exponent = 0;

  int Top() const { return exponent + static_cast<int>(digits.size()); }  // just above the leading digit
  int DigitAt(int place) const {
    const int i = place - exponent;
    return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : 0;
  }
};

Decimal Normalized(const std::vector<long long>& cells, int exponent) {
  Decimal d;
  long long carry = 0;
  for (long long cell : cells) {
    cell += carry;
    d.digits.push_back(static_cast<int>(cell % 10));
    carry = cell / 10;
  }
  for (; carry > 0; carry /= 10) d.digits.push_back(static_cast<int>(carry % 10));
  while (!d.digits.empty() && d.digits.back() == 0) d.digits.pop_back();
  std::size_t zeros = 0;
  while (zeros < d.digits.size() && d.digits[zeros] == 0) ++zeros;
  d.digits.erase(d.digits.begin(), d.digits.begin() + static_cast<std::ptrdiff_t>(zeros));
  d.exponent = d.digits.empty() ? 0 : exponent + static_cast<int>(zeros);
  return d;
}

Decimal Dec(std::uint64_t value, int exponent = 0) {
  return Normalized({static_cast<long long>(value)}, exponent);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  std::vector<long long> cells(a.digits.size() + b.digits.size(), 0);
  // Plain pointers: the sweep below multiplies a few hundred thousand times, also in unoptimised builds.
  long long* cell = cells.data();
  const int* bDigits = b.digits.data();
  const std::size_t nB = b.digits.size();
  for (const int aDigit : a.digits) {
    for (std::size_t j = 0; j < nB; ++j) cell[j] += aDigit * bDigits[j];
    ++cell;
  }
  return Normalized(cells, a.exponent + b.exponent);
}

int Compare(const Decimal& a, const Decimal& b) {
  const int low = std::min(a.exponent, b.exponent);
  for (int place = std::max(a.Top(), b.Top()) - 1; place >= low; --place)
    if (a.DigitAt(place) != b.DigitAt(place)) return a.DigitAt(place) < b.DigitAt(place) ? -1 : 1;
  return 0;
}

// a + b for sign 1, a - b (a >= b) for sign -1.
Decimal Combine(const Decimal& a, const Decimal& b, int sign) {
  const int low = std::min(a.exponent, b.exponent);
  std::vector<long long> cells;
  long long borrow = 0;
  for (int place = low; place < std::max(a.Top(), b.Top()); ++place) {
    const long long cell = a.DigitAt(place) + sign * b.DigitAt(place) - borrow;
    borrow = cell < 0 ? 1 : 0;
    cells.push_back(cell + 10 * borrow);
  }
  return Normalized(cells, low);
}

Decimal Power(std::uint64_t base, int exponent) {
  Decimal result = Dec(1);
  Decimal square = Dec(base);
  for (; exponent > 0; exponent /= 2) {
    if (exponent % 2 != 0) result = result * square;
    if (exponent > 1) square = square * square;
  }
  return result;
}

// |v| exactly: a 53-bit whole number times 2^e, that is times 5^-e × 10^e when e < 0.
Decimal Exactly(double v) {
  static std::vector<Decimal> fives;
  int e = 0;
  const auto whole = static_cast<std::uint64_t>(std::ldexp(std::frexp(std::fabs(v), &e), 53));
  e -= 53;
  if (e >= 0) return Dec(whole) * Power(2, e);
  if (fives.size() <= static_cast<std::size_t>(-e)) fives.resize(static_cast<std::size_t>(-e) + 1);
  Decimal& five = fives[static_cast<std::size_t>(-e)];
  if (five.digits.empty()) five = Power(5, -e);
  Decimal product = Dec(whole) * five;
  product.exponent += e;
  return product;
}

// A number as the converter shows it ("-8.33333333333333E-02"), without its sign.
Decimal Parsed(const std::string& text) {
  std::vector<long long> cells;
  int exponent = 0;
  bool afterPoint = false;
  std::size_t i = text[0] == '-' ? 1 : 0;
  for (; i < text.size() && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      afterPoint = true;
      continue;
    }
    cells.insert(cells.begin(), text[i] - '0');
    if (afterPoint) --exponent;
  }
  if (i < text.size()) exponent += std::stoi(text.substr(i + 1));
  return Normalized(cells, exponent);
}

// A unit's size as an exact fraction of its quantity's SI unit: the product of
// the numerator's definitions over the product of the denominator's.
struct ExactSize {
  std::vector<const char*> numerator;
  std::vector<const char*> denominator;
};

Decimal Product(const std::vector<const char*>& factors) {
  Decimal product = Dec(1);
  for (const char* factor : factors) product = product * Parsed(factor);
  return product;
}

// The units of each tab from 1 in = 0.0254 m, 1 ft = 0.3048 m, 1 lb = 0.45359237 kg,
// g = 9.80665 m/s² and 1 short ton = 2000 lb.
const std::vector<std::vector<ExactSize>>& ExactSizes() {
  static const std::vector<std::vector<ExactSize>> sizes{
      {{{"0.0254"}, {}}, {{"0.3048"}, {}}, {{"0.01"}, {}}, {{"1"}, {}}},
      {{{"0.45359237", "9.80665"}, {}},
       {{"2000", "0.45359237", "9.80665"}, {}},
       {{"1000"}, {}},
       {{"1000000"}, {}},
       {{"1000", "0.45359237", "9.80665"}, {}}},
      {{{"0.45359237", "9.80665"}, {"0.0254"}},
       {{"0.45359237", "9.80665"}, {"0.3048"}},
       {{"1000"}, {}},
       {{"1000000"}, {}}},
      {{{"0.45359237", "9.80665"}, {"0.0254", "0.0254"}},
       {{"1000", "0.45359237", "9.80665"}, {"0.0254", "0.0254"}},
       {{"0.45359237", "9.80665"}, {"0.3048", "0.3048"}},
       {{"1"}, {}},
       {{"1000000"}, {}}},
      {{{"0.45359237", "9.80665"}, {"0.0254", "0.0254", "0.0254"}},
       {{"0.45359237", "9.80665"}, {"0.0254", "0.0254", "0.3048"}},
       {{"1"}, {}},
       {{"1000000"}, {}}},
  };
  return sizes;
}

// A conversion's exact value |x| = over / under.
struct ExactValue {
  Decimal over;
  Decimal under;
};

// The ratio of the two units' sizes, as over / under.
const ExactValue& ExactRatio(int tab, int from, int to) {
  static std::map<std::tuple<int, int, int>, ExactValue> ratios;
  auto [at, added] = ratios.try_emplace({tab, from, to});
  if (added) {
    const ExactSize& a = ExactSizes()[static_cast<std::size_t>(tab)][static_cast<std::size_t>(from)];
    const ExactSize& b = ExactSizes()[static_cast<std::size_t>(tab)][static_cast<std::size_t>(to)];
    at->second = {Product(a.numerator) * Product(b.denominator),
                  Product(a.denominator) * Product(b.numerator)};
  }
  return at->second;
}

// Whether `shown` is the exact value rounded once to 15 significant digits,
// halves to even. The digits' own place decides the rounding unit, except
// below a power of ten, where the rounding came from the decade below.
std::string WrongDigits(const std::string& shown, const ExactValue& x, bool negative) {
  const std::string why = "shows " + shown + ": ";
  if (shown == "Overflow") return why + "a finite value";
  if (x.over.digits.empty()) return shown == "0" ? "" : why + "exactly 0";
  if ((shown[0] == '-') != negative) return why + "the wrong sign";
  const Decimal s = Parsed(shown);
  if (s.digits.empty() || s.digits.size() > 15) return why + "not 15 significant digits";
  const Decimal scaled = s * x.under;
  const bool powerOfTen = s.digits.size() == 1 && s.digits[0] == 1;
  const int unit = s.Top() - 15 - (powerOfTen && Compare(x.over, scaled) < 0 ? 1 : 0);
  const Decimal half = Dec(5, unit - 1) * x.under;
  const int low = Compare(x.over, Combine(scaled, half, -1));
  const int high = Compare(x.over, Combine(scaled, half, 1));
  if (low < 0 || high > 0) return why + "not the nearest 15 digits";
  if ((low == 0 || high == 0) && s.DigitAt(unit) % 2 != 0) return why + "a half not rounded to even";
  return "";
}

// Whether `d` is the double nearest the exact value (a half going to the even mantissa).
std::string WrongDouble(double d, const ExactValue& x) {
  const double magnitude = std::fabs(d);
  const Decimal exact = Exactly(magnitude);
  auto midpoint = [&](double neighbour) {
    const Decimal sum = Combine(exact, Exactly(neighbour), 1) * Dec(5, -1);
    return Compare(x.over, sum * x.under);
  };
  const int below = magnitude == 0 ? 1 : midpoint(std::nextafter(magnitude, 0.0));
  const int above = midpoint(std::nextafter(magnitude, INFINITY));
  const bool evenMantissa = (std::bit_cast<std::uint64_t>(magnitude) & 1) == 0;
  if (below < 0 || above > 0 || ((below == 0 || above == 0) && !evenMantissa))
    return "gives " + FormatGeneralDigits(d, 17) + ", not the nearest double";
  return "";
}

// The digits with the decimal point `point` places from their left end: before
// them (with zeros) when not positive, after them (with zeros) past their end.
std::string PointedDigits(const std::string& digits, int point) {
  const int nDigits = static_cast<int>(digits.size());
  if (point <= 0) return "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  if (point >= nDigits) return digits + std::string(static_cast<std::size_t>(point - nDigits), '0');
  return digits.substr(0, static_cast<std::size_t>(point)) + "." +
         digits.substr(static_cast<std::size_t>(point));
}

// Values typed as one would: a few significant digits, at many places.
std::vector<std::string> TypedValues() {
  std::mt19937_64 random(20240601);
  std::vector<std::string> values{"2740.6"};
  while (values.size() < 200) {
    const int nDigits = static_cast<int>(random() % 7) + 1;
    std::string digits = std::to_string(random() % 9 + 1);
    for (int i = 1; i < nDigits; ++i) digits += std::to_string(random() % 10);
    const int point = static_cast<int>(random() % 13) - 6;  // where the point goes, from the left end
    const std::string text = PointedDigits(digits, point);
    values.push_back(random() % 5 == 0 ? "-" + text : text);
  }
  return values;
}

// Typed values in every unit to every unit of its tab: each shown digit against
// the exact value of the typed decimal, each value against the exact value of
// the double typed. Rounding an extended-precision product to a double and then
// to 15 digits once showed a wrong last digit for about one in a hundred such
// values (2740.6 cm showed 89.9146981627296 ft).
TEST(UnitConverterTest, EveryShownDigitIsTheExactValueRoundedOnce) {
  std::vector<std::string> wrong;
  std::size_t nWrong = 0;
  for (const std::string& typed : TypedValues()) {
    double v = 0;
    std::from_chars(typed.data(), typed.data() + typed.size(), v);
    const Decimal exactV = Exactly(v);
    const Decimal exactTyped = Parsed(typed);
    for (int tab = 0; tab < ConverterTab::kCount; ++tab) {
      const int nUnits = static_cast<int>(ConverterQuantities()[tab].units.size());
      for (int from = 0; from < nUnits; ++from) {
        const std::vector<std::string> shown = ConvertUnitsText(tab, from, typed);
        const std::vector<double> values = ConvertUnits(tab, from, v);
        for (int to = 0; to < nUnits; ++to) {
          const ExactValue& ratio = ExactRatio(tab, from, to);
          std::string problem =
              WrongDigits(shown[static_cast<std::size_t>(to)], {exactTyped * ratio.over, ratio.under}, v < 0);
          if (problem.empty())
            problem = WrongDouble(values[static_cast<std::size_t>(to)], {exactV * ratio.over, ratio.under});
          if (problem.empty()) continue;
          if (++nWrong <= 10)
            wrong.push_back(typed + " " + std::string(ConverterQuantities()[tab].units[from]) + " in " +
                            std::string(ConverterQuantities()[tab].units[to]) + " " + problem);
        }
      }
    }
  }
  EXPECT_EQ(nWrong, 0u) << ::testing::PrintToString(wrong);
}

// Where the exact value of the typed decimal lies near a tie of the 15th digit,
// the double nearest the typed text is off by enough to tip the last digit: the
// digits shown are those of the typed decimal itself, whichever way it is
// written (sign, exponent, blanks, a comma that ends the number).
TEST(UnitConverterTest, TypedDecimalsNearATieShowTheirExactDigits) {
  struct Typed {
    int tab;
    int unit;
    std::string input;
    std::string exact;  // the number read, as the checks below parse it
  };
  const std::string thirds = "0." + std::string(1000, '3');
  const std::vector<Typed> cases{
      {ConverterTab::kLength, 2, "0.77", "0.77"},
      {ConverterTab::kLength, 2, "+77e-2", "0.77"},
      {ConverterTab::kLength, 2, " 0 .7 7,5", "0.77"},
      {ConverterTab::kLength, 2, "0.15", "0.15"},
      {ConverterTab::kLength, 2, "-1.5E-1", "-0.15"},
      {ConverterTab::kLength, 2, "4.043147", "4.043147"},
      {ConverterTab::kLength, 2, "0.004043147e+3", "4.043147"},
      {ConverterTab::kLength, 0, "93213.7614999502", "93213.7614999502"},
      {ConverterTab::kLength, 0, "000932137614999502000e-13", "93213.7614999502"},
      {ConverterTab::kLength, 0, thirds, thirds},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.tab) + " unit " + std::to_string(c.unit) + " input '" +
                 c.input.substr(0, 40) + "'");
    const std::vector<std::string> shown = ConvertUnitsText(c.tab, c.unit, c.input);
    ASSERT_EQ(shown.size(), ConverterQuantities()[c.tab].units.size());
    for (int to = 0; to < static_cast<int>(shown.size()); ++to) {
      const ExactValue& ratio = ExactRatio(c.tab, c.unit, to);
      EXPECT_EQ(WrongDigits(shown[static_cast<std::size_t>(to)], {Parsed(c.exact) * ratio.over, ratio.under},
                            c.exact[0] == '-'),
                "")
          << "in " << ConverterQuantities()[c.tab].units[to];
    }
  }
  // The digits as shown: the double read from the text showed …011, …968, …032 and …873.
  ExpectShown({
      {ConverterTab::kLength, 2, "0.77", {"0.303149606299213", "0.025262467191601", "0.77", "0.0077"}},
      {ConverterTab::kLength, 2, "0.15", {"5.90551181102362E-02", "4.92125984251969E-03", "0.15", "0.0015"}},
      {ConverterTab::kLength,
       2,
       "4.043147",
       {"1.59179015748031", "0.132649179790026", "4.043147", "0.04043147"}},
      {ConverterTab::kLength,
       0,
       "93213.7614999502",
       {"93213.7614999502", "7767.81345832918", "236762.954209874", "2367.62954209874"}},
      // What reads as infinite, or as 0 below the doubles, reads so as before.
      {ConverterTab::kLength, 0, "1e400", {"Overflow", "Overflow", "Overflow", "Overflow"}},
      {ConverterTab::kLength, 0, "-1e-400", {"0", "0", "0", "0"}},
  });
}

// Typed decimals of up to 17 significant digits, written in the ways the
// reading rule allows, each in every unit of a tab, against the exact value of
// the decimal typed. Read into a double first, about one in two hundred such
// texts showed a wrong 15th digit.
TEST(UnitConverterTest, RandomTypedDecimalsShowTheirExactDigits) {
  std::mt19937_64 random(41);
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); };
  std::vector<std::string> wrong;
  std::size_t nWrong = 0;
  for (int n = 0; n < 3000; ++n) {
    const int nDigits = below(17) + 1;
    std::string digits = std::to_string(below(9) + 1);
    for (int i = 1; i < nDigits; ++i) digits += std::to_string(below(10));
    // The value is digits × 10^(point - nDigits + exponent).
    const int point = below(17) - 8 + (nDigits + 1) / 2;
    const int exponent = below(4) == 0 ? below(41) - 20 : 0;
    std::string text = PointedDigits(digits, point);
    if (exponent != 0)
      text += (below(2) == 0 ? "e" : "E") + std::string(exponent > 0 && below(2) == 0 ? "+" : "") +
              std::to_string(exponent);
    const bool negative = below(5) == 0;
    if (negative) text.insert(0, "-");
    std::vector<long long> cells;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) cells.push_back(*d - '0');
    const Decimal exactTyped = Normalized(cells, point - nDigits + exponent);

    const int tab = below(ConverterTab::kCount);
    const int nUnits = static_cast<int>(ConverterQuantities()[tab].units.size());
    const int from = below(nUnits);
    const std::vector<std::string> shown = ConvertUnitsText(tab, from, text);
    for (int to = 0; to < nUnits; ++to) {
      const ExactValue& ratio = ExactRatio(tab, from, to);
      const std::string problem =
          WrongDigits(shown[static_cast<std::size_t>(to)], {exactTyped * ratio.over, ratio.under}, negative);
      if (problem.empty()) continue;
      if (++nWrong <= 10)
        wrong.push_back(text + " " + std::string(ConverterQuantities()[tab].units[from]) + " in " +
                        std::string(ConverterQuantities()[tab].units[to]) + " " + problem);
    }
  }
  EXPECT_EQ(nWrong, 0u) << ::testing::PrintToString(wrong);
}

}  // namespace
}  // namespace kovra
