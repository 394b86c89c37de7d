#pragma once
#include "instrument/colour/spectrum_record.h"
#include "instrument/colour/tables/colour_table.h"

namespace orva {

// One column of a compiled wavelength table as a spectrum with scale 1, span and step filled.
// An empty cell takes the nearest published value before it (the first published value for
// leading ones), so a sample published over a shorter range is extended flat at its ends.
// The table must have at most kSpectrumCapacity rows.
void SpectrumFromTable(SpectrumRecord& spectrum, const tables::ColourTable& table, int column);

}  // namespace orva
