#pragma once
// What the column-setup dialog offers and keeps per page: the settings section, the number of
// slots with their default items, and the list of items the user may choose from.
#include <QString>
#include <QStringList>
#include <span>
#include <string_view>

namespace orva {

enum ColumnSetupPage : int {
  kColumnSetupBasic = 1,
  kColumnSetupLog = 2,
  kColumnSetupBin = 3,
  kColumnSetupChecker = 4,
  kColumnSetupPhotonFlux = 8,
};

struct ColumnSetupSlots {
  int page;
  std::string_view section;
  std::span<const std::string_view> defaults;  // one per slot
};

// Null for a page number that has no slots.
const ColumnSetupSlots* ColumnSetupSlotsOf(int page);

// The items offered on the page, in list order; empty for a page that has none. "LUX" reads
// "Lv" when luxFlag is 0. The logging list puts the flicker items first in a different order
// for the special models, and then offers them only while the measurement view is shown; it
// ends with the wavelengths 350nm to 780nm.
QStringList ColumnSetupItems(int page, int luxFlag, int specialModel, bool viewActive);

}  // namespace orva
