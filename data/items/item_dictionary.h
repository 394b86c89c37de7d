#pragma once
// The measurement item dictionary: a short item name ("CCT", "PPFD", "Pct Flicker" ...) and a
// queue entry give the quantity of the entry's result as display text in the item's own number
// format, as a number, or the item's unit. Names compare exactly and case-sensitively; some items
// also answer to an alias, and each function knows the names the pages and files ask it for.
// Not-measured values are formatted like any other; what a person reads is in shown_value.h.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/items/number_separators.h"
#include "data/queues/bin_tank_q_item.h"
#include "data/queues/log_tank_q_item.h"
#include "data/queues/sp_tank_q_item.h"

namespace orva {

// The display text of the named quantity; "0.00000" without an entry, whatever the name; empty
// for a name it does not know. "I-Time" carries its unit: " us" or " ms".
std::string ItemValueText(QStringView name, const TSPTankQItem* entry, NumberSeparators separators);

// The same for a binning entry, with three differences: "I-Time" ends in "us" or "ms" without a
// blank, the photon flux densities have three decimals, and the alias "SP-ratio" is unknown.
std::string BinItemValueText(QStringView name, const TBinTankQItem& entry, NumberSeparators separators);

// The named quantity as a number, unrounded (purity and percent flicker times 100). Of the
// aliases only "lambdaP", "lambdaPV" and "lambdaD" are known, and neither "Lux-Photopic" nor
// "Lux-Scotopic"; a name it does not know gives 0.
float ItemValue(std::string_view name, const TSPTankQItem& entry);
float LogItemValue(std::string_view name, const TLogTankQItem& entry);

// The unit of an item name (no alias), without a blank: "K", "nm", "%", or empty.
QString ItemUnitText(QStringView name);

// The unit of an item name (no alias) as written after a value, with a leading blank: " K",
// " nm", " %", " mW/m^2", " W/m^2", " umolm-2s-1", and for the illuminances " lx", or " nits" when
// the extended-model flag is set; empty for the rest.
std::string_view ItemUnitSuffix(QStringView name, std::uint8_t extendedModel);

}  // namespace orva
