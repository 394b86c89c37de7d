#pragma once
// The log table file: one row per result of a logging run, in the measurement table's form with
// the log's own columns.
#include <QFileDevice>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/files/read_refusal.h"
#include "data/items/number_separators.h"
#include "data/queues/log_tank_q_item.h"

namespace orva {

inline constexpr std::int32_t kLogTableRead = -2;
inline constexpr std::int32_t kLogTableNotOpened = 0;
inline constexpr std::int32_t kLogTableWrongFile = -4;

// Writes the title row, which follows the list's first entry, and one row for every entry in the
// title row's columns, with spectrum columns that cover every entry's range when spectra is
// non-zero. False, with any old file kept, for an empty list or when the file cannot be written.
bool CreateLogFile(const QString& path, const std::vector<std::unique_ptr<TLogTankQItem>>& list,
                   std::int32_t spectra, NumberSeparators separators);

// Appends the entry's row to the open file, after a title row from the same entry when
// writeTitle is set, and flushes it, so a run that ends abruptly loses at most the row being
// written. Spectrum cells always have a point as decimal separator. False when the write fails,
// with the file cut back to the rows it had; an unbuffered file can always be cut back.
bool AppendLogFile(const TLogTankQItem& entry, QFileDevice& file, bool writeTitle, NumberSeparators separators);

// Appends one new entry per data row to the list, each with its own result, owned by the caller.
// kLogTableRead when the file was read (also without a data row), kLogTableNotOpened when it cannot
// be opened, kLogTableWrongFile when it is no log table. Rows are refused as ReadTableFile refuses
// them; their refusals go to refused when it is given, and so does the reason of a file refused
// whole.
std::int32_t LoadLogTableFile(const QString& path, std::vector<std::unique_ptr<TLogTankQItem>>& list,
                              std::vector<ReadRefusal>* refused = nullptr);

// One cell of a row, as the measurement table's cell stores do on a log entry.
void StoreLogNumberCell(std::string_view key, float value, TLogTankQItem& entry);
void StoreLogTextCell(QStringView key, QStringView text, TLogTankQItem& entry);

}  // namespace orva
