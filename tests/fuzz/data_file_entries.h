#pragma once
// Entries for the seeds of the data-file targets: a simulated light's spectrum on a model's
// range, evaluated, with the texts a meter's result carries.
#include <QString>
#include <filesystem>
#include <memory>

#include "data/files/reading_routines.h"
#include "data/queues/queue_entry.h"
#include "instrument/sim/sim_light_source.h"

namespace orva::fuzz {

template <class Entry>
std::unique_ptr<Entry> SeedEntry(const SimLightSource& light, const char16_t* model, int start, int end,
                                 int step = 1) {
  std::unique_ptr<Entry> entry = NewQueueEntry<Entry>();
  if (!entry) return nullptr;
  ColourResult& r = *entry->result;
  const auto table = std::make_unique<ImportTable>();
  for (int nm = start; nm <= end && table->count < kImportCapacity; nm += step) {
    table->wavelengths[table->count] = static_cast<float>(nm);
    table->values[table->count] = static_cast<float>(light.at(nm));
    ++table->count;
  }
  RecomputeFromSource(r, *table, 0, start, end);
  r.integrationTime = 250;
  r.percentFlicker = 3.5f;
  r.flickerIndex = 0.125f;
  entry->model = model;
  entry->serial = u"SN-1";
  entry->timeText = u"2024/01/02_10:11:12";
  entry->memo = u"Caf\u00e9 memo";
  return entry;
}

inline QString SeedPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace orva::fuzz
