/*
 * Splits a written table line back into cells and builds queue entries to write. TableEntry fills
 * an import table with a bell curve, has RecomputeFromSource evaluate it into the entry's result,
 * then sets fixed texts and readings that tests can look for.
 */
#pragma once
// Entries for the table-file tests: a smooth spectrum over a model's range, evaluated.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/files/reading_routines.h"
#include "data/queues/queue_entry.h"

namespace orva::test {

// The cells of a table line, each ended by a TAB.
inline std::vector<std::string> Cells(const std::string& line) {
  // Empty cells are kept: "a", TAB, TAB gives "a" and "". Text after the last TAB is reported, not
  // returned.
  std::vector<std::string> cells;
  std::size_t begin = 0;
  for (std::size_t tab; (tab = line.find('\t', begin)) != std::string::npos; begin = tab + 1) {
    cells.push_back(line.substr(begin, tab - begin));
  }
  EXPECT_EQ(begin, line.size()) << "a line not ending in TAB";
  return cells;
}

template <class Entry>
std::unique_ptr<Entry> TableEntry(const char16_t* model, int start, int end, float centre = 560.0f) {
  std::unique_ptr<Entry> entry = NewQueueEntry<Entry>();
  ColourResult& r = *entry->result;
  const auto light = std::make_unique<ImportTable>();
  // Both ends count: 380 to 780 nm gives 401 points.
  light->count = end - start + 1;
  for (int i = 0; i < light->count; ++i) {
    const float w = static_cast<float>(start + i);
    light->wavelengths[i] = w;
    // 42 at the centre, about 16.7 at 80 nm away, and never below 2.
    light->values[i] = 40.0f * std::exp(-std::pow((w - centre) / 80.0f, 2.0f)) + 2.0f;
  }
  RecomputeFromSource(r, *light, 0, start, end);
  r.integrationTime = 250;
  r.percentFlicker = 3.5f;
  r.flickerIndex = 0.125f;
  r.microsecondExposure = model == std::u16string_view(u"ORVA ONE") ? 1 : 0;
  entry->model = model;
  entry->serial = u"SN-1";
  entry->timeText = u"2024/01/02_10:11:12";
  entry->memo = u"memo";
  return entry;
}

}  // namespace orva::test
