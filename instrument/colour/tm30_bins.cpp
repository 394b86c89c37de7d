#include "instrument/colour/tm30_bins.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "instrument/colour/cross_2d.h"

namespace orva {

namespace {

constexpr float kBinWidth = 22.5f;  // degrees
constexpr int kJ = 0, kA = 1, kB = 2, kHue = 3, kCount = 4;

// Twice the area of the polygon of the 16 bin means in the a', b' plane.
float PolygonArea(const float bins[kTm30HueBins + 1][5]) {
  double sum = 0.0;
  for (int k = 0; k < kTm30HueBins; ++k)
    sum += Cross2D(bins[k][kA], bins[k][kB], bins[k + 1][kA], bins[k + 1][kB]);
  return static_cast<float>(std::fabs(sum));
}

// The difference of two angles brought into (-π, π].
double WrappedAngle(double radians) {
  const double turn = 2.0 * std::numbers::pi;
  double wrapped = std::remainder(radians, turn);
  if (wrapped <= -std::numbers::pi) wrapped += turn;
  return wrapped;
}

// The bin whose hues (22.5 k, 22.5 (k + 1)] hold the hue, or -1 for a hue in none.
int BinOf(float hue) {
  const auto from = [](int k) { return kBinWidth * static_cast<float>(k); };
  if (!(hue > from(0) && hue <= from(kTm30HueBins))) return -1;
  int k = std::min(static_cast<int>(hue / kBinWidth), kTm30HueBins - 1);
  // The quotient is rounded; the bounds themselves decide.
  while (!(hue > from(k))) --k;
  while (!(hue <= from(k + 1))) ++k;
  return k;
}

}  // namespace

double Tm30Rescale(double unscaledFidelity) { return 10.0 * std::log1p(std::exp(unscaledFidelity / 10.0)); }

void Tm30Bins(Tm30Block& block) {
  // One pass puts every sample into its bin; each bin sums its samples in their order.
  double referenceSums[kTm30HueBins][4] = {};
  double testSums[kTm30HueBins][4] = {};
  double differenceSums[kTm30HueBins] = {};
  int counts[kTm30HueBins] = {};
  for (int i = 0; i < kTm30Samples; ++i) {
    const int k = BinOf(block.referenceSamples[i][kHue]);
    if (k < 0) continue;
    for (int v = 0; v < 4; ++v) {
      referenceSums[k][v] += block.referenceSamples[i][v];
      testSums[k][v] += block.testSamples[i][v];
    }
    differenceSums[k] += block.deltaE[i];
    ++counts[k];
  }
  for (int k = 0; k < kTm30HueBins; ++k) {
    const int count = counts[k];
    float* reference = block.referenceBins[k];
    float* test = block.testBins[k];
    // An empty bin is all zeros, so nothing of an earlier evaluation stays behind.
    const double n = count > 0 ? count : 1;
    for (int v = 0; v < 4; ++v) {
      reference[v] = static_cast<float>(referenceSums[k][v] / n);
      test[v] = static_cast<float>(testSums[k][v] / n);
    }
    reference[kCount] = static_cast<float>(count);
    test[kCount] = static_cast<float>(count);
    if (count > 0) {
      const double unscaled = 100.0 - kTm30FidelityScale * differenceSums[k] / n;
      block.unscaledLocalFidelity[k] = static_cast<float>(unscaled);
      block.localFidelity[k] = static_cast<float>(Tm30Rescale(unscaled));
    } else {
      block.unscaledLocalFidelity[k] = 0.0f;
      block.localFidelity[k] = 0.0f;
    }
  }
  for (int v = kJ; v <= kB; ++v) {
    block.referenceBins[kTm30HueBins][v] = block.referenceBins[0][v];
    block.testBins[kTm30HueBins][v] = block.testBins[0][v];
  }
  block.referenceArea = PolygonArea(block.referenceBins);
  block.testArea = PolygonArea(block.testBins);
  block.rg = block.referenceArea > 0.0f ? 100.0f * block.testArea / block.referenceArea : 0.0f;
}

void Tm30VectorGraphic(Tm30Block& block) {
  for (int i = 0; i < kTm30HueBins; ++i) {
    const float* reference = block.referenceBins[i];
    const float* test = block.testBins[i];
    if (reference[kCount] < 1.0f || reference[kA] == 0.0f || reference[kB] == 0.0f) {
      block.binDirection[i][0] = block.binDirection[i][1] = 0.0f;
      block.normalisedTestPoint[i][0] = block.normalisedTestPoint[i][1] = 0.0f;
      block.localChromaShift[i] = 0.0f;
      block.localHueShift[i] = 0.0f;
      continue;
    }
    const double hue = reference[kHue] * std::numbers::pi / 180.0;
    const double centre = (i + 1) * std::numbers::pi / 8.0 - std::numbers::pi / 16.0;
    const double cosHue = std::cos(hue);
    const double sinHue = std::sin(hue);
    const double x = static_cast<double>(test[kA]) / reference[kA] * cosHue;
    const double y = static_cast<double>(test[kB]) / reference[kB] * sinHue;
    block.binDirection[i][0] = static_cast<float>(cosHue);
    block.binDirection[i][1] = static_cast<float>(sinHue);
    block.normalisedTestPoint[i][0] = static_cast<float>(x);
    block.normalisedTestPoint[i][1] = static_cast<float>(y);
    block.localChromaShift[i] =
        static_cast<float>(std::cos(centre) * (x - cosHue) + std::sin(centre) * (y - sinHue));
    // The full-circle angles: the difference of two half-circle arctangents jumps by π where a
    // bin's mean crosses 90° or 270°.
    block.localHueShift[i] =
        static_cast<float>(WrappedAngle(std::atan2(static_cast<double>(test[kB]), test[kA]) -
                                        std::atan2(static_cast<double>(reference[kB]), reference[kA])));
  }
}

}  // namespace orva
