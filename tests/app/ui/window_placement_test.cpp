// Where a window's client area goes so that its frame, title bar included, sits in the middle.
#include <gtest/gtest.h>

#include <ostream>

#include "app/ui/window_placement.h"

static void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace orva::testing {
namespace {

TEST(WindowPlacement, TheFrameSitsInTheMiddleOfTheAreaAndOnTheScreen) {
  const QRect screen(0, 0, 1920, 1080);
  const QMargins titled(1, 23, 1, 1);
  struct Case {
    const char* what;
    QSize client;
    QMargins frame;
    QRect area;
    QRect expected;
  };
  const Case cases[] = {
      // The title bar's height shifts the client down by half of it, not by all of it.
      {"middle of the screen", {400, 300}, titled, screen, {760, 401, 400, 300}},
      {"no frame known", {400, 300}, {}, screen, {760, 390, 400, 300}},
      {"middle of an owner", {400, 300}, titled, {100, 50, 1026, 766}, {413, 294, 400, 300}},
      // An owner near the screen's edge: the dialog stays on the screen, title bar and all.
      {"owner off the left", {400, 300}, titled, {-900, -200, 1026, 766}, {1, 44, 400, 300}},
      {"owner off the right", {400, 300}, titled, {1700, 600, 1026, 766}, {1519, 779, 400, 300}},
      {"larger than the screen", {2000, 1200}, titled, screen, {1, 23, 2000, 1200}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(centredClient(c.client, c.frame, c.area, screen), c.expected) << c.what;
}

TEST(WindowPlacement, FrameMarginsAreHowFarTheFrameReachesPastTheClient) {
  EXPECT_EQ(frameMargins(QRect(10, 20, 402, 324), QRect(11, 43, 400, 300)), QMargins(1, 23, 1, 1));
  EXPECT_EQ(frameMargins(QRect(11, 43, 400, 300), QRect(11, 43, 400, 300)), QMargins());
}

}  // namespace
}  // namespace orva::testing
