/*
 * Turns two captured spectra into a capped percentage per wavelength and averages it over index
 * ranges. StoreSpectrum fills one side of the table and refreshes the ratios, which
 * TransmitAreaPoints and NoTransmittance read back. The means go through MeanOver instead, which
 * divides the stored sides afresh, and MeanText formats their result.
 */
#include "view/transm/transmit_maths.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "data/items/number_format.h"
#include "data/items/number_separators.h"

namespace orva {
namespace {

constexpr int kSummedPoints = 401;

std::optional<float> MeanOver(const TransmitTable& table, int first, int last) {
  if (first < 0 || last >= kTransmitTablePoints || last < first) return std::nullopt;
  int count = last - first + 1;
  double sum = 0.0;
  for (int i = first; i <= last; ++i) {
    if (table.reference[i] == 0.0f) {
      // A skipped point must leave the divisor too: ratios 0.5 and 1 plus one zero reference give
      // 1.5 * 100 / 2 = 75.
      --count;
      continue;
    }
    sum += std::min(table.sample[i] / table.reference[i], 1.0f);
  }
  return count != 0 ? static_cast<float>(sum * 100.0 / count) : 0.0f;
}

}  // namespace

bool TransmitRangeFits(int start, int end) { return end >= start && end - start < kTransmitTablePoints; }

bool StoreSpectrum(TransmitTable& table, const ColourResult& result, TransmitSide side,
                   std::vector<TransmitPoint>& area) {
  const SpectrumRecord& spectrum = *result.mainSpectrum;
  const int start = static_cast<int>(spectrum.start);
  // Both ends count, so 380 to 780 gives 401 points.
  const int n = static_cast<int>(spectrum.end - spectrum.start + 1.0f);
  if (n > kTransmitTablePoints) return false;
  const float peak = result.peakValue;
  area.clear();
  float* values = side == TransmitSide::Template ? table.reference : table.sample;
  (side == TransmitSide::Template ? table.referencePeak : table.samplePeak) = peak;
  // The new value is written before the ratio is taken, so either side may be captured first.
  // Entries from n on keep their old contents, and table.start and table.end are not updated here.
  for (int i = 0; i < n; ++i) {
    values[i] = spectrum.values[i] * peak;
    float ratio = table.reference[i] != 0.0f ? table.sample[i] / table.reference[i] : 0.0f;
    ratio = std::min(ratio * 100.0f, 100.0f);
    table.ratio[i] = ratio;
    area.push_back({start + i, ratio});
  }
  return true;
}

std::vector<TransmitPoint> TransmitAreaPoints(const TransmitTable& table) {
  std::vector<TransmitPoint> points;
  if (!TransmitRangeFits(table.start, table.end)) return points;
  for (int i = 0; i <= table.end - table.start; ++i) points.push_back({table.start + i, table.ratio[i]});
  return points;
}

std::optional<float> RangeMean(const TransmitTable& table, int first, int last) {
  return MeanOver(table, first, last);
}

std::optional<float> BandMean(const TransmitTable& table, int centre, int halfWidth, int deviceStart,
                              int deviceEnd) {
  if (centre - halfWidth < deviceStart || centre + halfWidth > deviceEnd) return std::nullopt;
  // Wavelengths become indices by subtracting the device start: centre 560, half-width 10 and
  // start 380 give 170 to 190.
  return MeanOver(table, centre - deviceStart - halfWidth, centre - deviceStart + halfWidth);
}

bool NoTransmittance(const TransmitTable& table) {
  double sum = 0.0;
  // Truncating at each step discards fractions, so a table filled with 0.9 still sums to 0.
  for (int i = 0; i < kSummedPoints; ++i) sum = std::trunc(sum + table.ratio[i]);
  return sum <= 0.0;
}

QString MeanText(std::optional<float> mean) {
  if (!mean) return QStringLiteral("range error!");
  return QString::fromStdString(FormatFloatPattern(*mean, "0.00", NumberSeparatorsOf(QLocale::system()))) +
         QLatin1Char('%');
}

}  // namespace orva
