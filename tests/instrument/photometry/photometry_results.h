#pragma once
// Results whose main spectrum is a given light in physical form, as evaluation hands them to
// the photometric quantities.
#include <memory>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/spectrum_resample.h"
#include "instrument/colour/table_spectrum.h"
#include "instrument/colour/tables/colour_table.h"
#include "instrument/colour/tristimulus.h"
#include "tests/instrument/colour/test_lights.h"

namespace orva::test {

// The record's illuminance is the light's Y, as the chromaticity step leaves it.
inline std::unique_ptr<ColourResult> ResultWith(const SpectrumRecord& light) {
  auto record = ColourResultCreate();
  *record->mainSpectrum = light;
  float xyz[3] = {};
  SpecToXyz(xyz, kObserverCie1931, kIlluminantEmissive, *record->mainSpectrum);
  record->illuminance = xyz[1];
  return record;
}

// A published illuminant on a 1 nm grid over its own range.
inline SpectrumRecord Published1Nm(const tables::ColourTable& table) {
  SpectrumRecord published, resampled;
  SpectrumFromTable(published, table, 0);
  SpectrumResampleStep(resampled, published, 1.0f);
  SpectrumFillSpanStep(resampled);
  return resampled;
}

// 1 mW/(m²·nm) at one whole wavelength and nothing else, 380-780 nm at 1 nm.
inline SpectrumRecord Monochromatic(float wavelength) {
  return Spectrum(380, 780, 1, [wavelength](float nm) { return nm == wavelength ? 1.0f : 0.0f; });
}

}  // namespace orva::test
