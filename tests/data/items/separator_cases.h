#pragma once
// Expected number texts are written with a point for the decimal separator and a comma for the
// group separator; each case runs under those and under the swapped pair of a comma locale.
#include <string>
#include <string_view>

#include "data/items/number_separators.h"
#include "tests/data/qstring_printing.h"

namespace orva::test {

inline constexpr NumberSeparators kPointSeparators{'.', ','};
inline constexpr NumberSeparators kCommaSeparators{',', '.'};
inline constexpr NumberSeparators kBothSeparators[] = {kPointSeparators, kCommaSeparators};

inline std::string InSeparators(std::string_view pointText, NumberSeparators separators) {
  std::string text(pointText);
  for (char& c : text) {
    if (c == '.') {
      c = separators.decimal;
    } else if (c == ',') {
      c = separators.group;
    }
  }
  return text;
}

inline std::string SeparatorName(NumberSeparators separators) {
  return std::string("decimal '") + separators.decimal + "', group '" + separators.group + "'";
}

}  // namespace orva::test
