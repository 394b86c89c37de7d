#include "instrument/sim/sim_sensor_path.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orva {
namespace {

constexpr double kFullScale = 65535;
// The matrix step of the correction scales counts by 65535 / 65536.
constexpr double kMatrixScale = 65535.0 / 65536.0;
constexpr int kTailPairs = 50;
constexpr double kTailNoise = 20;
constexpr int kTemperaturePixels = 256;
constexpr int kLowestRow = 15;
constexpr int kHighestRow = 44;
// The engine's test of a frame for the band gain: its peak against the mean of its red pixels.
constexpr double kRedFromNm = 700;
constexpr double kRedToNm = 780;
constexpr double kBandPeakOverRed = 5;

// The inverse of an n x n matrix by Gauss-Jordan elimination with partial pivoting; empty when
// it is singular.
std::vector<double> inverse(const std::vector<float>& matrix, int n) {
  std::vector<double> a(matrix.begin(), matrix.end());
  std::vector<double> inv(static_cast<std::size_t>(n) * n, 0.0);
  for (int i = 0; i < n; ++i) inv[i * n + i] = 1;
  for (int column = 0; column < n; ++column) {
    int pivot = column;
    for (int row = column + 1; row < n; ++row)
      if (std::abs(a[row * n + column]) > std::abs(a[pivot * n + column])) pivot = row;
    if (a[pivot * n + column] == 0) return {};
    for (int k = 0; k < n; ++k) {
      std::swap(a[column * n + k], a[pivot * n + k]);
      std::swap(inv[column * n + k], inv[pivot * n + k]);
    }
    const double divisor = a[column * n + column];
    for (int k = 0; k < n; ++k) {
      a[column * n + k] /= divisor;
      inv[column * n + k] /= divisor;
    }
    for (int row = 0; row < n; ++row) {
      if (row == column) continue;
      const double factor = a[row * n + column];
      for (int k = 0; k < n; ++k) {
        a[row * n + k] -= factor * a[column * n + k];
        inv[row * n + k] -= factor * inv[column * n + k];
      }
    }
  }
  return inv;
}

}  // namespace

SimSensorPath::SimSensorPath(CalibrationModel model) : model_(std::move(model)) {
  model_.pixelCount = std::clamp(model_.pixelCount, 1, kSimMostPixels);
  wavelengths_.resize(static_cast<std::size_t>(model_.pixelCount));
  trueWavelengths_.resize(wavelengths_.size());
  for (int p = 0; p < model_.pixelCount; ++p) {
    const float nominal = ModelPixelWavelength(model_, p);
    wavelengths_[p] = nominal;
    const float shifted = nominal + ModelShiftAt(model_, nominal);
    trueWavelengths_[p] = shifted + ModelRemapAt(model_, shifted);
  }
  const auto n = static_cast<int>(model_.matrixOrder);
  if (MicrosecondClass(model_.engineClass) && n > 0 && n <= model_.pixelCount &&
      model_.strayMatrix.size() == static_cast<std::size_t>(n) * n) {
    scatter_ = inverse(model_.strayMatrix, n);
    order_ = scatter_.empty() ? 0 : n;
  }
}

double SimSensorPath::nominalWavelength(int pixel) const { return wavelengths_[pixel]; }

double SimSensorPath::trueWavelength(int pixel) const { return trueWavelengths_[pixel]; }

double SimSensorPath::ratioAt(double wavelength) const {
  const SimRatioRecord& ratio = model_.ratio;
  const int count = std::min(ratio.count, kSimRatioValues);
  if (count < 2) return 1;
  const double position = wavelength - ratio.start;
  if (position < 0 || position > count - 1) return 1;
  const auto below = std::min(static_cast<int>(position), count - 2);
  const double fraction = position - below;
  const double value = ratio.values[below] + fraction * (ratio.values[below + 1] - ratio.values[below]);
  return value * ratio.scale;
}

double SimSensorPath::rate(int pixel) const {
  const double ratio = ratioAt(trueWavelengths_[pixel]);
  return model_.responsivity(static_cast<float>(wavelengths_[pixel])) / (ratio > 0 ? ratio : 1);
}

// The count v whose linearity factor L(v) makes it the linear count: v x L(v) = linear.
double SimSensorPath::unlinearised(double linear) const {
  if (model_.linearity.empty() || linear <= 0) return linear;
  const auto last = static_cast<double>(std::min<std::size_t>(model_.linearity.size(), kSimLinearityEntries) - 1);
  double v = linear;
  for (int k = 0; k < 4; ++k) {
    const auto index = static_cast<std::size_t>(std::clamp(std::trunc(v), 0.0, last));
    const double factor = model_.linearity[index];
    if (!(factor > 0)) return linear;
    v = linear / factor;
  }
  return v;
}

