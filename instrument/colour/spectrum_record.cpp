#include "instrument/colour/spectrum_record.h"

#include <algorithm>

#include "instrument/colour/float_lanes.h"

namespace orva {

namespace {
// Below this a peak is taken as no light, and the spectrum is left as it is with scale 1.
constexpr float kSmallestPeak = 1e-9f;

struct SpanStep {
  float span;
  float step;
};

SpanStep SpanStepOf(const SpectrumRecord& spectrum) {
  const float span = spectrum.end - spectrum.start;
  return {span, spectrum.count > 1 ? span / static_cast<float>(spectrum.count - 1) : 0.0f};
}

}  // namespace

int SpectrumPointCount(const SpectrumRecord& spectrum) {
  return std::clamp(static_cast<int>(spectrum.count), 0, kSpectrumCapacity);
}

void SpectrumFillSpanStep(SpectrumRecord& spectrum) {
  const SpanStep filled = SpanStepOf(spectrum);
  spectrum.span = filled.span;
  spectrum.step = filled.step;
}

bool SpectrumSpanStepFilled(const SpectrumRecord& spectrum) {
  const SpanStep filled = SpanStepOf(spectrum);
  return spectrum.span == filled.span && spectrum.step == filled.step;
}

void SpectrumNormalisePeak(SpectrumRecord& spectrum) {
  const int count = SpectrumPointCount(spectrum);
  float* values = spectrum.values;
  // Each lane keeps the largest of its values as std::max would, from 0; NaN never wins, and a
  // largest value of 0 stays +0 as the one-by-one loop leaves it.
  FloatLanes largest{};
  int i = 0;
  for (; i + kFloatLanes <= count; i += kFloatLanes) {
    const FloatLanes lanes = LoadLanes(values + i);
    largest = largest < lanes ? lanes : largest;
  }
  float peak = 0.0f;
  for (int lane = 0; lane < kFloatLanes; ++lane) peak = std::max(peak, largest[lane]);
  for (; i < count; ++i) peak = std::max(peak, values[i]);
  if (peak < kSmallestPeak) peak = 1.0f;
  i = 0;
  for (; i + kFloatLanes <= count; i += kFloatLanes) StoreLanes(values + i, LoadLanes(values + i) / peak);
  for (; i < count; ++i) values[i] /= peak;
  spectrum.scale = peak;
}

std::int32_t SpectrumApplyGain(SpectrumRecord& spectrum, float gain) {
  const float factor = gain * spectrum.scale;
  const int count = SpectrumPointCount(spectrum);
  float* values = spectrum.values;
  int i = 0;
  for (; i + kFloatLanes <= count; i += kFloatLanes) StoreLanes(values + i, LoadLanes(values + i) * factor);
  for (; i < count; ++i) values[i] *= factor;
  spectrum.scale = 1.0f;
  return spectrum.count;
}

}  // namespace orva
