/*
 * Creates, clears, copies and averages measurement records. Creation uses the setters to install
 * neutral corrections, and division ends in the peak normalisation so that the peak fields follow
 * the averaged spectrum.
 */
#include "instrument/colour/colour_result.h"

#include <new>

namespace orva {

std::unique_ptr<ColourResult> ColourResultCreate() {
  std::unique_ptr<ColourResult> record;
  try {
    record = std::make_unique<ColourResult>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  // The gains and matrix start at zero, which would wipe out X, Y, Z when applied, so neutral
  // values go in here.
  ColourResultSetXyzGains(*record, 1.0f, 1.0f, 1.0f);
  ColourResultSetSpectrumGain(*record, 1.0f);
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  ColourResultSetXyzMatrix(*record, identity);
  return record;
}

void ColourResultReset(ColourResult& record) {
  // Built on the first call and copied from afterwards. The gains and matrix must be set again
  // before the record is evaluated.
  static const ColourResult kEmpty;
  record = kEmpty;
}

void ColourResultFree(std::unique_ptr<ColourResult> record) { record.reset(); }

void ColourResultCopy(ColourResult& destination, const ColourResult& source) { destination = source; }

void ColourResultDivide(ColourResult& record, std::int32_t n) {
  if (n < 1) return;
  const float divisor = static_cast<float>(n);
  for (float& value : record.mainSpectrum->values) value /= divisor;
  ColourResultNormalisePeak(record);
  record.integrationTime /= n;
}

void ColourResultSetXyzGains(ColourResult& record, float x, float y, float z) {
  record.xGain = x;
  record.yGain = y;
  record.zGain = z;
}

void ColourResultSetSpectrumGain(ColourResult& record, float gain) { record.spectrumGain = gain; }

void ColourResultSetXyzMatrix(ColourResult& record, const double matrix[9]) {
  for (int i = 0; i < 9; ++i) record.correctionMatrix[i] = matrix[i];
}

void ColourResultNormalisePeak(ColourResult& record) {
  SpectrumRecord& spectrum = *record.mainSpectrum;
  const int count = SpectrumPointCount(spectrum);
  int peakIndex = 0;
  float peak = 0.0f;
  for (int i = 0; i < count; ++i) {
    // The strict comparison keeps the first of equal peaks. With no value above 0 the index stays
    // 0 and the wavelength is the start; from a start of 360, index 195 gives 555 nm.
    if (spectrum.values[i] > peak) {
      peak = spectrum.values[i];
      peakIndex = i;
    }
  }
  SpectrumNormalisePeak(spectrum);
  record.peakWavelength = spectrum.start + static_cast<float>(peakIndex);
  record.peakValue = spectrum.scale;
}

}  // namespace orva
