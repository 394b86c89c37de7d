#pragma once
// Number formats of display texts and data files. A pattern is written in the platform's float
// pattern language: "0" a digit always written, "#" a digit written only when significant, "."
// the place of the decimal separator, and "," before it asks for the group separator between every
// three integer digits. The value is rounded half away from zero to the pattern's decimals, at
// least one integer digit is written, and a value that rounds to zero has no minus sign. Not a
// number and the infinities come out as "NAN", "INF" and "-INF".
#include <string>
#include <string_view>

#include "data/items/number_separators.h"

namespace orva {

std::string FormatFloatPattern(float value, std::string_view pattern, NumberSeparators separators);

std::string FormatFixed0(float value, NumberSeparators separators);  // "0"
std::string FormatFixed1(float value, NumberSeparators separators);  // "0.0"
std::string FormatFixed2(float value, NumberSeparators separators);  // "0.00"
std::string FormatFixed3(float value, NumberSeparators separators);  // "0.000"
std::string FormatFixed4(float value, NumberSeparators separators);  // "0.0000"
std::string FormatFixed6(float value, NumberSeparators separators);  // "0.000000"

// Four decimals below 1, three below 10, two below 100, one below 1000, none from 1000 on; the
// signed value decides, so every negative value gets four. The decimals are chosen before
// rounding: 999.96 gives 1000.0.
std::string FormatBySize(float value, NumberSeparators separators);

// By the absolute value with its fraction cut off: none above 100, one from 10 to 100, two from
// 1 to 9 and four below 1.
std::string FormatByMagnitude(float value, NumberSeparators separators);

// A grouped display pattern for values of about this size (absolute): "#,##0.####" below 1,
// "#,##0.###" below 10, "#,##0.##" below 100, "#,##0.#" from 100 on.
std::string_view GroupedPatternFor(float value);

}  // namespace orva
