// Stored colours keep red in the low byte: the conversions must not swap red and blue.
#include "data/queues/t_color_qcolor.h"

#include <gtest/gtest.h>

#include "data/queues/sp_tank_q.h"

namespace orva {
namespace {

struct ColourCase {
  TColor stored;
  QColor colour;
};

TEST(StoredColour, ConvertsBothWaysWithRedInTheLowByte) {
  const ColourCase cases[] = {
      {0x000000FFu, QColor(255, 0, 0)},  // red
      {0x0000FF00u, QColor(0, 255, 0)},  // green
      {0x00FF0000u, QColor(0, 0, 255)},  // blue
      {0x00123456u, QColor(0x56, 0x34, 0x12)}, {0x00FFFFFFu, QColor(255, 255, 255)},
      {0x00000000u, QColor(0, 0, 0)},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(QColorOf(c.stored), c.colour);
    EXPECT_EQ(TColorOf(c.colour), c.stored);
  }
}

TEST(StoredColour, IgnoresTheHighByteAndAlpha) {
  EXPECT_EQ(QColorOf(0x7F0000FFu), QColor(255, 0, 0));
  EXPECT_EQ(QColorOf(0x7F0000FFu).alpha(), 255);
  EXPECT_EQ(TColorOf(QColor(1, 2, 3, 4)), ColorFromRgb(1, 2, 3));
  EXPECT_EQ(TColorOf(QColor()), 0u);
}

TEST(StoredColour, PaletteRoundTrips) {
  for (int n = 0; n < TSPTankQMgr::kPaletteSize; ++n) {
    const TColor stored = TSPTankQMgr::PaletteColor(n);
    EXPECT_EQ(TColorOf(QColorOf(stored)), stored) << n;
  }
}

}  // namespace
}  // namespace orva
