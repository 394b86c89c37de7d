// The background's colours along a run, worked several pixels at once, against the colour of
// each pixel on its own: runs of every length and start, through black, clipped and saturated
// colours, give the same pixels.
#include "view/cie/cie_colour_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace orva {
namespace {

TEST(CieColourRun, EveryPixelIsTheColourOfItsOwnLinearComponents) {
  const struct {
    const char* name;
    LinearRgb start;
    LinearRgb step;
  } cases[] = {
      // Across the whole diagram row near the white point: every component crosses from negative
      // to positive and the largest changes hands.
      {"white row", {-1.2, 1.9, 0.4}, {0.0031, -0.0017, 0.0009}},
      // Negative everywhere: black throughout.
      {"black", {-0.5, -0.2, -0.1}, {-0.001, -0.0004, 0.0}},
      // Zero and negative components give way to positive ones mid-run.
      {"from black", {-0.05, -0.03, 0.0}, {0.0004, 0.0002, 0.0001}},
      // A zoomed row: steps far below an encoding step.
      {"zoomed", {0.81, 0.77, 0.64}, {1.3e-7, -2.1e-7, 4.0e-8}},
      // Large values, where the encoding saturates.
      {"bright", {40.0, 3.0, 0.02}, {-0.02, 0.05, 0.3}},
  };
  std::vector<QRgb> line(300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int originX : {-37, 0, 5, 17500}) {
      for (int from = 0; from < 12; ++from) {
        for (const int length : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 250}) {
          const int to = from + length - 1;
          std::fill(line.begin(), line.end(), qRgb(1, 2, 3));
          PaintColourRun(line.data(), from, to, originX, c.start, c.step);
          for (int column = 0; column < static_cast<int>(line.size()); ++column) {
            const double x = column + originX;
            const QRgb expected = column >= from && column <= to
                                      ? DisplayedColour({c.start.r + x * c.step.r, c.start.g + x * c.step.g,
                                                         c.start.b + x * c.step.b})
                                      : qRgb(1, 2, 3);
            ASSERT_EQ(line[static_cast<std::size_t>(column)], expected)
                << "origin " << originX << ", run " << from << ".." << to << ", column " << column;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace orva
