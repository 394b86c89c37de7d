#pragma once
// The one check a spectrum passes before it is evaluated: a spectrum no light gives is a failed
// measurement, never a result. And the range a spectrum read from a file must cover: what it
// does not reach would be taken for darkness.
#include "instrument/colour/spectrum_record.h"

namespace orva {

// The largest spectral value, in mW/(m²·nm), the colour science takes. Far beyond any light,
// and far enough below the float range that no sum or quantity of an evaluation overflows.
inline constexpr float kLargestSpectralValue = 1e30f;
// The range of the narrowest meter: a spectrum read from a file must cover it.
inline constexpr float kCoveredFromNm = 400.0f;
inline constexpr float kCoveredToNm = 700.0f;

enum class SpectrumRefusal {
  None,
  NotFinite,  // a value, the scale or a wavelength is not a finite number
  Absurd,     // a physical value beyond kLargestSpectralValue
};

// What is wrong with the spectrum in physical form, its values × scale × gain.
SpectrumRefusal SpectrumGate(const SpectrumRecord& spectrum, float gain = 1.0f);
// Whether first to last nm reach across 400 to 700 nm.
bool SpectrumCovers(float first, float last);

}  // namespace orva
