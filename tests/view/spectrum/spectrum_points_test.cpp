/*
 * Checks how SpectrumChartPoints turns a colour result into plotted points. Each test sets up a
 * SpectrumShape, passes it through ShapedResult and examines the list that comes back. The
 * parameterised suite looks at one point per combination of scale mode, unit and source; the
 * single tests cover the number of points, where they start and a peak of zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/view/spectrum/spectrum_fixture.h"
#include "view/spectrum/spectrum_chart_points.h"

namespace orva::testing {
namespace {

// The shape's v(550) = 1, v(650) = 0; v(500) = v(600) = 0.5. Scale 2.5, peak value 3.0.
struct PointCase {
  const char* name;
  ScaleMode mode;
  bool photon;
  // Matters for absolute and fit power only: at 500 nm, fit gives 0.5 × 2.5 = 1.25 for Fill and
  // 0.5 × 3.0 = 1.5 for Refill.
  PointSource source;
  float wavelength;
  double expected;
};

class SpectrumChartPointsTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(SpectrumChartPointsTest, PlotsTheValueOfTheModeAndUnit) {
  const PointCase& c = GetParam();
  const SpectrumShape shape;
  const auto points = SpectrumChartPoints(*ShapedResult(shape), c.mode, c.photon, c.source);
  ASSERT_EQ(points.size(), 401u);
  // The points lie 1 nm apart, so the distance from the start is the index.
  const auto index = static_cast<std::size_t>(c.wavelength - shape.start);
  EXPECT_DOUBLE_EQ(points[index].x(), c.wavelength);
  EXPECT_NEAR(points[index].y(), c.expected, std::fabs(c.expected) * 1e-4 + 1e-9) << c.name;
}

const double kPhoton550 = PhysicalPhotonFlux(2.5, 550.0);

// The tests are named by index because the case names contain spaces, which GoogleTest does not
// accept in a test name.
INSTANTIATE_TEST_SUITE_P(
    Modes, SpectrumChartPointsTest,
    ::testing::Values(
        PointCase{"relative power peaks at 1", ScaleMode::Relative, false, PointSource::Fill, 550.0f, 1.0},
        PointCase{"relative power half", ScaleMode::Relative, false, PointSource::Refill, 600.0f, 0.5},
        PointCase{"absolute fill uses the scale", ScaleMode::Absolute, false, PointSource::Fill, 550.0f, 2.5},
        PointCase{"absolute refill uses the peak value", ScaleMode::Absolute, false, PointSource::Refill, 550.0f,
                  3.0},
        PointCase{"fit fill uses the scale", ScaleMode::Fit, false, PointSource::Fill, 500.0f, 1.25},
        PointCase{"fit refill uses the peak value", ScaleMode::Fit, false, PointSource::Refill, 500.0f, 1.5},
        PointCase{"relative photon is 1 at the power peak", ScaleMode::Relative, true, PointSource::Fill, 550.0f,
                  1.0},
        // Half the power at a longer wavelength carries more than half the photons.
        PointCase{"relative photon above the peak", ScaleMode::Relative, true, PointSource::Fill, 600.0f,
                  0.5 * 600.0 / 550.0},
        PointCase{"absolute photon", ScaleMode::Absolute, true, PointSource::Fill, 550.0f, kPhoton550},
        PointCase{"absolute photon refill keeps the scale", ScaleMode::Absolute, true, PointSource::Refill, 550.0f,
                  kPhoton550},
        PointCase{"fit photon", ScaleMode::Fit, true, PointSource::Fill, 500.0f, PhysicalPhotonFlux(1.25, 500.0)}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(SpectrumChartPointCount, IsTheTruncatedSpanPlusOneAndNeverBeyondASpectrum) {
  struct Case {
    float start, end;
    std::size_t count;
    float firstX;
  };
  // The span is cut to a whole number before one is added: 780 - 380.5 = 399.5 gives 399 + 1 =
  // 400. A reversed range gives no points.
  for (const Case c : {Case{380.0f, 780.0f, 401, 380.0f}, Case{380.5f, 780.0f, 400, 380.5f},
                       Case{360.0f, 360.0f, 1, 360.0f}, Case{780.0f, 380.0f, 0, 0.0f},
                       Case{300.0f, 5000.0f, kSpectrumCapacity, 300.0f}}) {
    SpectrumShape shape;
    shape.start = c.start;
    shape.end = c.end;
    const auto points = SpectrumChartPoints(*ShapedResult(shape), ScaleMode::Relative, false, PointSource::Fill);
    ASSERT_EQ(points.size(), c.count) << c.start << ".." << c.end;
    // front() on an empty list is undefined, so the reversed range skips this check and its firstX
    // goes unread.
    if (!points.empty()) {
      EXPECT_DOUBLE_EQ(points.front().x(), c.firstX);
    }
  }
}

TEST(SpectrumChartPointCount, PhotonPointsSitOnWholeWavelengths) {
  SpectrumShape shape;
  shape.start = 380.5f;
  const auto points = SpectrumChartPoints(*ShapedResult(shape), ScaleMode::Relative, true, PointSource::Fill);
  EXPECT_DOUBLE_EQ(points.front().x(), 380.0);
}

// With a scale of 0 the division would be 0 / 0, a NaN, which equals nothing and so fails the
// comparison.
TEST(SpectrumChartPointCount, AZeroPhotonPeakPlotsZeroInsteadOfDividingByIt) {
  SpectrumShape shape;
  shape.scale = 0.0f;
  for (const QPointF& point : SpectrumChartPoints(*ShapedResult(shape), ScaleMode::Relative, true, PointSource::Fill))
    ASSERT_EQ(point.y(), 0.0) << point.x();
}

}  // namespace
}  // namespace orva::testing
