#pragma once
// The plain spectrum file: one wavelength and one value per line.
#include <QString>
#include <cstdint>

#include "instrument/colour/colour_result.h"

namespace orva {

// Fills the result's import table and main spectrum and evaluates it; true when the file was
// accepted. The unit code scales the values: 0 by 0.001, 2 by 1000, any other by 1.
bool LoadSpectrumFile(const QString& path, ColourResult& result, std::int32_t readerMode,
                      std::int32_t unitCode);

}  // namespace orva
