/*
 * Fills a list of 18 icons at fixed positions. A normal icon and its active partner share one
 * drawing and differ only in colour, and positions without an entry stay null icons so that the
 * numbers in TabIconPair remain valid.
 */
#include "shell/tab_icons.h"

#include <QColor>
#include <QString>

#include "app/ui/svg_icon.h"
#include "shell/skin.h"

namespace orva {

std::vector<QIcon> makeTabImageList() {
  struct Entry {
    int index;
    const char* drawing;
    bool active;
  };
  const Entry entries[] = {
      {0, "tab-device", false},   {1, "tab-view", false},
      {2, "tab-log", false},      {3, "tab-bin", false},
      {4, "tab-checker", false},  {6, "tab-device", true},
      {7, "tab-view", true},      {8, "tab-log", true},
      {9, "tab-bin", true},       {10, "tab-checker", true},
      {12, "tab-device-connected", false}, {13, "tab-device-connected", true},
      {14, "tab-transmit", false}, {15, "tab-transmit", true},
      {16, "tab-about", false},   {17, "tab-about", true},
  };
  // The size is the highest index, 17, plus one; operator[] doesn't check its range, so an entry
  // with a higher index needs a longer list.
  std::vector<QIcon> list(18);
  for (const Entry& entry : entries) {
    const QColor colour(entry.active ? skin::kSidebarSelectedText : skin::kSidebarText);
    list[static_cast<std::size_t>(entry.index)] = svgIcon(iconPath(QLatin1String(entry.drawing)), colour);
  }
  return list;
}

}  // namespace orva
