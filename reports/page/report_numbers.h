#pragma once
// Numbers as the report pages print them: the item table's formats with the default separators,
// as Qt text; "N/A" for a value not measured or not a number, and a value of dozens of digits in
// exponent form, as the pages show them.
#include <QString>
#include <limits>
#include <string>

#include "data/items/number_format.h"
#include "data/items/shown_value.h"
#include "instrument/text/text_routines.h"

namespace orva {

inline QString ReportNumber(float v, std::string (*format)(float, NumberSeparators)) {
  return QString::fromStdString(ShownNumber(v, format, NumberSeparators{}));
}
inline QString Fixed0Text(float v) { return ReportNumber(v, FormatFixed0); }
inline QString Fixed1Text(float v) { return ReportNumber(v, FormatFixed1); }
inline QString Fixed2Text(float v) { return ReportNumber(v, FormatFixed2); }
inline QString Fixed4Text(float v) { return ReportNumber(v, FormatFixed4); }
inline QString BySizeText(float v) { return ReportNumber(v, FormatBySize); }
inline QString ByMagnitudeText(float v) { return ReportNumber(v, FormatByMagnitude); }

// The named item of the entry as a person reads it, with the unit after a number.
inline QString ShownItemText(const TSPTankQItem& entry, const char* item, const char* unit = "") {
  const std::string text = ItemShownText(QString::fromLatin1(item), &entry, NumberSeparators{});
  if (text == kNotApplicableText) return QStringLiteral("N/A");
  return QString::fromStdString(text) + QLatin1String(unit);
}

// The text with the unit after it, unless it is "N/A".
inline QString WithUnit(const QString& text, const QString& unit) {
  return text == QLatin1String(kNotApplicableText) ? text : text + unit;
}

// A value cell of the record table read back as a number; its "N/A" as no number.
inline float CellNumber(const QString& cell) {
  if (cell == QLatin1String(kNotApplicableText)) return std::numeric_limits<float>::quiet_NaN();
  return WStrToFloat(reinterpret_cast<const char16_t*>(cell.utf16()));
}

}  // namespace orva
