#pragma once
// Hann-windowed sinc low-pass filter with a direct convolution, run over a captured flicker
// waveform before its statistics are taken. Coefficients and history are 64-bit floats.
#include <memory>
#include <span>
#include <vector>

namespace orva {

struct FirFilter {
  double cutoff = 0;            // Hz
  double sampleRate = 0;        // Hz
  double normalisedCutoff = 0;  // g = cut-off / (sample rate x 0.5)
  std::vector<double> coefficients;  // one per tap
  std::vector<double> history;       // the last taps input samples, as a ring
  int taps = 0;
};

using FirFilterPtr = std::unique_ptr<FirFilter>;

// A filter of taps coefficients, all zero; null for a negative length or when memory runs
// short. The owner sets the sample rate and cut-off and then calls FirFilterDesign.
FirFilterPtr FirFilterCreate(int taps);

// Computes g and the coefficients from the cut-off and sample rate. The gain is not
// normalised to 1. False, with g and every coefficient 0, when the sample rate is not a
// positive number or the cut-off is not finite.
bool FirFilterDesign(FirFilter& filter);

// Filters input into output, min(input.size(), output.size()) samples. The history starts
// from zero on every call, so the first taps - 1 outputs are the start-up response.
void FirFilterApply(FirFilter& filter, std::span<const float> input, std::span<float> output);

// Frees the filter and leaves its owner empty; nothing for an empty owner.
void FirFilterFree(FirFilterPtr& filter);

}  // namespace orva
