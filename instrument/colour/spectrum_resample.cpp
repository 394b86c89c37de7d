/*
 * Settles the destination's grid from the source's range, then fills it by reading the source at
 * each grid wavelength.
 */
#include "instrument/colour/spectrum_resample.h"

#include <cmath>

#include "instrument/colour/spectrum_interpolation.h"

namespace orva {

void SpectrumResampleStep(SpectrumRecord& destination, SpectrumRecord& source, float step) {
  destination.start = source.start;
  destination.end = source.end;
  destination.scale = source.scale;
  destination.span = source.end - source.start;
  destination.step = step;
  const float points = (source.end - source.start) / step + 1.0f;
  // The negated comparisons also catch NaN, which must not reach the cast to int.
  if (!(step > 0.0f) || !(points >= 1.0f)) {
    destination.count = 0;
    return;
  }
  int count = static_cast<int>(std::fmin(points, static_cast<float>(kSpectrumCapacity)));
  // A range of 380 to 2000 nm at 1 nm asks for 1621 points; 1001 are kept and end becomes 1380.
  if (count == kSpectrumCapacity) {
    destination.end = destination.start + step * static_cast<float>(count - 1);
    destination.span = destination.end - destination.start;
  }
  destination.count = count;

  // Read at scale 1: the destination keeps the source's scale.
  SpectrumFillSpanStep(source);
  SpectrumValuesAlong(source, destination.values, source.start, step, count);
}

}  // namespace orva
