#pragma once
// The hue-bin steps of TM-30: from the per-sample values of a TM-30 block to its 16 hue bins,
// Rg, the local fidelity and the values of the colour vector graphic.
#include "instrument/colour/tm30_block.h"

namespace orva {

// IES TM-30-15 turns a mean CAM02-UCS difference into fidelity as 100 - 7.54 ΔE.
inline constexpr double kTm30FidelityScale = 7.54;

// 10 ln(exp(unscaled / 10) + 1): the fidelity kept positive for very poor lights.
double Tm30Rescale(double unscaledFidelity);
// Tm30Rescale of count values at once, on lanes, within the last bits of the standard functions.
void Tm30RescaleEach(const double* unscaled, float* rescaled, int count);

// What the bins take from the samples under the reference alone, worked out once per reference.
struct Tm30ReferenceBins {
  int binOf[kTm30Samples]{};  // -1 for a sample in no bin
  float means[kTm30HueBins + 1][5]{};  // as the block's reference bins
  float area{};
  // Per bin with samples and a mean a' and b' that are not 0: cos and sin of the mean hue, and
  // the angle of the mean a', b'.
  bool directed[kTm30HueBins]{};
  double cosHue[kTm30HueBins]{};
  double sinHue[kTm30HueBins]{};
  double meanAngle[kTm30HueBins]{};
};

void Tm30ReferenceBinsOf(Tm30ReferenceBins& bins, const float (*referenceSamples)[4]);

// Bin k (0 to 15) takes every sample whose reference hue h satisfies 22.5 k < h <= 22.5 (k + 1)
// degrees (h = 0 belongs to none). A bin without samples gets zeros in its means, counts and
// local fidelity. The 17th bin repeats the first bin's J', a', b'; Rg = 100 × test area /
// reference area, 0 when the reference area is 0.
void Tm30Bins(Tm30Block& block);
// The same, with the reference's part worked out before from the block's reference samples.
void Tm30Bins(Tm30Block& block, const Tm30ReferenceBins& reference);

// Per bin: the direction of the mean reference hue, the test mean normalised by the reference
// mean, the chroma shift along the bin's centre direction and the hue shift in radians within
// (-π, π]. A bin without samples, or whose mean reference a' or b' is 0, gets zeros.
void Tm30VectorGraphic(Tm30Block& block);
// The same, with the reference's part worked out before from the block's reference bins.
void Tm30VectorGraphic(Tm30Block& block, const Tm30ReferenceBins& reference);

}  // namespace orva
