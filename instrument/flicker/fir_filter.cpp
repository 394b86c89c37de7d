/*
 * Designs and runs a windowed-sinc low-pass filter. Creation sizes the coefficients and the
 * history to the tap count, design fills the coefficients from the rate and cut-off that the owner
 * has set, and applying convolves the input through the history ring. Applied before its design, a
 * filter gives zeros.
 */
#include "instrument/flicker/fir_filter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <new>
#include <numbers>

namespace orva {

namespace {

// At u = 0 the quotient would be 0 / 0, so its limit 1 is used close to zero.
double Sinc(double u) {
  const double x = std::numbers::pi * u;
  return std::abs(x) < 0.00001 ? 1.0 : std::sin(x) / x;
}

}  // namespace

FirFilterPtr FirFilterCreate(int taps) {
  if (taps < 0) {
    return nullptr;
  }
  try {
    auto filter = std::make_unique<FirFilter>();
    filter->taps = taps;
    filter->coefficients.assign(static_cast<std::size_t>(taps), 0.0);
    filter->history.assign(static_cast<std::size_t>(taps), 0.0);
    return filter;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool FirFilterDesign(FirFilter& filter) {
  const int length = static_cast<int>(filter.coefficients.size());
  if (!(filter.sampleRate > 0) || !std::isfinite(filter.sampleRate) ||
      !std::isfinite(filter.cutoff)) {
    filter.normalisedCutoff = 0;
    std::fill(filter.coefficients.begin(), filter.coefficients.end(), 0.0);
    return false;
  }
  // The cut-off as a share of half the sample rate: 100 Hz at 1000 Hz gives 0.2.
  const double g = filter.cutoff / (filter.sampleRate * 0.5);
  filter.normalisedCutoff = g;
  // For an even length the middle lies between two taps (1.5 for 4 taps), which keeps the
  // coefficients symmetric.
  const double middle = (length - 1) / 2.0;
  for (int i = 0; i < length; ++i) {
    filter.coefficients[i] = g * Sinc(g * (i - middle));
  }
  // Hann window over length + 1 intervals, so its end points are not zero; the centre tap
  // of an odd length keeps weight 1.
  const int half = length / 2;
  const double intervals = length + 1;
  for (int i = 0; i < half; ++i) {
    // Three taps give 4 intervals, so both end taps are weighted 0.5 and the centre is left alone.
    const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * (i + 1) / intervals);
    filter.coefficients[i] *= w;
    filter.coefficients[length - 1 - i] *= w;
  }
  return true;
}

void FirFilterApply(FirFilter& filter, std::span<const float> input, std::span<float> output) {
  const std::size_t count = std::min(input.size(), output.size());
  const std::size_t taps = std::min(filter.coefficients.size(), filter.history.size());
  if (taps == 0) {
    std::fill_n(output.begin(), count, 0.0f);
    return;
  }
  const double* h = filter.coefficients.data();
  double* history = filter.history.data();
  std::fill_n(history, taps, 0.0);
  std::size_t p = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // The sample enters the ring before output[i] is written, so input and output may be the same
    // buffer.
    history[p] = input[i];
    // history[p - j] holds x(i - j) for j <= p; older samples wrap to the ring's end.
    double sum = 0;
    for (std::size_t j = 0; j <= p; ++j) {
      sum += h[j] * history[p - j];
    }
    // With 4 taps and i = 5, p is 1: the first loop pairs h[0] and h[1] with samples 5 and 4, this
    // one h[2] and h[3] with samples 3 and 2.
    for (std::size_t j = p + 1; j < taps; ++j) {
      sum += h[j] * history[taps + p - j];
    }
    output[i] = static_cast<float>(sum);
    p = (p + 1 == taps) ? 0 : p + 1;
  }
}

void FirFilterFree(FirFilterPtr& filter) { filter.reset(); }

}  // namespace orva
