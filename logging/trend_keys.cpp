/*
 * Turns quantity names into series keys and finds the number behind a key, either in a queue entry
 * or in a log table row. Both lookups treat wavelength keys first, multiplying a spectral number
 * by a peak, and lead the named keys back through the same two tables that produced them. An
 * unmeasured peak or item value becomes NaN before any arithmetic, so the result stays NaN.
 */
#include "logging/trend_keys.h"

#include <cmath>
#include <limits>
#include <string>

#include "data/items/column_name.h"
#include "data/items/item_dictionary.h"
#include "instrument/colour/colour_result.h"

namespace orva {
namespace {

// Keys named after a normalised item, with the item they read in both sources.
struct NamedKey {
  const char* item;
  const char* key;
};
constexpr NamedKey kBeforeWavelengths[] = {
    {"u'", "u"},          {"v'", "v"},          {"u'10", "u10"},    {"v'10", "v10"},
    {"deltau'", "deltau"}, {"deltav'", "deltav"}, {"I-Time", "ITIME"}, {"PFD-UV", "PPFUV"},
    {"PFD-B", "PPFB"},    {"PFD-G", "PPFG"},    {"PFD-R", "PPFR"},  {"PFD-FR", "PPFNIR"},
};
constexpr NamedKey kAfterWavelengths[] = {
    {"S/P", "SPratio"}, {"M/P", "MPratio"}, {"Pct Flicker", "PctFlicker"}, {"Gallilux", "Gallilux"},
};

// A value not measured is plotted as no value: a gap in the line.
double Plotted(double value) { return value == NotMeasured ? std::numeric_limits<double>::quiet_NaN() : value; }

bool IsWavelengthKey(const QString& key) { return key.startsWith(u'a') && key.endsWith(QStringLiteral("nm")); }

// The item a key reads: the named keys' item, "X" and "Y" for XX and YY, otherwise the key.
QString ItemOfKey(const QString& key) {
  for (const NamedKey& k : kBeforeWavelengths) {
    if (key == QLatin1String(k.key)) return QString::fromLatin1(k.item);
  }
  for (const NamedKey& k : kAfterWavelengths) {
    if (key == QLatin1String(k.key)) return QString::fromLatin1(k.item);
  }
  return key;
}

}  // namespace

// The order of the tests decides the key. The first table is matched on the normalised name, then
// a raw name containing "nm" becomes a wavelength key, then the second table is tried. The X and Y
// prefixes come last because they catch every remaining name that starts with those letters.
QString TrendSeriesKey(const QString& name) {
  const QString normalised = QString::fromStdString(NormalizeColumnName(name.toStdString()));
  for (const NamedKey& k : kBeforeWavelengths) {
    if (normalised == QLatin1String(k.item)) return QString::fromLatin1(k.key);
  }
  if (name.contains(QStringLiteral("nm"))) return u'a' + name;
  for (const NamedKey& k : kAfterWavelengths) {
    if (normalised == QLatin1String(k.item)) return QString::fromLatin1(k.key);
  }
  if (name.startsWith(u'X')) return QStringLiteral("XX");
  if (name.startsWith(u'Y')) return QStringLiteral("YY");
  return name;
}

double TrendEntryValue(const QString& key, const TLogTankQItem& entry) {
  if (!entry.result) return 0;
  if (IsWavelengthKey(key)) {
    // "a450nm" has six characters, so three are taken from position 1, giving 450; in a spectrum
    // that starts at 380 its value is at index 70. Text that is not a number gives 0.
    const int n = key.mid(1, key.size() - 3).toInt();
    const SpectrumRecord& spectrum = *entry.result->mainSpectrum;
    const int first = static_cast<int>(std::trunc(spectrum.start));
    const int last = static_cast<int>(std::trunc(spectrum.end));
    const int point = n - first;
    if (n < first || n > last || point >= SpectrumPointCount(spectrum)) return 0;
    return static_cast<double>(spectrum.values[point]) * Plotted(entry.result->peakValue);
  }
  if (key == QLatin1String("XX")) return Plotted(LogItemValue("X", entry));
  if (key == QLatin1String("YY")) return Plotted(LogItemValue("Y", entry));
  const std::string item = ItemOfKey(key).toStdString();
  const double value = Plotted(LogItemValue(item, entry));
  // A value of 35 becomes 0.35, and NaN stays NaN.
  if (key == QLatin1String("PctFlicker") || key == QLatin1String("Purity")) return value * 0.01;
  return value;
}

std::optional<double> TrendRowValue(const QString& key, const TLogCDS& table, int row) {
  if (IsWavelengthKey(key)) {
    const int field = LogFieldIndex(key.mid(1));
    // A wavelength with no field plots 0, as one outside the spectrum does for a queue entry,
    // rather than returning nothing.
    if (field < 0) return 0.0;
    return table.Number(row, field) * Plotted(table.Number(row, LogFieldIndex(u"LambdaPV")));
  }
  QString fieldName = ItemOfKey(key);
  if (key == QLatin1String("Lv")) fieldName = QStringLiteral("LUX");
  const int field = LogFieldIndex(fieldName);
  // The index is tested first, since a negative one must not reach LogFields().
  if (field < 0 || LogFields()[static_cast<std::size_t>(field)].type == LogFieldType::Text) return std::nullopt;
  return Plotted(table.Number(row, field));
}

}  // namespace orva
