#include "instrument/colour/tm30_bins.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "instrument/colour/cross_2d.h"
#include "instrument/colour/double_lanes.h"
#include "instrument/colour/vector_width.h"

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

// Named apart: the unity build joins this file with the other lane kernels.
namespace rescale {

// Tm30Rescale on a row of lanes, log1p from the logarithm of the rounded sum by Goldberg's
// correction (exact where the sum rounds to 1).
template <class Lanes>
[[gnu::always_inline]] inline Lanes RescaleLanes(Lanes unscaled) {
  const Lanes y = ExpLanes(unscaled / 10.0);
  const Lanes u = 1.0 + y;
  return 10.0 * (LogLanes(u) - ((u - 1.0) - y) / u);
}

template <class Lanes>
[[gnu::always_inline]] inline void RescaleBody(const double* unscaled, float* rescaled, int count) {
  constexpr int kLanes = lanes::kLaneCount<Lanes>;
  for (int first = 0; first < count; first += kLanes) {
    const int values = std::min(kLanes, count - first);
    Lanes row{};
    for (int lane = 0; lane < values; ++lane) row[lane] = unscaled[first + lane];
    const Lanes result = RescaleLanes(row);
    for (int lane = 0; lane < values; ++lane) rescaled[first + lane] = static_cast<float>(result[lane]);
  }
}

}  // namespace rescale

void RescaleNarrow(const double* unscaled, float* rescaled, int count) {
  rescale::RescaleBody<DoubleLanes>(unscaled, rescaled, count);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) void RescaleWide(const double* unscaled, float* rescaled, int count) {
  rescale::RescaleBody<DoubleLanes>(unscaled, rescaled, count);
}

#if defined(ORVA_AVX512_KERNELS)
ORVA_AVX512_KERNEL void RescaleWidest(const double* unscaled, float* rescaled, int count) {
  rescale::RescaleBody<WideDoubleLanes>(unscaled, rescaled, count);
}
#endif
#endif

}  // namespace

double Tm30Rescale(double unscaledFidelity) { return 10.0 * std::log1p(std::exp(unscaledFidelity / 10.0)); }

void Tm30RescaleEach(const double* unscaled, float* rescaled, int count) {
#if defined(__x86_64__)
  static const VectorWidth width = VectorWidthOfProcessor();
#if defined(ORVA_AVX512_KERNELS)
  if (width == VectorWidth::Avx512) return RescaleWidest(unscaled, rescaled, count);
#endif
  if (width != VectorWidth::Base) return RescaleWide(unscaled, rescaled, count);
#endif
  RescaleNarrow(unscaled, rescaled, count);
}

namespace {

// The direction of each bin's mean reference hue, from the bin means.
void Directions(Tm30ReferenceBins& bins) {
  for (int i = 0; i < kTm30HueBins; ++i) {
    const float* mean = bins.means[i];
    bins.directed[i] = !(mean[kCount] < 1.0f || mean[kA] == 0.0f || mean[kB] == 0.0f);
    if (!bins.directed[i]) continue;
    const double hue = mean[kHue] * std::numbers::pi / 180.0;
    bins.cosHue[i] = std::cos(hue);
    bins.sinHue[i] = std::sin(hue);
    bins.meanAngle[i] = std::atan2(static_cast<double>(mean[kB]), mean[kA]);
  }
}

}  // namespace

void Tm30ReferenceBinsOf(Tm30ReferenceBins& bins, const float (*referenceSamples)[4]) {
  // One pass puts every sample into its bin; each bin sums its samples in their order.
  double sums[kTm30HueBins][4] = {};
  int counts[kTm30HueBins] = {};
  for (int i = 0; i < kTm30Samples; ++i) {
    const int k = BinOf(referenceSamples[i][kHue]);
    bins.binOf[i] = k;
    if (k < 0) continue;
    for (int v = 0; v < 4; ++v) sums[k][v] += referenceSamples[i][v];
    ++counts[k];
  }
  for (int k = 0; k < kTm30HueBins; ++k) {
    // An empty bin is all zeros, so nothing of an earlier evaluation stays behind.
    const double n = counts[k] > 0 ? counts[k] : 1;
    for (int v = 0; v < 4; ++v) bins.means[k][v] = static_cast<float>(sums[k][v] / n);
    bins.means[k][kCount] = static_cast<float>(counts[k]);
  }
  for (int v = kJ; v <= kB; ++v) bins.means[kTm30HueBins][v] = bins.means[0][v];
  bins.area = PolygonArea(bins.means);
  Directions(bins);
}

