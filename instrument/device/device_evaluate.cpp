#include "instrument/device/device_evaluate.h"

namespace orva {

void DevEvaluate(ColourResult& result) {
  SpectrumNormalisePeak(*result.mainSpectrum);
  result.peakValue = result.mainSpectrum->scale;
}

}  // namespace orva
