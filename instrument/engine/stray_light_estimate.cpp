#include "instrument/engine/stray_light_estimate.h"

#include <algorithm>
#include <cmath>

#include "instrument/engine/cal_text_scan.h"

namespace orva {

void CalParseStrayLight(std::string_view text, float& coefficient, float& limit) {
  CalLineReader lines(text);
  std::string_view line;
  for (bool first = true; lines.next(line); first = false) {
    float value = 0;
    if (ScanFloat(line, value)) (first ? coefficient : limit) = value;
  }
}

namespace {

// PixelBelowWavelength searching on from pixel `from`, every pixel before it being not above
// the wavelength; leaves in `from` the first pixel above it (or the pixel count).
int pixelBelowFrom(const MeasureEngine& engine, float wavelength, int& from) {
  const int count = EnginePixelCount(engine);
  while (from < count && !(engine.wavelengths[from] > wavelength)) ++from;
  return from < count ? from - 1 : 0;
}

constexpr int kTailPairs = 50;
constexpr int kTailNoise = 20;  // counts at or below this count as 0 in the tail ratio

float tailRatio(const MeasureEngine& engine, int first, int last) {
  float sum = 0;
  for (int j = 0; j < kTailPairs && last - j - 1 >= first; ++j) {
    const int a = engine.rawFrame[last - j] > kTailNoise ? engine.rawFrame[last - j] : 0;
    const int b = engine.rawFrame[last - j - 1] > kTailNoise ? engine.rawFrame[last - j - 1] : 0;
    if (b != 0) sum += static_cast<float>(a) / static_cast<float>(b);
  }
  return sum / kTailPairs;
}

}  // namespace

int PixelBelowWavelength(const MeasureEngine& engine, float wavelength) {
  int from = 0;
  return pixelBelowFrom(engine, wavelength, from);
}

void MeasureEngineStrayLightEstimate(const MeasureEngine& engine, std::span<float> stray) {
  const int first = EngineFirstPixel(engine);
  const int last = std::min(EngineLastPixel(engine), static_cast<int>(stray.size()) - 1);
  if (last < first) return;
  const float ratio = tailRatio(engine, first, last);
  const float limit = std::trunc(engine.strayLightLimit);
  const float lastWavelength = engine.wavelengths[last];
  float tail = engine.rawFrame[last];
  // Doubled wavelengths rise with the pixels, so each search goes on from the last one; pixels
  // passed for a lower wavelength are not above a higher one.
  int searchFrom = 0;
  float previousDoubled = 0;
  for (int i = first; i <= last; ++i) {
    stray[i] = 0;
    if (!(engine.wavelengths[i] < limit)) continue;
    const float doubled = 2 * engine.wavelengths[i];
    if (doubled < lastWavelength) {
      if (!(doubled >= previousDoubled)) searchFrom = 0;
      previousDoubled = doubled;
      const int source = pixelBelowFrom(engine, doubled, searchFrom);
      if (source >= 0) stray[i] = engine.strayLightCoefficient * engine.rawFrame[source];
    } else {
      tail = std::trunc(tail * ratio);
      stray[i] = engine.strayLightCoefficient * tail;
    }
  }
}

}  // namespace orva
