#pragma once
// Numbers as the report pages print them: the item table's formats with the default separators,
// as Qt text.
#include <QString>

#include "data/items/number_format.h"

namespace orva {

inline QString Fixed0Text(float v) { return QString::fromStdString(FormatFixed0(v, NumberSeparators{})); }
inline QString Fixed1Text(float v) { return QString::fromStdString(FormatFixed1(v, NumberSeparators{})); }
inline QString Fixed2Text(float v) { return QString::fromStdString(FormatFixed2(v, NumberSeparators{})); }
inline QString Fixed4Text(float v) { return QString::fromStdString(FormatFixed4(v, NumberSeparators{})); }
inline QString BySizeText(float v) { return QString::fromStdString(FormatBySize(v, NumberSeparators{})); }
inline QString ByMagnitudeText(float v) {
  return QString::fromStdString(FormatByMagnitude(v, NumberSeparators{}));
}

}  // namespace orva
