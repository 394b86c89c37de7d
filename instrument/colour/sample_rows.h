#pragma once
// Reflectance samples as the tristimulus sums read them: each sample's values at the whole
// nanometres from 380 to 780 nm, eight samples side by side in a row of lanes. A metric's sample
// set never changes, so it reads its set once and keeps it.
#include <vector>

#include "instrument/colour/spectrum_record.h"

namespace orva {

// Whole nanometres a sum can run over: 380 to 780 nm.
inline constexpr int kTristimulusPoints = 401;

// Samples side by side: the tristimulus sums take eight at once.
inline constexpr int kSampleLanes = 8;

struct SampleRows {
  int count{};              // samples
  std::vector<float> rows;  // per group of eight samples, a row of eight per wavelength

  int Groups() const { return (count + kSampleLanes - 1) / kSampleLanes; }
  const float* Group(int group) const { return rows.data() + group * kTristimulusPoints * kSampleLanes; }
};

// Each spectrum read as TristimulusCalc::Convert reads it (span and step filled first); the
// lanes of the last group that hold no sample read 0.
SampleRows ReadSampleRows(const SpectrumRecord* records, int count);

}  // namespace orva
