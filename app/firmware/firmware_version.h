#pragma once
#include <string_view>

namespace orva {

// False when the current firmware version is older than the latest. Each text reads as four
// dotted numbers: digits build the part, "." moves to the next, anything else is skipped (so
// "1.0.5.B12" is 1.0.5.12); parts beyond the fourth are ignored. A part of any length compares
// as the number it writes: none wraps round.
bool IsUpToDate(std::string_view current, std::string_view latest);

// Whether text is a version as the published list writes one: four dotted runs of digits and
// nothing else.
bool IsWholeVersion(std::string_view text);

}  // namespace orva
