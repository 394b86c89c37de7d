#pragma once
// The colours of the TM-30 bar charts: one per hue bin and one per colour evaluation sample, the
// same on the page and on the report pages.
#include <QColor>
#include <array>
#include <cstdint>

#include "instrument/colour/tm30_block.h"

namespace orva {

struct Tm30Rgb {
  std::int32_t r, g, b;
};

// Hue bins 1 to 16 at indexes 0 to 15.
extern const std::array<Tm30Rgb, kTm30HueBins> kTm30HueBinColours;
// Samples 1 to 99 at indexes 0 to 98; some channels lie above 255.
extern const std::array<Tm30Rgb, kTm30Samples> kTm30SampleColours;

// The colour with every channel cut to 0 ... 255.
QColor Tm30Colour(const Tm30Rgb& rgb);

}  // namespace orva
