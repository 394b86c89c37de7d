#pragma once
#include <QString>
#include <cstdint>

#include "app/language/language_files.h"

namespace orva {

// The user's measurement and interface choices. The main window owns it and fills the
// defaults; the settings dialog writes into it.
struct TSettingInfo {
  QString languageCode = QLatin1String(kDefaultLanguageCode);
  std::uint8_t passSound = 1;
  std::uint8_t failSound = 1;
  std::int32_t syncMode = 0;        // 1: meters measure through the engine, synchronised
  std::int32_t exposureMode = 0;    // 0 fast, 1 normal
  std::int32_t averagingCount = 1;  // captures per single measurement
  std::int32_t syncTimeMode = 0;    // 0 fast, 1 normal
  std::int32_t frequency = 60;      // mains, Hz
  std::int32_t maximumTime = 500;   // longest integration in synchronous mode, ms
};

}  // namespace orva
