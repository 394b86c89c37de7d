#pragma once
// The measurement table file: one row per result.
#include <QString>
#include <memory>
#include <vector>

#include "data/queues/sp_tank_q_item.h"

namespace orva {

// Appends one new entry per data row to the list, each with its own result, owned by the caller;
// true when the file was read (also without a data row), false when it cannot be opened or is no
// measurement table.
bool LoadTableFile(const QString& path, std::vector<std::unique_ptr<TSPTankQItem>>& list);
// The same for the variant table whose spectra start at 360 or 380 nm.
bool LoadTableFileNoUv(const QString& path, std::vector<std::unique_ptr<TSPTankQItem>>& list);

}  // namespace orva
