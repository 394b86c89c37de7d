#pragma once
// Values as a person reads them on the pages and reports. Data files keep what the result holds
// (-999 for not measured); a person reads "N/A" for a value that is not measured, not a number, or
// one the evaluation leaves undefined for the light: no colour temperature when none was found,
// and no rendering figures when it found none to choose their reference by.
#include <QStringView>
#include <string>

#include "data/items/number_separators.h"
#include "data/queues/bin_tank_q_item.h"
#include "data/queues/sp_tank_q_item.h"
#include "instrument/colour/colour_result.h"

namespace orva {

inline constexpr char kNotApplicableText[] = "N/A";

// Finite and not the not-measured value.
bool IsMeasuredValue(float value);

// Whether the evaluation computed CRI, R1 to R15, CQS, TLCI, TM-30 and GAI for this light: it
// leaves them at 0 when the light has no colour temperature. A result it never evaluated fully
// (the meter computed them) counts as computed.
bool HasRenderingFigures(const ColourResult& result);

// Whether the TM-30 colour vector graphic has its points: rendering figures, and every bin's
// reference direction and test point a measured value.
bool HasVectorGraphic(const ColourResult& result);

// Whether the named item (a name the item dictionary knows) holds a value to show.
bool IsItemShown(QStringView name, const ColourResult& result);

// Whether a value is written as "3.4E+37": from 1e9 on, either sign, whose digits no value
// cell or axis caption holds.
bool WrittenWithExponent(double value);
std::string ExponentText(double value, NumberSeparators separators);

// The value in the format, "N/A" when not measured or not finite, and from 1e9 on (either sign)
// as "3.4E+37" in place of dozens of digits that no cell holds.
std::string ShownNumber(float value, std::string (*format)(float, NumberSeparators),
                        NumberSeparators separators);

// The item dictionary's display text, or "N/A" where IsItemShown says no; a value from 1e9 on as
// in ShownNumber. Without an entry: the dictionary's own text.
std::string ItemShownText(QStringView name, const TSPTankQItem* entry, NumberSeparators separators);
std::string BinItemShownText(QStringView name, const TBinTankQItem& entry, NumberSeparators separators);

}  // namespace orva
