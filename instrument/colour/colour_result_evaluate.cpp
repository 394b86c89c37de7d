#include "instrument/colour/colour_result_evaluate.h"

#include "instrument/colour/cct.h"
#include "instrument/colour/matrix_apply.h"
#include "instrument/colour/tristimulus.h"

namespace orva {

bool ColourResultChromaticity(ColourResult& record) {
  float xyz[3]{};
  if (SpecToXyz(xyz, kObserverCie1931, record.lightSourceMode, *record.mainSpectrum) != 0) return false;
  xyz[0] *= record.xGain;
  xyz[1] *= record.yGain;
  xyz[2] *= record.zGain;
  MatrixApply(record.correctionMatrix, xyz, xyz, 3);
  for (int i = 0; i < 3; ++i) record.xyz[i] = xyz[i];
  const double sum = double(xyz[0]) + xyz[1] + xyz[2];
  if (sum < 1e-9) return false;
  record.yxy[0] = xyz[1];
  record.yxy[1] = float(xyz[0] / sum);
  record.yxy[2] = float(xyz[1] / sum);
  const double ucs = double(xyz[0]) + 15.0 * xyz[1] + 3.0 * xyz[2];
  const bool ucsUsable = ucs >= 1e-9;
  record.yuv[0] = record.yuvPrime[0] = xyz[1];
  record.yuv[1] = record.yuvPrime[1] = ucsUsable ? float(4.0 * xyz[0] / ucs) : 0.0f;
  record.yuv[2] = ucsUsable ? float(6.0 * xyz[1] / ucs) : 0.0f;
  record.yuvPrime[2] = ucsUsable ? float(9.0 * xyz[1] / ucs) : 0.0f;
  std::uint32_t temperature = 0;
  CctFromXyz(temperature, xyz[0], xyz[1], xyz[2]);
  record.cct = temperature;
  return true;
}

void ColourResultEvaluateBasic(ColourResult& record) {
  SpectrumApplyGain(*record.mainSpectrum, record.spectrumGain);
  record.lightSourceMode = kIlluminantEmissive;
  if (ColourResultChromaticity(record)) record.illuminance = record.xyz[1];
  SpectrumNormalisePeak(*record.mainSpectrum);
  record.peakValue = record.mainSpectrum->scale;
}

void ColourResultEvaluate(ColourResult& record) { ColourResultEvaluateBasic(record); }

}  // namespace orva
