#pragma once
// The single-measurement data file.
#include <QString>
#include <cstdint>

#include "data/queues/bin_tank_q_item.h"
#include "data/queues/sp_tank_q_item.h"

namespace orva {

// Fills the entry's texts and result from the file; true when the file was accepted. A refused
// file may leave part of what was read in the entry.
bool LoadMeasureFile(const QString& path, TSPTankQItem& entry, std::int32_t readerMode);
bool LoadMeasureFileForBin(const QString& path, TBinTankQItem& entry, std::int32_t readerMode);

}  // namespace orva
