#include "instrument/colour/gallilux.h"

#include <gtest/gtest.h>

#include "photometry_results.h"

namespace orva {
namespace {

using test::Monochromatic;
using test::ResultWith;

TEST(GalliluxIlluminance, MonochromaticLightReadsTheWeighting) {
  // At the 10 nm nodes the weighting is the tabulated value; halfway between nodes the cubic
  // through the four nearest gives -1/16, 9/16, 9/16, -1/16 of them; where that falls below 0
  // the weighting is 0.
  const struct {
    float nm;
    double weighting;
  } cases[] = {
      {380, 0.216908}, {490, 0.824201}, {500, 0.682754},
      {560, 0.99827},  {700, 0.061005}, {565, (-0.97245 + 9 * 0.99827 + 9 * 0.976086 - 0.88723) / 16},
      {735, 0.0},  // (-0.022184 + 0 + 0 - 0) / 16 < 0
  };
  for (const auto& c : cases) {
    auto record = ResultWith(Monochromatic(c.nm));
    record->gallilux = -1.0f;
    GalliluxIlluminance(*record);
    EXPECT_NEAR(record->gallilux, 0.683 * c.weighting, 1e-6) << c.nm;
  }
}

}  // namespace
}  // namespace orva
