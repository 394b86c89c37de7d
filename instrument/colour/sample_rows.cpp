/*
 * Reads reflectance records at whole nanometres and interleaves them in groups of eight, so that
 * the values of eight samples at one wavelength lie side by side.
 */
#include "instrument/colour/sample_rows.h"

#include "instrument/colour/spectrum_interpolation.h"

namespace orva {

namespace {

constexpr float kFirstNm = 380.0f;

void ReadForSum(const SpectrumRecord& spectrum, float* values) {
  SpectrumRecord filled = spectrum;
  SpectrumFillSpanStep(filled);
  SpectrumValuesRelative(filled, values, kFirstNm, kTristimulusPoints);
}

}  // namespace

SampleRows ReadSampleRows(const SpectrumRecord* records, int count) {
  SampleRows samples;
  samples.count = count;
  samples.rows.assign(static_cast<std::size_t>(samples.Groups()) * kTristimulusPoints * kSampleLanes, 0.0f);
  for (int s = 0; s < count; ++s) {
    float values[kTristimulusPoints];
    ReadForSum(records[s], values);
    float* group = samples.rows.data() + (s / kSampleLanes) * kTristimulusPoints * kSampleLanes;
    // Sample 10 is lane 2 of group 1, so its value at 381 nm (i = 1) goes to 1 × 8 + 2 = 10 within
    // that group.
    for (int i = 0; i < kTristimulusPoints; ++i) group[i * kSampleLanes + s % kSampleLanes] = values[i];
  }
  return samples;
}

}  // namespace orva
