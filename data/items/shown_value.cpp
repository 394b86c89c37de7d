/*
 * Decides whether a person reads a number, its exponent form or "N/A". For a named item
 * IsItemShown is asked first; the dictionary then makes the text, which gives way to the exponent
 * form when the value is huge and the text is numeric. ShownNumber does the same for a bare float
 * with the caller's formatter.
 */
#include "data/items/shown_value.h"

#include <QLatin1String>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/items/item_dictionary.h"
#include "data/items/item_table.h"

namespace orva {
namespace {

bool Named(QStringView name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [name](const char* n) { return name == QLatin1String(n); });
}

// The listed names are matched directly; "Rf" and "Rg" would fail the digit test below. R1 or R15
// is recognised by the row's own name, so an alias of such a row counts too.
bool IsRenderingFigure(QStringView name) {
  if (Named(name, {"CRI", "CQS", "TLCI", "GAI", "Rf", "Rg"})) return true;
  const ItemRow* row = FindItemRow(name, kItemUseText);
  if (!row || row->name.size() < 2 || row->name[0] != 'R') return false;
  return std::all_of(row->name.begin() + 1, row->name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Keeps a dictionary text that is words from being replaced by an exponent number. The cast
// matters because isdigit is undefined for negative char values.
bool IsNumberFromValue(std::string_view text) {
  return !text.empty() && (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-');
}

// The text comes as a callable, so the dictionary is not asked for an item that ends as "N/A".
template <class Text>
std::string ShownItem(QStringView name, const ColourResult& result, NumberSeparators separators, Text text) {
  if (!IsItemShown(name, result)) return kNotApplicableText;
  const ItemRow* row = FindItemRow(name, kItemUseText);
  // Without a display row the value counts as 0, which leaves the dictionary's text as it is.
  const float value = row ? row->read(result) : 0.0f;
  std::string shown = text();
  if (WrittenWithExponent(value) && IsNumberFromValue(shown)) return ExponentText(value, separators);
  return shown;
}

}  // namespace

bool WrittenWithExponent(double value) { return std::fabs(value) >= 1.0e9; }

std::string ExponentText(double value, NumberSeparators separators) {
  char text[32];
  // Precision 1 means one decimal: 2560000000 becomes "2.6e+09", then "2.6E+09", or "2,6E+09" with
  // a decimal comma.
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 1).ptr;
  std::string shown(text, end);
  std::replace(shown.begin(), shown.end(), '.', separators.decimal);
  std::replace(shown.begin(), shown.end(), 'e', 'E');
  return shown;
}

bool IsMeasuredValue(float value) { return std::isfinite(value) && value != NotMeasured; }

// Only a negative cct says no; the negated comparison lets NaN through as computed.
bool HasRenderingFigures(const ColourResult& result) { return !(result.tm30.cct < 0.0f); }

bool HasVectorGraphic(const ColourResult& result) {
  if (!HasRenderingFigures(result)) return false;
  const Tm30Block& tm30 = result.tm30;
  for (int i = 0; i < kTm30HueBins; ++i)
    for (int k = 0; k < 2; ++k)
      if (!IsMeasuredValue(tm30.binDirection[i][k]) || !IsMeasuredValue(tm30.normalisedTestPoint[i][k]))
        return false;
  return true;
}

bool IsItemShown(QStringView name, const ColourResult& result) {
  if (name == QLatin1String("CCT")) return result.cct != 0;
  if (IsRenderingFigure(name) && !HasRenderingFigures(result)) return false;
  const ItemRow* row = FindItemRow(name, kItemUseText);
  // A name known only to the bin texts still gets its value checked. One that neither function
  // knows counts as shown.
  if (!row) row = FindItemRow(name, kItemUseBinText);
  return !row || IsMeasuredValue(row->read(result));
}

std::string ShownNumber(float value, std::string (*format)(float, NumberSeparators),
                        NumberSeparators separators) {
  // Has to come before the exponent test, which infinity would pass.
  if (!IsMeasuredValue(value)) return kNotApplicableText;
  if (WrittenWithExponent(value)) return ExponentText(value, separators);
  return format(value, separators);
}

std::string ItemShownText(QStringView name, const TSPTankQItem* entry, NumberSeparators separators) {
  if (!entry) return ItemValueText(name, entry, separators);
  return ShownItem(name, *entry->result, separators, [&] { return ItemValueText(name, entry, separators); });
}

std::string BinItemShownText(QStringView name, const TBinTankQItem& entry, NumberSeparators separators) {
  return ShownItem(name, *entry.result, separators,
                   [&] { return BinItemValueText(name, entry, separators); });
}

}  // namespace orva
