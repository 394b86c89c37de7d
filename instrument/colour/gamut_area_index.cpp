#include "instrument/colour/gamut_area_index.h"

#include <cmath>

#include "instrument/colour/colour_spaces.h"
#include "instrument/colour/cross_2d.h"

namespace orva {

namespace {

constexpr int kGamutSamples = 8;
// One over the u', v' area of samples 1 to 8 under the equal-energy light, which scores 100.
constexpr double kInverseReferenceArea = 135.98041881968995;

}  // namespace

void GamutAreaIndex(ColourResult& record) {
  for (int i = 0; i < kRenderingSamples; ++i) XyzToYuvPrime(record.sampleYuvPrime[i], record.sampleXyz[i]);

  double twiceArea = 0.0;
  for (int i = 0; i < kGamutSamples; ++i) {
    const float* from = record.sampleYuvPrime[i];
    const float* to = record.sampleYuvPrime[(i + 1) % kGamutSamples];
    twiceArea += Cross2D(from[1], from[2], to[1], to[2]);
  }
  record.gai = static_cast<float>(std::fabs(twiceArea) * 0.5 * 100.0 * kInverseReferenceArea);
}

}  // namespace orva