// Light from twice a pixel's wavelength (beyond the sensor, a tail falling pixel by pixel)
// reaches the pixels below the limit: what the millisecond meters' estimate takes away.
void SimSensorPath::addStrayLight(std::vector<double>& counts) const {
  const int last = model_.pixelCount - 1;
  const double limit = std::trunc(model_.strayLightLimit);
  double ratioSum = 0;
  for (int j = 0; j < kTailPairs && last - j - 1 >= 0; ++j) {
    const double a = counts[last - j] > kTailNoise ? std::trunc(counts[last - j]) : 0;
    const double b = counts[last - j - 1] > kTailNoise ? std::trunc(counts[last - j - 1]) : 0;
    if (b != 0) ratioSum += static_cast<float>(a) / static_cast<float>(b);
  }
  const double ratio = static_cast<float>(ratioSum) / kTailPairs;
  double tail = std::trunc(counts[last]);
  const std::vector<double> source = counts;
  for (int i = 0; i <= last; ++i) {
    if (!(wavelengths_[i] < limit)) continue;
    const double doubled = 2 * wavelengths_[i];
    double scattered = 0;
    if (doubled < wavelengths_[last]) {
      const auto above = std::upper_bound(wavelengths_.begin(), wavelengths_.end(), doubled);
      const auto from = static_cast<int>(above - wavelengths_.begin()) - 1;
      scattered = from >= 0 ? std::trunc(source[from]) : 0;
    } else {
      tail = std::trunc(static_cast<float>(tail) * static_cast<float>(ratio));
      scattered = tail;
    }
    counts[i] += model_.strayLightCoefficient * scattered;
  }
}

// The last pixels, whose counts the microsecond meters' matrix step corrects, see the light
// that the matrix's inverse spreads among them.
void SimSensorPath::scatterThroughMatrix(std::vector<double>& counts) const {
  if (order_ == 0) return;
  const int first = model_.pixelCount - order_;
  std::vector<double> corrected(counts.begin() + first, counts.end());
  for (int i = 0; i < order_; ++i) {
    double sum = 0;
    for (int j = 0; j < order_; ++j) sum += scatter_[static_cast<std::size_t>(i) * order_ + j] * corrected[j];
    counts[first + i] = sum / kMatrixScale;
  }
}

double SimSensorPath::temperatureGain(int pixel, double temperature) const {
  if (!model_.temperatureGain || pixel >= kTemperaturePixels || temperature < 0) return 1;
  const double t = std::clamp(temperature, double{kLowestRow}, double{kHighestRow});
  const auto row = static_cast<int>(std::floor(t));
  const double low = model_.temperatureGain(pixel, row);
  if (row >= kHighestRow) return low;
  const double high = model_.temperatureGain(pixel, row + 1);
  return low + (high - low) * (t - row);
}

std::vector<double> SimSensorPath::beforeTemperature(const std::vector<double>& linear) const {
  std::vector<double> counts(linear.size());
  for (std::size_t p = 0; p < linear.size(); ++p) counts[p] = unlinearised(linear[p]);
  if (counts.size() == static_cast<std::size_t>(model_.pixelCount)) {
    if (MicrosecondClass(model_.engineClass))
      scatterThroughMatrix(counts);
    else if (model_.strayLightCoefficient != 0)
      addStrayLight(counts);
  }
  return counts;
}

bool SimSensorPath::bandApplies(const std::vector<double>& counts) const {
  double peak = 0, red = 0;
  int redCount = 0;
  for (std::size_t p = 0; p < counts.size() && p < wavelengths_.size(); ++p) {
    const double count = std::clamp(std::trunc(counts[p]), 0.0, kFullScale);
    peak = std::max(peak, count);
    if (wavelengths_[p] > kRedFromNm && wavelengths_[p] < kRedToNm) {
      red += count;
      ++redCount;
    }
  }
  return redCount == 0 || peak > kBandPeakOverRed * (red / redCount);
}

std::vector<double> SimSensorPath::observed(const std::vector<double>& linear, double temperature) const {
  std::vector<double> counts = beforeTemperature(linear);
  // The engine multiplies the band of the microsecond meters' frames by the band gain, when the
  // frame is not mostly red: those frames carry its inverse. Dividing by a gain below 1 only
  // raises the band, so the frame stays one the engine applies the gain to.
  if (MicrosecondClass(model_.engineClass) && counts.size() == wavelengths_.size() && bandApplies(counts)) {
    std::vector<double> banded = linear;
    for (std::size_t p = 0; p < banded.size(); ++p)
      banded[p] /= ModelBandGainAt(model_, static_cast<float>(wavelengths_[p]));
    counts = beforeTemperature(banded);
  }
  for (std::size_t p = 0; p < counts.size(); ++p)
    counts[p] = std::min(counts[p] * temperatureGain(static_cast<int>(p), temperature), 2 * kFullScale);
  return counts;
}

}  // namespace orva
