#pragma once
// The one rule by which every weighted sum reads a spectrum at an arbitrary wavelength.
// Each reader clamps the wavelength into start..end, writes the value (never negative) and
// returns 1, or 0 when the wavelength had to be clamped. They read count, start, end, span and
// step as the record holds them: a caller fills span and step first (SpectrumFillSpanStep);
// a record whose step is 0 or 1 nm is read by direct index.
#include <cstdint>

#include "instrument/colour/spectrum_record.h"

namespace orva {

// Linear reader for steps below 5.01 nm, the cubic one above.
std::int32_t SpecValueAt(const SpectrumRecord& spectrum, float& value, float wavelength);

// Steps above 1 nm: linear interpolation between the two neighbouring points. Steps of 1 nm or
// less: the point at the whole nanometres from start, held to 0 .. count - 2, so the end
// wavelength itself reads the last-but-one point.
std::int32_t SpecValueLinear(const SpectrumRecord& spectrum, float& value, float wavelength);

// The cubic Lagrange polynomial through the two points on either side; at the edges the
// missing node repeats the nearest point's value.
std::int32_t SpecValueLagrange(const SpectrumRecord& spectrum, float& value, float wavelength);

// SpecValueAt divided by the record's scale (a record with scale 0 reads 0).
std::int32_t SpecValueRelative(const SpectrumRecord& spectrum, float& value, float wavelength);

// SpecValueAt at first, first + 1, ... nm (count of them) into values.
void SpectrumValuesAt(const SpectrumRecord& spectrum, float* values, float first, int count);

// SpecValueAt at first, first + step, ... (accumulated in single precision; count of them).
void SpectrumValuesAlong(const SpectrumRecord& spectrum, float* values, float first, float step, int count);

// SpecValueRelative at first, first + 1, ... nm (count of them) into values.
void SpectrumValuesRelative(const SpectrumRecord& spectrum, float* values, float first, int count);

}  // namespace orva
