/*
 * Places chromaticities at known positions between the white point and the edge of the diagram,
 * then checks the wavelength DominantWavelength returns and the purity it writes into the record.
 * Most cases fill in only x and y; the monochromatic case derives them from a spectrum. Expected
 * edge points come from the shared locus table, and purples are expected as negative wavelengths.
 */
#include "instrument/colour/dominant_wavelength.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "instrument/colour/colour_spaces.h"
#include "instrument/colour/reference_tables.h"
#include "photometry_results.h"

namespace orva {
namespace {

using test::Monochromatic;

// Divided in float and then widened, so the cast in At gives back exactly the float 1/3 and a
// point meant to lie straight above the white has an x offset of exactly zero.
constexpr double kWhite = 1.0f / 3.0f;

std::unique_ptr<ColourResult> At(double x, double y) {
  auto record = ColourResultCreate();
  record->yxy[1] = static_cast<float>(x);
  record->yxy[2] = static_cast<float>(y);
  return record;
}

struct Point {
  double x, y;
};

// Indexes without a range check, one entry per nanometre from the table's first, so nm must lie
// within the table.
Point Locus(int nm) {
  const auto& locus = ColourTablesGet().locus;
  return {locus.x[nm - locus.first], locus.y[nm - locus.first]};
}

// The point a fraction f of the way from the white to p.
Point Towards(Point p, double f) { return {kWhite + f * (p.x - kWhite), kWhite + f * (p.y - kWhite)}; }

TEST(DominantWavelength, MonochromaticLightIsOnTheLocus) {
  for (int nm : {450, 500, 550, 600, 650}) {
    SCOPED_TRACE(nm);
    auto record = test::ResultWith(Monochromatic(static_cast<float>(nm)));
    float xyz[3] = {};
    SpecToXyz(xyz, kObserverCie1931, kIlluminantEmissive, *record->mainSpectrum);
    // ResultWith sets the spectrum and illuminance but not yxy, so the chromaticity has to be
    // written before the call.
    XyzToYxy(record->yxy, xyz);
    EXPECT_EQ(DominantWavelength(*record), nm);
    EXPECT_NEAR(record->purity, 1.0f, 1e-5f);
  }
}

TEST(DominantWavelength, PurityIsTheFractionOfTheWayToTheLocus) {
  for (int nm : {420, 480, 520, 575, 610, 680})
    for (double f : {0.05, 0.3, 0.75}) {
      SCOPED_TRACE(testing::Message() << nm << " nm, " << f);
      const Point c = Towards(Locus(nm), f);
      auto record = At(c.x, c.y);
      EXPECT_EQ(DominantWavelength(*record), nm);
      EXPECT_NEAR(record->purity, f, 1e-5);
    }
}

TEST(DominantWavelength, StraightAboveTheWhite) {
  // x exactly the white's 0.33333334 gives 554 nm, and the purity is still measured.
  auto record = At(kWhite, 0.5);
  EXPECT_EQ(DominantWavelength(*record), 554);
  const Point l = Locus(554);
  EXPECT_NEAR(record->purity, (0.5 - kWhite) / std::hypot(l.x - kWhite, l.y - kWhite), 1e-6);

  // The white itself has no direction: 554 still comes back, and the stale purity of 0.5 must be
  // overwritten with 0.
  auto white = At(kWhite, kWhite);
  white->purity = 0.5f;
  EXPECT_EQ(DominantWavelength(*white), 554);
  EXPECT_EQ(white->purity, 0.0f);
}

TEST(DominantWavelength, PurplesGiveTheComplementaryWavelengthNegative) {
  const Point violet = Locus(380), red = Locus(780);
  for (double u : {0.02, 0.3, 0.5, 0.8, 0.98})
    for (double f : {0.1, 0.5, 0.95}) {
      SCOPED_TRACE(testing::Message() << u << " along the purple line, " << f << " of the way");
      const Point edge{violet.x + u * (red.x - violet.x), violet.y + u * (red.y - violet.y)};
      const Point c = Towards(edge, f);
      auto record = At(c.x, c.y);
      const std::int32_t lambda = DominantWavelength(*record);
      // Fatal on failure, because -lambda is the table index below and must be positive.
      ASSERT_LT(lambda, 0);
      EXPECT_NEAR(record->purity, f, 1e-5);

      // The complementary point lies on the far side of the white, on the same line.
      const Point l = Locus(-lambda);
      const double cx = record->yxy[1] - kWhite, cy = record->yxy[2] - kWhite;
      const double lx = l.x - kWhite, ly = l.y - kWhite;
      EXPECT_LT(cx * lx + cy * ly, 0.0);
      // The normalised cross product is the sine of the angle between the two directions; 0.01,
      // about 0.6 degrees, leaves room for lambda being a whole nanometre.
      EXPECT_LT(std::fabs(cx * ly - cy * lx) / std::hypot(cx, cy) / std::hypot(lx, ly), 0.01);

      // And it is the dominant wavelength of the colour mirrored through the white.
      auto mirrored = At(2 * kWhite - record->yxy[1], 2 * kWhite - record->yxy[2]);
      EXPECT_EQ(DominantWavelength(*mirrored), -lambda);
    }
}

TEST(DominantWavelength, PurpleStraightBelowTheWhite) {
  auto record = At(kWhite, 0.2);
  EXPECT_EQ(DominantWavelength(*record), -554);
  EXPECT_GT(record->purity, 0.0f);
  EXPECT_LT(record->purity, 1.0f);
}

// Here 0 means no wavelength, and unlike at the white the earlier purity stays.
TEST(DominantWavelength, NotANumberLeavesThePurity) {
  auto record = At(std::numeric_limits<double>::quiet_NaN(), 0.3);
  record->purity = 0.25f;
  EXPECT_EQ(DominantWavelength(*record), 0);
  EXPECT_EQ(record->purity, 0.25f);
}

}  // namespace
}  // namespace orva
