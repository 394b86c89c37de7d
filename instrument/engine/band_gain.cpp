/*
 * Evaluates the triangular gain of a wavelength band and reads the band records from text.
 */
#include "instrument/engine/band_gain.h"

#include <cmath>

#include "instrument/engine/cal_text_scan.h"

namespace orva {

float BandGainFactor(float low, float high, float gain, float base, float wavelength) {
  const float centre = (low + high) / 2;
  const float halfWidth = centre - low;
  if (halfWidth == 0) return gain;
  // With a band of 400 to 500, gain 1.2 and base 1, a wavelength of 475 lies half-way to the edge
  // and gives 1.1.
  return base + (1 - std::fabs(centre - wavelength) / halfWidth) * (gain - base);
}

void CalParseBandGains(std::string_view text, BandGainTable& table) {
  CalLineReader lines(text);
  std::string_view line;
  int count = 0;
  while (count < kBandGainRecords && lines.next(line)) {
    BandGainRecord record;
    if (ScanFloat(line, record.low) && ScanFloat(line, record.high) && ScanInt(line, record.unused) &&
        ScanFloat(line, record.gain))
      table.records[count++] = record;
  }
  // Set even when no line was valid, which leaves a table of no records.
  table.count = count;
}

}  // namespace orva
