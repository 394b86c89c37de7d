#pragma once
// The transmittance page's numbers: a captured spectrum stored as template or inspection with the
// transmittance recomputed, the mean transmittance over a range or a band, and the test for
// "nothing to save". The arrays hold kTransmitTablePoints whole wavelengths from the start; every
// index is bounded.
#include <QString>
#include <optional>
#include <vector>

#include "data/files/transmit_table_file.h"
#include "instrument/colour/colour_result.h"

namespace orva {

enum class TransmitSide { Template, Inspection };

// One point of the transmittance area: a whole wavelength and its transmittance in percent.
struct TransmitPoint {
  int wavelength = 0;
  float percent = 0.0f;
};

// Whether a range of whole wavelengths fits the arrays (and is not empty).
bool TransmitRangeFits(int start, int end);

// Stores the result's spectrum (normalised values times its peak) on one side and recomputes the
// transmittance of every point the spectrum covers: 100 x inspection / template, at most 100, 0
// where the template is 0. The points come back for the area series. False, changing nothing,
// when the spectrum spans more whole wavelengths than the arrays hold.
bool StoreSpectrum(TransmitTable& table, const ColourResult& result, TransmitSide side,
                   std::vector<TransmitPoint>& area);

// The transmittance points of a loaded table from start to end.
std::vector<TransmitPoint> TransmitAreaPoints(const TransmitTable& table);

// The mean of inspection / template (each ratio at most 1) over points first ... last, in
// percent; points whose template is 0 are left out (0 when all are). None when the range is
// empty or leaves the arrays.
std::optional<float> RangeMean(const TransmitTable& table, int first, int last);
// The mean over centre ± halfWidth nm; none when the band leaves the device range or the arrays.
std::optional<float> BandMean(const TransmitTable& table, int centre, int halfWidth, int deviceStart,
                              int deviceEnd);

// Whether the running sum of the first 401 transmittance values, truncated at every step, is at
// most 0.
bool NoTransmittance(const TransmitTable& table);

// The result label: "range error!" for none, else the mean with two decimals and "%".
QString MeanText(std::optional<float> mean);

}  // namespace orva
