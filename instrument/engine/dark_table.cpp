/*
 * Looks up a pixel's dark count for an integration time by scanning the table down from its
 * longest entry, which relies on ascending times.
 */
#include "instrument/engine/dark_table.h"

#include <algorithm>

namespace orva {

std::uint16_t DarkTableValueAt(int pixel, std::uint32_t integrationTime, const DarkTable& table) {
  const int count = static_cast<int>(std::min<std::uint32_t>(table.count, kDarkTableEntries));
  if (count == 0 || pixel < 0 || pixel >= kEnginePixels) return 0;
  int k = count - 1;
  while (k >= 0 && table.integrationTimes[k] > integrationTime) --k;
  // k is -1 here when the time lies below the first entry.
  if (k < 0) return table.frames[0][pixel];
  const std::uint16_t below = table.frames[k][pixel];
  if (table.integrationTimes[k] == integrationTime || k + 1 >= count) return below;
  const std::uint16_t above = table.frames[k + 1][pixel];
  const float fraction = static_cast<float>(integrationTime - table.integrationTimes[k]) /
                         static_cast<float>(table.integrationTimes[k + 1] - table.integrationTimes[k]);
  // With 100 counts at time 10, 110 at 20 and a request for 14, this gives 0.4 x 10 + 100 + 0.5 =
  // 104.5, cut to 104.
  const float value = fraction * static_cast<float>(above - below) + static_cast<float>(below) + 0.5f;
  return static_cast<std::uint16_t>(std::clamp(value, 0.0f, 65535.0f));
}

}  // namespace orva
