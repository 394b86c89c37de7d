#pragma once
// Photon flux densities of a result's main spectrum, which must be in physical form
// (mW/(m²·nm), scale 1) on a 1 nm grid: the whole spectrum and the horticultural bands.
#include <cstdint>

#include "instrument/colour/colour_result.h"

namespace orva {

// The photon flux density in µmol/(m²·s·nm) of a power density in mW/(m²·nm) at a
// whole wavelength in nm, each product rounded to a 32-bit float as the charts and queues
// expect it.
float PhotonFluxFromPower(float value, std::int32_t wavelength);

// µmol/(m²·s) from first to last nm inclusive by the trapezoid rule on the spectrum's whole
// nanometres, cut to its range (start to end, each truncated). A single wavelength gives that
// point's value; a band outside the spectrum, or with first above last, gives 0.
float PhotonFluxBand(const ColourResult& record, std::int32_t first, std::int32_t last);

// Writes PFD (the whole spectrum), PPFD (400-700 nm), PFD-B (400-500), PFD-G (500-600),
// PFD-R (600-700), PFD-UV (360-400) and PFD-FR (700-780).
void PhotonFluxBands(ColourResult& record);

}  // namespace orva
