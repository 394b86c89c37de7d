/*
 * Turns a result's main spectrum into chart points, one per stored value, in power or photon
 * units. Relative mode uses the stored power values as they are, or divides each flux by the flux
 * at the peak wavelength; the other two modes share one path and give equal points here.
 */
#include "view/spectrum/spectrum_chart_points.h"

#include <algorithm>
#include <cmath>

#include "data/items/shown_value.h"
#include "data/queues/whole_wavelength.h"
#include "instrument/colour/photon_flux.h"

namespace orva {
namespace {

int pointCount(const SpectrumRecord& spectrum) {
  // Both ends count: 380 to 780 gives 401 points.
  const float span = spectrum.end - spectrum.start + 1.0f;
  // Written negated so that a NaN span ends here with no points.
  if (!(span > 0.0f)) return 0;
  if (!(span < static_cast<float>(kSpectrumCapacity))) return kSpectrumCapacity;
  return static_cast<int>(span);
}

}  // namespace

std::vector<QPointF> SpectrumChartPoints(const ColourResult& result, ScaleMode mode, bool photon, PointSource source) {
  const SpectrumRecord& spectrum = *result.mainSpectrum;
  const int count = pointCount(spectrum);
  const float scale = spectrum.scale;
  const float peakPhoton = PhotonFluxFromPower(scale, WholeWavelength(result.peakWavelength));
  const float powerFactor = source == PointSource::Refill ? result.peakValue : scale;
  std::vector<QPointF> points;
  // Absolute values scaled by a peak that was not measured would be a curve of -999 or infinity.
  const float absoluteFactor = photon ? scale : powerFactor;
  if (mode != ScaleMode::Relative && !IsMeasuredValue(absoluteFactor)) return points;
  points.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float w = spectrum.start + static_cast<float>(i);
    const float v = spectrum.values[i];
    if (!photon) {
      points.emplace_back(w, mode == ScaleMode::Relative ? v : v * powerFactor);
      continue;
    }
    // The conversion works on a whole wavelength, and the point is plotted at that same one.
    const std::int32_t whole = WholeWavelength(w);
    const float flux = PhotonFluxFromPower(v * scale, whole);
    float y = flux;
    if (mode == ScaleMode::Relative) y = peakPhoton != 0.0f ? flux / peakPhoton : 0.0f;
    points.emplace_back(static_cast<double>(whole), y);
  }
  return points;
}

}  // namespace orva
