#pragma once
// Linear resampling of a spectrum given at ascending wavelengths onto an evenly spaced grid.
#include <span>

namespace orva {

struct ColourResult;
struct ImportTable;

// Writes the values at start, start + step, ... (accumulated in single precision) while the
// wavelength is not above end: an imported point's value where the wavelength matches one, the
// linear interpolation between the two imported points around it, and 0 below the first or
// above the last imported wavelength. Returns the point count, (end - start) / step + 1
// truncated and held to out.size(); points of that count the grid did not reach are 0. A step
// that is not above 0, or an end below start, gives 0 points.
int SpecResampleLinear(std::span<const float> wavelengths, std::span<const float> values, float start,
                       float end, float step, std::span<float> out);

// An import table onto the record's main spectrum at start, start + step, ... up to end as
// above; the main spectrum gets start, end, the count, span and step 0, and is peak-normalised
// with λP and the peak value. A range of more than kSpectrumCapacity points is held to that
// many, its end moved to the last of them. Returns 1.
int SpecResampleLinear(ColourResult& record, const ImportTable& table, float start, float end, float step);

}  // namespace orva
