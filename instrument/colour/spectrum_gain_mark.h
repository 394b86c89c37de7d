#pragma once
// The spectrum gain that a result's main spectrum already carries. Evaluation multiplies the
// spectrum by the gain and leaves it normalised with the gain inside its scale, which is what the
// charts and data files read; the device layer and the measurement task then evaluate the same
// capture again, and that second run must not multiply it once more. The mark names the spectrum
// it belongs to by a fingerprint, so a new spectrum, written by a capture, the engine, an import or
// a division that know nothing of the mark, takes the whole gain again.
#include <cstdint>

#include "instrument/colour/spectrum_record.h"

namespace orva {

struct SpectrumGainMark {
  float gain{};                 // 0: the spectrum carries no gain
  std::uint64_t fingerprint{};  // of the spectrum as evaluation left it
};

// Count, start, end, scale and the values in use, bit for bit; span and step are left out, as
// the metrics refill them.
std::uint64_t SpectrumFingerprint(const SpectrumRecord& spectrum);

// The factor that brings the spectrum to the given gain: the gain itself, or its ratio to the
// carried gain when the mark belongs to this spectrum.
float SpectrumGainStillToApply(const SpectrumGainMark& mark, const SpectrumRecord& spectrum, float gain);

// The mark of a spectrum that now carries the gain; no mark for a gain of 0 or one that is not
// finite, which leave nothing to divide out.
SpectrumGainMark SpectrumGainMarkOf(const SpectrumRecord& spectrum, float gain);

}  // namespace orva
