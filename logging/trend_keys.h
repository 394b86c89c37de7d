#pragma once
// Where each trend series takes its values: a key derived from the quantity's name, the value of
// a log entry for that key, and the value of a log-table row for it.
#include <QString>
#include <optional>

#include "data/queues/log_tank_q_item.h"
#include "logging/log_dataset.h"

namespace orva {

// The key of a quantity name ("u'" gives "u", "450nm" gives "a450nm", "LUX" stays "LUX").
QString TrendSeriesKey(const QString& name);

// The value a series of this key plots for a queue entry (purity and percent flicker as fractions,
// a wavelength as its spectrum value times the peak value, 0 outside the spectrum); NaN, a gap in
// the line, for a value not measured.
double TrendEntryValue(const QString& key, const TLogTankQItem& entry);

// The value a series of this key plots for a row of the log table, NaN for a value not measured;
// nothing for a key with no field there (the flicker quantities).
std::optional<double> TrendRowValue(const QString& key, const TLogCDS& table, int row);

}  // namespace orva
