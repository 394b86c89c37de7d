#pragma once
// The log table file: one row per result of a logging run.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/queues/log_tank_q_item.h"

namespace orva {

inline constexpr std::int32_t kLogTableRead = -2;
inline constexpr std::int32_t kLogTableNotOpened = 0;
inline constexpr std::int32_t kLogTableWrongFile = -4;

// Appends one new entry per data row to the list, each with its own result, owned by the caller.
// kLogTableRead when the file was read (also without a data row), kLogTableNotOpened when it cannot
// be opened, kLogTableWrongFile when it is no log table.
std::int32_t LoadLogTableFile(const QString& path, std::vector<std::unique_ptr<TLogTankQItem>>& list);

}  // namespace orva
