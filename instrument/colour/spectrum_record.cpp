#include "instrument/colour/spectrum_record.h"

#include <algorithm>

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
  float peak = 0.0f;
  for (int i = 0; i < count; ++i) peak = std::max(peak, spectrum.values[i]);
  if (peak < kSmallestPeak) peak = 1.0f;
  for (int i = 0; i < count; ++i) spectrum.values[i] /= peak;
  spectrum.scale = peak;
}

std::int32_t SpectrumApplyGain(SpectrumRecord& spectrum, float gain) {
  const float factor = gain * spectrum.scale;
  const int count = SpectrumPointCount(spectrum);
  for (int i = 0; i < count; ++i) spectrum.values[i] *= factor;
  spectrum.scale = 1.0f;
  return spectrum.count;
}

}  // namespace orva
