#include "data/bins/bin_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "data/bins/bin_geometry.h"
#include "data/bins/bin_overlap.h"
#include "tests/data/bins/bin_test_records.h"

namespace orva {
namespace {

constexpr BinQuad kSquare = {{{0.2f, 0.2f}, {0.4f, 0.2f}, {0.4f, 0.4f}, {0.2f, 0.4f}}};

struct OverlapCase {
  const char* what;
  BinQuad other;
  bool overlap;
};

TEST(BinsOverlap, NeedsACommonPieceOfPositiveArea) {
  const OverlapCase cases[] = {
      {"identical", kSquare, true},
      {"identical, clockwise", {{{0.2f, 0.4f}, {0.4f, 0.4f}, {0.4f, 0.2f}, {0.2f, 0.2f}}}, true},
      {"shared edge", {{{0.4f, 0.2f}, {0.6f, 0.2f}, {0.6f, 0.4f}, {0.4f, 0.4f}}}, false},
      {"touching corner", {{{0.4f, 0.4f}, {0.6f, 0.4f}, {0.6f, 0.6f}, {0.4f, 0.6f}}}, false},
      {"apart", {{{0.5f, 0.5f}, {0.6f, 0.5f}, {0.6f, 0.6f}, {0.5f, 0.6f}}}, false},
      {"positive-area overlap", {{{0.3f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.5f}, {0.3f, 0.5f}}}, true},
      {"one grid step deep", {{{0.3999f, 0.2f}, {0.6f, 0.2f}, {0.6f, 0.4f}, {0.3999f, 0.4f}}}, true},
      {"inside the other", {{{0.25f, 0.25f}, {0.3f, 0.25f}, {0.3f, 0.3f}, {0.25f, 0.3f}}}, true},
      {"all corners on one line", {{{0.1f, 0.3f}, {0.5f, 0.3f}, {0.3f, 0.3f}, {0.2f, 0.3f}}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BinsOverlap(c.other, kSquare), c.overlap);
    EXPECT_EQ(BinsOverlap(kSquare, c.other), c.overlap);
  }
}

// Corners entered out of order overlap the strip along the square's top in two separate pieces.
constexpr BinQuad kTopStrip = {{{0.0f, 0.3f}, {0.4f, 0.3f}, {0.4f, 0.4f}, {0.0f, 0.4f}}};
// A bow tie with its loops left and right of x = 0.2.
constexpr BinQuad kCrossed = {{{0.0f, 0.0f}, {0.4f, 0.4f}, {0.4f, 0.0f}, {0.0f, 0.4f}}};
// A V whose notch reaches down to (0.2, 0.2).
constexpr BinQuad kConcave = {{{0.0f, 0.4f}, {0.2f, 0.0f}, {0.4f, 0.4f}, {0.2f, 0.2f}}};

TEST(BinsOverlap, CountsEveryPieceOfAnIntersectionInSeveralPieces) {
  EXPECT_TRUE(BinsOverlap(kCrossed, kTopStrip));
  EXPECT_TRUE(BinsOverlap(kConcave, kTopStrip));
  EXPECT_TRUE(BinsOverlap(kTopStrip, kConcave));
}

TEST(CornerRepair, TurnsACrossedOrderIntoTheQuadrangleOfTheSameCorners) {
  const BinQuad entered = {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}};
  const auto repaired = RepairCornerOrder(entered);
  ASSERT_TRUE(repaired.has_value());
  const BinQuad expected = {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ((*repaired)[k].x, expected[k].x) << k;
    EXPECT_EQ((*repaired)[k].y, expected[k].y) << k;
  }
  EXPECT_LT(SignedPolygonArea(*repaired), 0.0);

  const BinQuad otherCrossing = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
  const BinQuad fixed = RepairedOrSame(otherCrossing);
  EXPECT_DOUBLE_EQ(SignedPolygonArea(fixed), -1.0);
}

TEST(CornerRepair, LeavesConvexAndDegenerateOrdersAlone) {
  const BinQuad unchanged[] = {
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
      {{{0, 0}, {0.5f, 0}, {1, 0}, {0.5f, 1}}},
  };
  for (const BinQuad& corners : unchanged) EXPECT_FALSE(RepairCornerOrder(corners).has_value());
}

TEST(CornerRepair, GivesAConcaveEntryOneOfItsOwnSimpleOrders) {
  const auto repaired = RepairCornerOrder(kConcave);
  ASSERT_TRUE(repaired.has_value());
  // The same four corners, running clockwise round another concave outline.
  EXPECT_NEAR(SignedPolygonArea(*repaired), -0.06, 1e-7);
  for (const BinPoint& corner : kConcave)
    EXPECT_TRUE(std::any_of(repaired->begin(), repaired->end(),
                            [&](const BinPoint& p) { return p.x == corner.x && p.y == corner.y; }));
}

CornerTexts texts(const char* x1, const char* y1, const char* x2, const char* y2, const char* x3,
                  const char* y3, const char* x4, const char* y4) {
  return {x1, y1, x2, y2, x3, y3, x4, y4};
}

struct CornerCheckCase {
  const char* what;
  CornerTexts corners;
  bool allowOverlap;
  std::optional<std::string_view> excluded;
  CornerCheck result;
};

TEST(CornerCheck, RefusesNumbersFirstThenOverlaps) {
  const std::vector<TBinRecord> bins = {
      makeBin("A", kSquare), makeBin("Strip", {{{0.0f, 0.6f}, {0.4f, 0.6f}, {0.4f, 0.7f}, {0.0f, 0.7f}}})};
  const CornerTexts apart = texts("0.5", "0.2", "0.6", "0.2", "0.6", "0.4", "0.5", "0.4");
  const CornerTexts same = texts("0.2", "0.2", "0.4", "0.2", "0.4", "0.4", "0.2", "0.4");
  const CornerCheckCase cases[] = {
      {"apart", apart, false, std::nullopt, CornerCheck::Fine},
      {"repeats a bin", same, false, std::nullopt, CornerCheck::Overlap},
      {"repeats a bin, overlapping allowed", same, true, std::nullopt, CornerCheck::Fine},
      {"repeats the bin being changed", same, false, "A", CornerCheck::Fine},
      {"repeats a bin other than the one changed", same, false, "Strip", CornerCheck::Overlap},
      {"shares an edge", texts("0.4", "0.2", "0.6", "0.2", "0.6", "0.4", "0.4", "0.4"), false, std::nullopt,
       CornerCheck::Fine},
      {"a corner of 1.0", texts("0.5", "0.2", "1.0", "0.2", "1.0", "0.4", "0.5", "0.4"), false, std::nullopt,
       CornerCheck::Fine},
      {"a corner of 1.0001", texts("0.5", "0.2", "1.0001", "0.2", "0.6", "0.4", "0.5", "0.4"), false,
       std::nullopt, CornerCheck::NotNumber},
      {"a negative corner", texts("-0.5", "-0.2", "-0.1", "-0.2", "-0.1", "-0.1", "-0.5", "-0.1"), false,
       std::nullopt, CornerCheck::Fine},
      {"a text that is no number", texts("0.5", "0.2", "0.6", "0.2x", "0.6", "0.4", "0.5", "0.4"), false,
       std::nullopt, CornerCheck::NotNumber},
      {"an empty corner", texts("0.5", "0.2", "0.6", "0.2", "0.6", "0.4", "0.5", ""), false, std::nullopt,
       CornerCheck::NotNumber},
      {"no number and overlapping", texts("0.2", "0.2", "0.4", "0.2", "0.4", "0.4", "0.2", "x"), false,
       std::nullopt, CornerCheck::NotNumber},
      {"decimal commas", texts("0,5", "0,2", "0,6", "0,2", "0,6", "0,4", "0,5", "0,4"), false, std::nullopt,
       CornerCheck::Fine},
      {"concave, overlapping the strip in two pieces",
       texts("0", "0.75", "0.2", "0.45", "0.4", "0.75", "0.2", "0.55"), false, std::nullopt,
       CornerCheck::Overlap},
      {"crossed, over the strip", texts("0", "0.55", "0.4", "0.75", "0.4", "0.55", "0", "0.75"), false,
       std::nullopt, CornerCheck::Overlap},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckBinCorners(c.corners, c.allowOverlap, bins, c.excluded), c.result);
  }
}

EllipseTexts ellipseTexts(const char* cx, const char* cy, const char* a, const char* b, const char* angle) {
  return {cx, cy, a, b, angle};
}

struct EllipseCheckCase {
  const char* what;
  EllipseTexts fields;
  const char* name;
  EllipseCheck result;
};

TEST(EllipseCheck, ChecksNumbersCentreAxesAngleAndCentreInThatOrder) {
  std::vector<TEllipseRecord> ellipses(1);
  SetRecordName(ellipses[0].name, "3000");
  ellipses[0].cx = 0.44f;
  ellipses[0].cy = 0.403f;
  const EllipseCheckCase cases[] = {
      {"fine", ellipseTexts("0.38", "0.38", "0.003", "0.001", "53.7"), "4000", EllipseCheck::Fine},
      {"no number", ellipseTexts("0.38", "0.38", "0.003", "0.001", "ab"), "4000", EllipseCheck::NotNumber},
      {"no number before a bad centre", ellipseTexts("1.5", "0.38", "x", "0.001", "53"), "4000",
       EllipseCheck::NotNumber},
      {"centre x below 0", ellipseTexts("-0.1", "0.38", "0.003", "0.001", "53"), "4000",
       EllipseCheck::CentreOutOfRange},
      {"centre y above 1", ellipseTexts("0.38", "1.1", "0.003", "0.001", "53"), "4000",
       EllipseCheck::CentreOutOfRange},
      {"bad centre before a bad axis", ellipseTexts("1.1", "0.38", "0", "0.001", "53"), "4000",
       EllipseCheck::CentreOutOfRange},
      {"a of 0", ellipseTexts("0.38", "0.38", "0", "0.001", "53"), "4000", EllipseCheck::AxisOutOfRange},
      {"b above 1", ellipseTexts("0.38", "0.38", "0.003", "1.5", "53"), "4000", EllipseCheck::AxisOutOfRange},
      {"a of 1", ellipseTexts("0.38", "0.38", "1", "1", "0"), "4000", EllipseCheck::Fine},
      {"bad axis before a bad angle", ellipseTexts("0.38", "0.38", "0", "0.001", "400"), "4000",
       EllipseCheck::AxisOutOfRange},
      {"angle 360", ellipseTexts("0.38", "0.38", "0.003", "0.001", "360"), "4000", EllipseCheck::Fine},
      {"angle 360.5", ellipseTexts("0.38", "0.38", "0.003", "0.001", "360.5"), "4000",
       EllipseCheck::AngleOutOfRange},
      {"negative angle", ellipseTexts("0.38", "0.38", "0.003", "0.001", "-1"), "4000",
       EllipseCheck::AngleOutOfRange},
      {"another ellipse's centre", ellipseTexts("0.44", "0.403", "0.003", "0.001", "53"), "4000",
       EllipseCheck::SameCentre},
      {"its own centre", ellipseTexts("0.44", "0.403", "0.003", "0.001", "53"), "3000", EllipseCheck::Fine},
      {"bad angle before the same centre", ellipseTexts("0.44", "0.403", "0.003", "0.001", "361"), "4000",
       EllipseCheck::AngleOutOfRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckEllipseTexts(c.fields, c.name, ellipses), c.result);
  }
}

TEST(CctName, TakesWholeKelvinsFrom2700To8000) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"3000", "3000"},
      {"2700", "2700"},
      {"8000", "8000"},
      {"03000", "3000"},
      {"2699", std::nullopt},
      {"8001", std::nullopt},
      {"3000K", std::nullopt},
      {"30.5", std::nullopt},
      {"", std::nullopt},
      {"-3000", std::nullopt},
      {" 3000", std::nullopt},
      {"99999999999", std::nullopt},
      {"000000000000000003000", "3000"},
  };
  for (const auto& [text, name] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(NormalisedCctName(text), name);
  }
}

TEST(RemoveMarkedRecords, RemovesEveryMarkedRecordInPlace) {
  std::vector<TBinRecord> bins = {makeBin("A", kSquare), makeBin("B", kSquare), makeBin("C", kSquare)};
  EXPECT_EQ(RemoveMarkedRecords(bins), 0);
  bins[0].deleteMark = 1;
  bins[2].deleteMark = 1;
  EXPECT_EQ(RemoveMarkedRecords(bins), 2);
  ASSERT_EQ(bins.size(), 1u);
  EXPECT_EQ(RecordName(bins[0].name), "B");
}

}  // namespace
}  // namespace orva
