/*
 * Turns an item name and a measurement result into display text, a number or a unit. Each call
 * looks the name up in the item table with the use it is made for, so a name can be known to one
 * function and unknown to another. The row found supplies the reader for the value and the format
 * or unit, and nothing is kept between calls.
 */
#include "data/items/item_dictionary.h"

#include "data/items/item_table.h"
#include "data/items/number_format.h"

namespace orva {
namespace {

// The two unit texts matter only for Exposure; the caller passes them because normal and binning
// texts differ in the blank.
std::string FormatItem(const ItemRow& row, ItemFormat format, const ColourResult& result,
                       std::string_view usUnit, std::string_view msUnit, NumberSeparators separators) {
  const float value = row.read(result);
  switch (format) {
    case ItemFormat::Fixed0:
      return FormatFixed0(value, separators);
    case ItemFormat::Fixed1:
      return FormatFixed1(value, separators);
    case ItemFormat::Fixed2:
      return FormatFixed2(value, separators);
    case ItemFormat::Fixed3:
      return FormatFixed3(value, separators);
    case ItemFormat::Fixed4:
      return FormatFixed4(value, separators);
    case ItemFormat::BySize:
      return FormatBySize(value, separators);
    case ItemFormat::Exposure:
      // Any non-zero flag selects microseconds: a value of 20 reads "20 us" or "20 ms" in the
      // normal text.
      return FormatFixed0(value, separators).append(result.microsecondExposure != 0 ? usUnit : msUnit);
  }
  return {};
}

float NumberOf(std::string_view name, const ColourResult& result) {
  const ItemRow* row = FindItemRow(name, kItemUseNumber);
  // A 0 can therefore be a measured zero or an unknown name.
  return row ? row->read(result) : 0.0f;
}

}  // namespace

std::string ItemValueText(QStringView name, const TSPTankQItem* entry, NumberSeparators separators) {
  if (!entry) return "0.00000";
  const ItemRow* row = FindItemRow(name, kItemUseText);
  if (!row) return {};
  // The result is dereferenced without a check, so an entry must carry one.
  return FormatItem(*row, row->format, *entry->result, " us", " ms", separators);
}

std::string BinItemValueText(QStringView name, const TBinTankQItem& entry, NumberSeparators separators) {
  const ItemRow* row = FindItemRow(name, kItemUseBinText);
  if (!row) return {};
  return FormatItem(*row, row->binFormat, *entry.result, "us", "ms", separators);
}

float ItemValue(std::string_view name, const TSPTankQItem& entry) { return NumberOf(name, *entry.result); }

float LogItemValue(std::string_view name, const TLogTankQItem& entry) {
  return NumberOf(name, *entry.result);
}

QString ItemUnitText(QStringView name) {
  const ItemRow* row = FindItemRow(name, kItemUseUnit);
  if (!row) return {};
  // The length is passed along because a string_view need not end in a NUL.
  return QString::fromLatin1(row->unit.data(), static_cast<qsizetype>(row->unit.size()));
}

// The views point at string literals and stay valid for the whole run.
std::string_view ItemUnitSuffix(QStringView name, std::uint8_t extendedModel) {
  const ItemRow* row = FindItemRow(name, kItemUseUnit);
  if (!row) return {};
  switch (row->suffix) {
    case ItemSuffix::None:
      return {};
    case ItemSuffix::Kelvin:
      return " K";
    case ItemSuffix::Illuminance:
      return extendedModel != 0 ? " nits" : " lx";
    case ItemSuffix::Nanometre:
      return " nm";
    case ItemSuffix::Percent:
      return " %";
    case ItemSuffix::MilliwattPerSquareMetre:
      return " mW/m^2";
    case ItemSuffix::WattPerSquareMetre:
      return " W/m^2";
    case ItemSuffix::PhotonFlux:
      return " umolm-2s-1";
  }
  return {};
}

}  // namespace orva
