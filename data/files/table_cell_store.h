#pragma once
// Storing one cell of a table row into a queue entry: numbers into the entry's result by their
// normalised title, texts into the entry's fields.
#include <QStringView>
#include <array>
#include <string_view>

#include "data/queues/queue_entry.h"

namespace orva {

// The quantity the key names receives the value; an unknown key stores nothing.
void StoreNumberInResult(std::string_view key, float value, ColourResult& result);

// Whether the number store fills a quantity for the normalised key.
bool IsQuantityKey(std::string_view key);

// The normalised keys of the quantities a meter may leave unmeasured (the flicker values): a cell
// there that is no number, or a table without their column, reads as NotMeasured.
inline constexpr std::array<std::string_view, 2> kMayBeUnmeasuredKeys{"Pct Flicker", "Flicker Idx"};
bool MayBeUnmeasured(std::string_view key);

// "Name", "Model", "SN", "Time" and "Memo"; any other key stores nothing. Texts are cut to their
// fields. A model the file models know also gives the result its flags and its meters' spectrum
// range; any other model leaves the range as it was.
template <qsizetype TimeCapacity>
void StoreTextInEntry(QStringView key, QStringView text, QueueEntry<TimeCapacity>& entry, std::uint8_t& extendedModel);

}  // namespace orva
