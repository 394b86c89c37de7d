#pragma once
// The one table behind the item dictionary: per item its name, an optional alias, the quantity it
// reads, its number formats, its unit, and which dictionary functions know the name and the alias.
#include <QStringView>
#include <cstdint>
#include <span>
#include <string_view>

#include "instrument/colour/colour_result.h"

namespace orva {

// The dictionary functions, as bits of a row's name and alias uses.
enum ItemUse : std::uint8_t {
  kItemUseText = 1,     // ItemValueText
  kItemUseBinText = 2,  // BinItemValueText
  kItemUseNumber = 4,   // ItemValue, LogItemValue
  kItemUseUnit = 8,     // ItemUnitText, ItemUnitSuffix
  kItemUseAll = 15,
};

enum class ItemFormat : std::uint8_t { Fixed0, Fixed1, Fixed2, Fixed3, Fixed4, BySize, Exposure };

enum class ItemSuffix : std::uint8_t {
  None,
  Kelvin,
  Illuminance,  // lx, or nits for the extended models
  Nanometre,
  Percent,
  MilliwattPerSquareMetre,
  WattPerSquareMetre,
  PhotonFlux,
};

struct ItemRow {
  std::string_view name;
  float (*read)(const ColourResult&);
  ItemFormat format;
  ItemFormat binFormat;
  std::string_view unit;
  ItemSuffix suffix;
  std::uint8_t nameUses = kItemUseAll;
  std::string_view alias = {};
  std::uint8_t aliasUses = 0;
};

std::span<const ItemRow> ItemRows();

// The first row whose name, or alias, the function of use knows by this text.
const ItemRow* FindItemRow(QStringView name, ItemUse use);
const ItemRow* FindItemRow(std::string_view name, ItemUse use);

}  // namespace orva
