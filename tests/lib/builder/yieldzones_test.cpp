// Yield zones: ring letters around pillars, gob and open targets, grid borders, refused material sets.
#include "lib/builder/yieldzones.h"

#include <gtest/gtest.h>

#include "tests/lib/builder/rastertext_support.h"

namespace nemba {
namespace {

using testing::CodesFromRows;
using testing::GoldenBlock;
using testing::MaterialsWithZones;
using testing::RowsOf;

// Names a pair of golden blocks, "name" and "name-zones", and the yield-zone count to peel with.
struct Fixture {
  const char* name;
  int nYZ;
};

class YieldZoneGolden : public ::testing::TestWithParam<Fixture> {};

TEST_P(YieldZoneGolden, LayersMatchTheHandWorkedGrid) {
  const std::string name = GetParam().name;
  CMatrix codes = CodesFromRows(GoldenBlock("yieldzones.txt", name));
  testing::RecordingSink sink;
  // The block "name" is peeled and must equal the block "name-zones", with no message sent.
  ASSERT_TRUE(PeelYieldZones(codes, MaterialsWithZones(GetParam().nYZ), sink.Sink()));
  EXPECT_EQ(RowsOf(codes), GoldenBlock("yieldzones.txt", name + "-zones"));
  EXPECT_TRUE(sink.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Grids, YieldZoneGolden,
                         ::testing::Values(Fixture{"pillar3x10", 3}, Fixture{"block6", 2},
                                           Fixture{"edge-and-gob", 2}, Fixture{"diagonal", 1}),
                         [](const auto& info) {
                           // Test parameter names may hold only letters, digits and underscores,
                           // so "edge-and-gob" becomes "edgeandgob".
                           std::string n = info.param.name;
                           std::erase(n, '-');
                           return n;
                         });

TEST(YieldZones, GobLettersAreTargetsByTheirMaterialType) {
  // With the gob 'F' retyped as coal (type 3), it no longer bounds the coal.
  CMatrix codes = CodesFromRows({"AAA", "AFA", "AAA"});
  // Materials 1 to 3 are coal and 4 to 6 are gobs; types[5] belongs to material 6, 'F'. As type 3,
  // 'F' is not a target, and with no '1' cells nothing changes. As type 5 again, every 'A' touches
  // 'F' once and becomes 'B'.
  RasterMaterials materials = MaterialsWithZones(1);  // gobs D, E, F
  materials.types[5] = 3;
  testing::RecordingSink sink;
  ASSERT_TRUE(PeelYieldZones(codes, materials, sink.Sink()));
  EXPECT_EQ(RowsOf(codes), (std::vector<std::string>{"AAA", "AFA", "AAA"}));
  materials.types[5] = 5;
  ASSERT_TRUE(PeelYieldZones(codes, materials, sink.Sink()));
  EXPECT_EQ(RowsOf(codes), (std::vector<std::string>{"BBB", "BFB", "BBB"}));
}

TEST(YieldZones, RefusedMaterialSetsLeaveTheGridAndFailTheStep) {
  const std::vector<std::string> rows{"1AA", "AAA"};
  struct Refusal {
    RasterMaterials materials;
    const char* message;
  };
  // Zero zones leave a single coal material, and coalLast 0 leaves no coal range. Each set must
  // fail with its own message and leave the codes untouched.
  RasterMaterials noZones = MaterialsWithZones(0);  // one coal material only
  RasterMaterials noRange = MaterialsWithZones(2);
  noRange.coalLast = 0;
  for (const Refusal& refusal :
       {Refusal{noZones, " Insufficient Coal Material Models for Yield Zone Generation "},
        Refusal{noRange, "Materials for this set are not defined"}}) {
    CMatrix codes = CodesFromRows(rows);
    testing::RecordingSink sink;
    EXPECT_FALSE(PeelYieldZones(codes, refusal.materials, sink.Sink()));
    EXPECT_EQ(sink.Last(), refusal.message);
    EXPECT_EQ(RowsOf(codes), rows);
  }
}

// The rule read literally: every layer scans the whole grid, counting into a copy.
std::vector<std::string> LiteralLayers(std::vector<std::string> rows, int nYZ,
                                       const std::string& gobLetters) {
  // Each layer reads `rows` and writes into the copy `next`. A cell changed in this layer
  // therefore does not count for its neighbours until the next layer.
  const int ny = static_cast<int>(rows.size()), nx = static_cast<int>(rows[0].size());
  for (int layer = 1; layer <= nYZ; ++layer) {
    const int z = nYZ - layer;
    // Layer 1 targets open '1' cells and the gobs; later layers target the two letters the
    // previous layer wrote. With nYZ = 3, layer 1 (z = 2) writes 'F'/'G', layer 2 (z = 1) targets
    // them and writes 'D'/'E', and layer 3 (z = 0) writes 'B'/'C'.
    const std::string targets =
        layer == 1 ? "1" + gobLetters : std::string{MaterialLetter(2 * z + 4), MaterialLetter(2 * z + 5)};
    std::vector<std::string> next = rows;
    for (int r = 0; r < ny; ++r) {
      for (int c = 0; c < nx; ++c) {
        // Only solid coal 'A' can take a zone letter.
        if (rows[r][c] != 'A') continue;
        int k = 0;
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            const int rr = r + dr, cc = c + dc;
            // Counts the up to eight neighbours that lie inside the grid and hold a target.
            if ((dr || dc) && rr >= 0 && rr < ny && cc >= 0 && cc < nx &&
                targets.find(rows[rr][cc]) != std::string::npos) {
              ++k;
            }
          }
        }
        // Four or more target neighbours give the higher letter 2z + 3; one to three give 2z + 2.
        if (k > 0) next[r][c] = MaterialLetter(k >= 4 ? 2 * z + 3 : 2 * z + 2);
      }
    }
    rows = next;
  }
  return rows;
}

TEST(YieldZones, SameLayersAsTheLiteralRuleOnRandomGrids) {
  unsigned state = 12345;
  // A fixed-seed linear congruential generator keeps every trial the same from run to run; the
  // shift keeps its higher bits.
  const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int trial = 0; trial < 20; ++trial) {
    // The zone count cycles through 1 to 6 over the 20 trials.
    const int nYZ = 1 + trial % 6;
    // The gobs are materials 2·nYZ + 2 to 2·nYZ + 4, as MaterialsWithZones defines them.
    const std::string gobs{MaterialLetter(2 * nYZ + 2), MaterialLetter(2 * nYZ + 3),
                           MaterialLetter(2 * nYZ + 4)};
    std::vector<std::string> rows(30, std::string(40, 'A'));
    for (std::string& row : rows) {
      for (char& code : row) {
        // About one cell in 20 is open '1', one in 20 is a random gob, and the rest is 'A'.
        const unsigned pick = next() % 20;
        code = pick == 0 ? '1' : pick == 1 ? gobs[next() % 3] : 'A';
      }
    }
    CMatrix codes = CodesFromRows(rows);
    testing::RecordingSink sink;
    ASSERT_TRUE(PeelYieldZones(codes, MaterialsWithZones(nYZ), sink.Sink()));
    EXPECT_EQ(RowsOf(codes), LiteralLayers(rows, nYZ, gobs)) << "trial " << trial;
  }
}

TEST(CountSubstring, MatchesDoNotOverlap) {
  // Matches do not overlap, so "aaa" holds "aa" once, and an empty pattern counts as no match.
  EXPECT_EQ(CountSubstring("aaa", "aa"), 1);
  EXPECT_EQ(CountSubstring("1HIJ", "I"), 1);
  EXPECT_EQ(CountSubstring("1HIJ", "*"), 0);
  EXPECT_EQ(CountSubstring("abc", ""), 0);
}

}  // namespace
}  // namespace nemba
