#pragma once
// One quantity of a finished result, selected by the 16-bit code that also heads the rows of
// the user interface's item table.
#include <cstdint>

#include "instrument/colour/colour_result.h"

namespace orva {

using ResultValueCode = std::uint16_t;

// The quantity as a float (integer fields converted); 0 for a code that selects none: below
// 0x8001, 0x8028, 0x803C to 0x8040, and 0x8043 and above.
float ColourResultValue(ResultValueCode code, const ColourResult& record);

}  // namespace orva