void Tm30Bins(Tm30Block& block) {
  Tm30ReferenceBins reference;
  Tm30ReferenceBinsOf(reference, block.referenceSamples);
  Tm30Bins(block, reference);
}

void Tm30Bins(Tm30Block& block, const Tm30ReferenceBins& reference) {
  double testSums[kTm30HueBins][4] = {};
  double differenceSums[kTm30HueBins] = {};
  for (int i = 0; i < kTm30Samples; ++i) {
    const int k = reference.binOf[i];
    if (k < 0) continue;
    for (int v = 0; v < 4; ++v) testSums[k][v] += block.testSamples[i][v];
    differenceSums[k] += block.deltaE[i];
  }
  // The 17th bin only closes the polygon: its J', a', b' alone.
  std::copy(&reference.means[0][0], &reference.means[kTm30HueBins][0], &block.referenceBins[0][0]);
  std::copy(reference.means[kTm30HueBins], reference.means[kTm30HueBins] + kHue, block.referenceBins[kTm30HueBins]);
  double unscaledLocal[kTm30HueBins];
  for (int k = 0; k < kTm30HueBins; ++k) {
    const float count = reference.means[k][kCount];
    float* test = block.testBins[k];
    const double n = count > 0.0f ? count : 1;
    for (int v = 0; v < 4; ++v) test[v] = static_cast<float>(testSums[k][v] / n);
    test[kCount] = count;
    unscaledLocal[k] = 100.0 - kTm30FidelityScale * differenceSums[k] / n;
  }
  Tm30RescaleEach(unscaledLocal, block.localFidelity, kTm30HueBins);
  for (int k = 0; k < kTm30HueBins; ++k) {
    const bool empty = !(reference.means[k][kCount] > 0.0f);
    block.unscaledLocalFidelity[k] = empty ? 0.0f : static_cast<float>(unscaledLocal[k]);
    if (empty) block.localFidelity[k] = 0.0f;
  }
  for (int v = kJ; v <= kB; ++v) block.testBins[kTm30HueBins][v] = block.testBins[0][v];
  block.referenceArea = reference.area;
  block.testArea = PolygonArea(block.testBins);
  block.rg = block.referenceArea > 0.0f ? 100.0f * block.testArea / block.referenceArea : 0.0f;
}

void Tm30VectorGraphic(Tm30Block& block) {
  Tm30ReferenceBins reference;
  std::copy(&block.referenceBins[0][0], &block.referenceBins[0][0] + sizeof block.referenceBins / sizeof(float),
            &reference.means[0][0]);
  Directions(reference);
  Tm30VectorGraphic(block, reference);
}

void Tm30VectorGraphic(Tm30Block& block, const Tm30ReferenceBins& reference) {
  for (int i = 0; i < kTm30HueBins; ++i) {
    const float* test = block.testBins[i];
    if (!reference.directed[i]) {
      block.binDirection[i][0] = block.binDirection[i][1] = 0.0f;
      block.normalisedTestPoint[i][0] = block.normalisedTestPoint[i][1] = 0.0f;
      block.localChromaShift[i] = 0.0f;
      block.localHueShift[i] = 0.0f;
      continue;
    }
    const float* mean = reference.means[i];
    const double centre = (i + 1) * std::numbers::pi / 8.0 - std::numbers::pi / 16.0;
    const double cosHue = reference.cosHue[i];
    const double sinHue = reference.sinHue[i];
    const double x = static_cast<double>(test[kA]) / mean[kA] * cosHue;
    const double y = static_cast<double>(test[kB]) / mean[kB] * sinHue;
    block.binDirection[i][0] = static_cast<float>(cosHue);
    block.binDirection[i][1] = static_cast<float>(sinHue);
    block.normalisedTestPoint[i][0] = static_cast<float>(x);
    block.normalisedTestPoint[i][1] = static_cast<float>(y);
    block.localChromaShift[i] =
        static_cast<float>(std::cos(centre) * (x - cosHue) + std::sin(centre) * (y - sinHue));
    // The full-circle angles: the difference of two half-circle arctangents jumps by π where a
    // bin's mean crosses 90° or 270°.
    block.localHueShift[i] =
        static_cast<float>(WrappedAngle(std::atan2(static_cast<double>(test[kB]), test[kA]) - reference.meanAngle[i]));
  }
}

}  // namespace orva
