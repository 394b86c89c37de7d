/*
 * Loads and saves the panel sizes through one table that pairs each settings key with a struct
 * member, so that reading and writing use the same keys.
 */
#include "view/page/view_files_splitters.h"

#include <array>

#include "app/ini/ini_file.h"
#include "app/settings/setting_values.h"
#include "app/settings/settings_file.h"

namespace orva {
namespace {

const QString kSection = QStringLiteral("FRVIEW_SPLITTER");

// The member pointer lets both loops reach a size without naming it; a new panel needs its member
// and one line in kKeys.
struct SizeKey {
  const char* key;
  int ViewSplitterSizes::*size;
};

constexpr std::array<SizeKey, 4> kKeys = {{
    {"SPLITTER1_MINSIZE", &ViewSplitterSizes::upperHeight},
    {"SPLITTER2_MINSIZE", &ViewSplitterSizes::diagramWidth},
    {"SPLITTER3_MINSIZE", &ViewSplitterSizes::lowerWidth},
    {"SPLITTER6_MINSIZE", &ViewSplitterSizes::quickViewWidth},
}};

}  // namespace

std::optional<ViewSplitterSizes> LoadViewSplitterSizes() {
  const QString path = settingsFilePath();
  if (path.isEmpty()) return std::nullopt;
  const IniFile settings(path);
  ViewSplitterSizes sizes;
  for (const SizeKey& key : kKeys) {
    const std::optional<std::int32_t> value =
        parseWholeNumber(settings.readString(kSection, QLatin1String(key.key), QString()));
    // Each key is judged alone: "250" replaces the default of 300, "-5" leaves it, and the other
    // sizes are not affected.
    if (value && *value >= 0) sizes.*key.size = *value;
  }
  return sizes;
}

bool SaveViewSplitterSizes(const ViewSplitterSizes& sizes) {
  const QString path = settingsFilePath();
  if (path.isEmpty()) return false;
  std::vector<IniEntry> entries;
  // The entries are collected first and go to the file in a single call.
  for (const SizeKey& key : kKeys) entries.push_back({QLatin1String(key.key), QString::number(sizes.*key.size)});
  IniFile settings(path);
  return settings.writeStrings(kSection, entries);
}

}  // namespace orva
