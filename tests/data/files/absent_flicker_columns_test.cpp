/*
 * Checks what the table and log readers make of flicker columns that are missing. Each case writes
 * a one-row file to a shared path, sometimes cuts columns out of it by title, reads it back with
 * one of the two readers and compares the two flicker values. A measurement table is also read
 * through the log reader, so both readers meet the same files.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/log_table_file.h"
#include "data/files/measure_table_file.h"
#include "data/queues/log_tank_q.h"
#include "tests/data/files/measure_file_support.h"
#include "tests/data/files/table_entries.h"

namespace orva {
namespace {

// The table at path without the columns of the given titles, as an older program wrote it.
std::string WithoutTitledColumns(const QString& path, const std::vector<std::string>& titles) {
  // The file must already exist, since the result is dereferenced unchecked; cut is called after a
  // save for this reason.
  const std::vector<std::string> lines = test::CrLfLines(*ReadFileBytes(path));
  const std::vector<std::string> head = test::Cells(lines.front());
  std::string out;
  for (const std::string& line : lines) {
    const std::vector<std::string> cells = test::Cells(line);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      // The title row passes through the same filter as the others, so a title and the cells below
      // it leave together. Cells are matched to titles by position, so no row may be longer than
      // the title row.
      if (std::find(titles.begin(), titles.end(), head[c]) == titles.end()) out += cells[c] + '\t';
    }
    out += "\r\n";
  }
  return out;
}

struct FlickerValues {
  float percentFlicker;
  float flickerIndex;
};

// A table that holds no column for a flicker value leaves it not measured, never 0; a column that
// is there is read. Every table reader: the measurement table's and the log's.
TEST(AbsentFlickerColumns, ReadAsNotMeasuredByEveryTableReader) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("table.xls"));
  const auto saveTable = [&](const char16_t* model) {
    std::vector<std::unique_ptr<TSPTankQItem>> list;
    list.push_back(test::TableEntry<TSPTankQItem>(model, 380, 780));
    list.front()->flags = 1;
    // A failed ASSERT inside a lambda leaves only the lambda; the case itself goes on to the read.
    ASSERT_TRUE(SaveMeasureTable(path, list, {}));
  };
  const auto saveLog = [&](const char16_t* model) {
    std::vector<std::unique_ptr<TLogTankQItem>> list;
    list.push_back(test::TableEntry<TLogTankQItem>(model, 380, 780));
    ASSERT_TRUE(CreateLogFile(path, list, 1, {}));
  };
  const auto cut = [&](std::vector<std::string> titles) {
    // The whole file is read into memory before the same path is overwritten.
    const std::string older = WithoutTitledColumns(path, titles);
    ASSERT_TRUE(test::WriteBytes(path, older));
  };
  const auto readTable = [&]() -> std::optional<FlickerValues> {
    std::vector<std::unique_ptr<TSPTankQItem>> list;
    // A refused file and a wrong number of rows both give an empty result, which the loop below
    // turns into a failure.
    if (!LoadTableFile(path, list) || list.size() != 1) return std::nullopt;
    return FlickerValues{list[0]->result->percentFlicker, list[0]->result->flickerIndex};
  };
  const auto readLog = [&]() -> std::optional<FlickerValues> {
    std::vector<std::unique_ptr<TLogTankQItem>> list;
    if (LoadLogTableFile(path, list) != kLogTableRead || list.size() != 1) return std::nullopt;
    return FlickerValues{list[0]->result->percentFlicker, list[0]->result->flickerIndex};
  };
  struct Case {
    const char* name;
    std::function<void()> write;
    std::function<std::optional<FlickerValues>()> read;
    FlickerValues expected;
  };
  // The model decides which columns a log gets: X1 has neither flicker value there, while TZ840C
  // has the percentage but no index. The measurement table holds both values even for X1.
  const Case cases[] = {
      {"a table with both columns", [&] { saveTable(u"X1"); }, readTable, {3.5f, 0.125f}},
      {"a table read as a log", [&] { saveTable(u"X1"); }, readLog, {3.5f, 0.125f}},
      {"an older table without them",
       [&] {
         saveTable(u"X1");
         cut({"Pct Flicker", "Flicker Idx"});
       },
       readTable, {NotMeasured, NotMeasured}},
      {"an older table without them read as a log",
       [&] {
         saveTable(u"X1");
         cut({"Pct Flicker", "Flicker Idx"});
       },
       readLog, {NotMeasured, NotMeasured}},
      {"a table without the index", [&] {
         saveTable(u"X1");
         cut({"Flicker Idx"});
       }, readTable, {3.5f, NotMeasured}},
      {"a log of a meter without flicker", [&] { saveLog(u"X1"); }, readLog, {NotMeasured, NotMeasured}},
      {"a log of a flicker meter", [&] { saveLog(u"TZ840C"); }, readLog, {3.5f, NotMeasured}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The write must come first, since every case uses the same path and would otherwise read the
    // file of the case before it.
    c.write();
    const std::optional<FlickerValues> loaded = c.read();
    ASSERT_TRUE(loaded.has_value());
    // Exact comparison works because 3.5 and 0.125 have exact binary forms, and it needs
    // NotMeasured to be a value that equals itself, so not a NaN.
    EXPECT_EQ(loaded->percentFlicker, c.expected.percentFlicker);
    EXPECT_EQ(loaded->flickerIndex, c.expected.flickerIndex);
  }
}

}  // namespace
}  // namespace orva
