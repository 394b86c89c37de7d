#pragma once
// The general float text of the data files and of workbook cells: up to 15 significant digits,
// no trailing zeros, the given decimal separator, and an exponent ("1.5E-7", "2E20") only for
// very small or large values.
#include <string>

namespace orva {

std::string GeneralFloatText(double value, char decimal);

}  // namespace orva
