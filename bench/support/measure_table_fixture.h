/*
 * Has the table writer save a single entry, then repeats that file's bytes after the first line
 * break, so the record is evaluated and formatted once however many rows are asked for.
 */
#pragma once
// A measurement table file of many rows, each a copy of one evaluated 350-780 nm result, for the
// benchmarks that load tables.
#include <QString>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/measure_table_file.h"
#include "data/files/reading_routines.h"
#include "data/queues/queue_entry.h"

namespace orva {

inline QString WriteMeasureTable(const QTemporaryDir& dir, int rows) {
  std::vector<std::unique_ptr<TSPTankQItem>> list;
  list.push_back(NewQueueEntry<TSPTankQItem>());
  TSPTankQItem& entry = *list.front();
  const auto light = std::make_unique<ImportTable>();
  // Both ends count at 1 nm steps: 780 - 350 + 1 = 431, so index 430 is 780 nm.
  light->count = 431;
  for (int i = 0; i < light->count; ++i) {
    const float w = 350.0f + static_cast<float>(i);
    light->wavelengths[i] = w;
    light->values[i] = 40.0f * std::exp(-std::pow((w - 560.0f) / 80.0f, 2.0f)) + 2.0f;
  }
  RecomputeFromSource(*entry.result, *light, 0, 350, 780);
  entry.flags = 1;
  entry.model = u"ORVA ONE";
  entry.serial = u"SN-1";
  entry.timeText = u"2024/01/02_10:11:12";
  const QString one = dir.filePath(QStringLiteral("one.xls"));
  SaveMeasureTable(one, list, {});
  const std::string text = ReadFileBytes(one).value_or("");
  // The + 2 steps past the line break itself, which keeps it with the title line; with rows = 0
  // the table is that line alone.
  const std::size_t rowStart = text.find("\r\n") + 2;
  // A view into text, which must stay alive and unchanged until the loop has appended it.
  const std::string_view row = std::string_view(text).substr(rowStart);
  std::string table = text.substr(0, rowStart);
  table.reserve(table.size() + row.size() * static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) table += row;
  const QString path = dir.filePath(QStringLiteral("table.xls"));
  SaveFileBytes(path, table);
  return path;
}

}  // namespace orva
