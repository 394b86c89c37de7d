#pragma once
// What the queues use from outside: the clock that stamps live results and the data-file readers
// that the loading operations call. The program takes the defaults; tests give their own.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/files/data_file_text.h"
#include "data/files/log_table_file.h"
#include "data/files/measure_file.h"
#include "data/files/measure_table_file.h"
#include "data/files/spectrum_value_file.h"
#include "data/queues/time_stamp.h"

namespace orva {

struct QueueServices {
  LocalClock localNow = CurrentLocalTime;
  // A file that the single-measurement reader and then the spectrum value reader try is read once.
  std::function<DataFileText(const QString&)> readDataFile = ReadDataFileText;
  std::function<ReadRefusal(std::string_view, TSPTankQItem&, std::int32_t)> readMeasureText = ReadMeasureFileText;
  std::function<ReadRefusal(std::string_view, ColourResult&, std::int32_t, std::int32_t)> readSpectrumText =
      ReadSpectrumValueText;
  std::function<ReadRefusal(const QString&, TBinTankQItem&, std::int32_t)> loadMeasureFileForBin =
      LoadMeasureFileForBin;
  // The table readers: the list to append to, and the refusals of the rows refused.
  using TableLoad = std::function<bool(const QString&, std::vector<std::unique_ptr<TSPTankQItem>>&,
                                       std::vector<ReadRefusal>*)>;
  TableLoad loadTableFile = LoadTableFile;
  TableLoad loadTableFileNoUv = LoadTableFileNoUv;
  std::function<std::int32_t(const QString&, std::vector<std::unique_ptr<TLogTankQItem>>&, std::vector<ReadRefusal>*)>
      loadLogTableFile = LoadLogTableFile;
};

}  // namespace orva
