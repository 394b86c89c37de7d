/*
 * Applies the spectrum gain before normalising, because the peak value is copied from the scale
 * that normalising leaves.
 */
#include "instrument/device/device_evaluate.h"

namespace orva {

void DevEvaluate(ColourResult& result) {
  SpectrumRecord& spectrum = *result.mainSpectrum;
  SpectrumApplyGain(spectrum, result.spectrumGain);
  SpectrumNormalisePeak(spectrum);
  result.peakValue = spectrum.scale;
}

}  // namespace orva
