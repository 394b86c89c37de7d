/*
 * Writes logs through CreateLogFile and AppendLogFile, inspects the raw cells of the result, then
 * reads the file back through LoadLogTableFile. Cell counts carry the layout checks: a row has 59
 * cells, or 60 when the title entry brings a Pct Flicker cell, and after them one cell per
 * nanometre when spectra are written. Loaded entries take their spectrum range from their own
 * model rather than from the title line.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/log_table_file.h"
#include "data/files/measure_table_file.h"
#include "data/queues/log_tank_q.h"
#include "tests/data/files/measure_file_support.h"
#include "tests/data/files/table_entries.h"
#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

using test::Cells;
using test::CrLfLines;
using test::TableEntry;
using test::WriteBytes;
using LogList = std::vector<std::unique_ptr<TLogTankQItem>>;

class LogTableFile : public testing::Test {
 protected:
  QString Path(const char* name = "log.xls") const { return dir_.filePath(QString::fromLatin1(name)); }
  // Made anew for each test and removed with its files when the fixture is destroyed.
  QTemporaryDir dir_;
};

TEST_F(LogTableFile, WithoutSpectraEveryLineEndsAfterTheLastQuantity) {
  LogList list;
  list.push_back(TableEntry<TLogTankQItem>(u"ORVA ONE", 350, 780));
  list.push_back(TableEntry<TLogTankQItem>(u"ORVA ONE", 350, 780));  // shown 0: written all the same
  // The 0 leaves the spectra out; the tests below pass 1 to write them.
  ASSERT_TRUE(CreateLogFile(Path(), list, 0, NumberSeparators{}));
  const std::vector<std::string> lines = CrLfLines(*ReadFileBytes(Path()));
  ASSERT_EQ(lines.size(), 3u);
  const std::vector<std::string> titles = Cells(lines[0]);
  ASSERT_EQ(titles.size(), 59u);
  EXPECT_EQ(titles[4], "Gallilux");
  EXPECT_EQ(titles[5], "LUX(lx)");
  EXPECT_EQ(titles[9], "I-Time(us)");
  EXPECT_EQ(titles[58], "PFD-FR");
  EXPECT_EQ(Cells(lines[1]).size(), 59u);

  LogList loaded;
  EXPECT_EQ(LoadLogTableFile(Path(), loaded), kLogTableRead);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0]->result->mainSpectrum->values[0], 0.0f) << "no spectrum read";
  EXPECT_EQ(loaded[0]->model.text(), u"ORVA ONE");
  EXPECT_EQ(loaded[0]->result->integrationTime, 250);
  EXPECT_FLOAT_EQ(loaded[0]->result->mainSpectrum->start, 350.0f);  // the model's range stays
}

TEST_F(LogTableFile, WithSpectraTheColumnsCoverEveryEntryAndTheTitleEntryDecidesTheRest) {
  LogList list;
  list.push_back(TableEntry<TLogTankQItem>(u"TZ840C", 380, 780));
  list.push_back(TableEntry<TLogTankQItem>(u"ORVA ONE", 350, 780));
  ASSERT_TRUE(CreateLogFile(Path(), list, 1, NumberSeparators{',', '.'}));
  const std::vector<std::string> lines = CrLfLines(*ReadFileBytes(Path()));
  ASSERT_EQ(lines.size(), 3u);
  // 350 to 780 nm in steps of 1 nm makes 431 columns, and TZ840C as the first entry adds a
  // sixtieth cell before them, so a row has 60 + 431 = 491 cells.
  for (const std::string& line : lines) EXPECT_EQ(Cells(line).size(), 60u + 431u);
  EXPECT_EQ(Cells(lines[0])[59], "Pct Flicker");
  EXPECT_EQ(Cells(lines[0])[60], "350nm(mW/m^2)");
  EXPECT_EQ(Cells(lines[1])[60], "") << "no point of its own at 350 nm";
  // Column 60 stands for 350 nm, so 380 nm is at 60 + 30 = 90; the blank lead-in keeps the row
  // aligned with the titles.
  EXPECT_NE(Cells(lines[1])[90], "") << "its first point, at 380 nm";

  LogList loaded;
  ASSERT_EQ(LoadLogTableFile(Path(), loaded), kLogTableRead);
  ASSERT_EQ(loaded.size(), 2u);
  const float ranges[2][2] = {{380, 780}, {350, 780}};
  for (std::size_t i = 0; i < 2; ++i) {
    const ColourResult& result = *loaded[i]->result;
    // 780 - 380 + 1 = 401 points for the first row and 431 for the second.
    EXPECT_EQ(result.mainSpectrum->count, static_cast<int>(ranges[i][1] - ranges[i][0]) + 1);
    EXPECT_GT(test::PhysicalPoint(result, result.mainSpectrum->count - 1), 1.0f) << "every value read";
    EXPECT_FLOAT_EQ(result.mainSpectrum->start, ranges[i][0]);
    EXPECT_FLOAT_EQ(result.mainSpectrum->end, ranges[i][1]);
    EXPECT_FLOAT_EQ(result.percentFlicker, 3.5f);
  }
  EXPECT_EQ(loaded[1]->result->microsecondExposure, 1);
}

TEST_F(LogTableFile, AThreeFiftyTitleReads431ValuesAndEveryModelKeepsItsOwnRange) {
  LogList list;
  list.push_back(TableEntry<TLogTankQItem>(u"X1", 350, 780));
  list.push_back(TableEntry<TLogTankQItem>(u"TZ840A", 360, 760));
  ASSERT_TRUE(CreateLogFile(Path(), list, 1, {}));
  LogList loaded;
  ASSERT_EQ(LoadLogTableFile(Path(), loaded), kLogTableRead);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[0]->result->mainSpectrum->count, 431);
  EXPECT_GT(test::PhysicalPoint(*loaded[0]->result, 430), 1.0f) << "every value read";
  EXPECT_EQ(loaded[1]->result->mainSpectrum->count, 401);
  // 360 to 760 nm has 401 points, as many as 380 to 780 nm, so the count alone would not show
  // which range was taken.
  EXPECT_FLOAT_EQ(loaded[1]->result->mainSpectrum->start, 360.0f);
}

TEST_F(LogTableFile, AppendWritesATitleOnceFlushesEachRowAndPointsInSpectrumCells) {
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Append));
  const std::unique_ptr<TLogTankQItem> entry = TableEntry<TLogTankQItem>(u"ORVA ONE", 380, 780);
  const NumberSeparators comma{',', '.'};
  // true puts the title line ahead of the row: after this call and the next there are three lines.
  ASSERT_TRUE(AppendLogFile(*entry, file, true, comma));
  ASSERT_TRUE(AppendLogFile(*entry, file, false, comma));
  // Flushed: another reader sees both rows while the file is still open.
  EXPECT_EQ(CrLfLines(*ReadFileBytes(Path())).size(), 3u);
  ASSERT_TRUE(AppendLogFile(*entry, file, false, comma));
  file.close();
  const std::vector<std::string> lines = CrLfLines(*ReadFileBytes(Path()));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].starts_with("Model Name\t"));
  for (std::size_t i = 1; i < 4; ++i) {
    const std::vector<std::string> cells = Cells(lines[i]);
    ASSERT_EQ(cells.size(), 59u + 401u);
    EXPECT_EQ(cells[9], "250,000000");
    // Quantity cells follow the chosen decimal comma while spectrum cells keep the point; the
    // reader must cope with both in one row, as the load below checks.
    for (std::size_t c = 59; c < cells.size(); ++c) {
      ASSERT_EQ(cells[c].find(','), std::string::npos) << cells[c];
      ASSERT_NE(cells[c].find('.'), std::string::npos) << cells[c];
    }
  }
  LogList loaded;
  EXPECT_EQ(LoadLogTableFile(Path(), loaded), kLogTableRead);
  EXPECT_EQ(loaded.size(), 3u);
}

TEST_F(LogTableFile, AppendReportsAFileItCannotWrite) {
  // Opening with ReadOnly needs a file that exists, so an empty one is made first.
  ASSERT_TRUE(WriteBytes(Path(), ""));
  QFile file(Path());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const std::unique_ptr<TLogTankQItem> entry = TableEntry<TLogTankQItem>(u"X1", 380, 780);
  EXPECT_FALSE(AppendLogFile(*entry, file, true, {}));
  // Never opened, so the row has nowhere to go.
  QFile closed(Path("closed.xls"));
  EXPECT_FALSE(AppendLogFile(*entry, closed, true, {}));
}

TEST_F(LogTableFile, ReadsMeasurementTablesAndRefusesOtherFiles) {
  std::vector<std::unique_ptr<TSPTankQItem>> table;
  table.push_back(TableEntry<TSPTankQItem>(u"X1", 380, 780));
  table.front()->flags = 1;
  ASSERT_TRUE(SaveMeasureTable(Path("table.xls"), table, {}));
  LogList loaded;
  ASSERT_EQ(LoadLogTableFile(Path("table.xls"), loaded), kLogTableRead);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_FLOAT_EQ(loaded[0]->result->flickerIndex, 0.125f);

  ASSERT_TRUE(WriteBytes(Path("other.xls"), "Model Name\tSerial Number\t"));
  EXPECT_EQ(LoadLogTableFile(Path("other.xls"), loaded), kLogTableWrongFile);
  EXPECT_EQ(LoadLogTableFile(Path("missing.xls"), loaded), kLogTableNotOpened);
  // Neither failed load added to the list or cleared it: it still has the one entry from
  // table.xls.
  EXPECT_EQ(loaded.size(), 1u);
  // An empty list has no entry to take the titles from, and the call reports failure.
  EXPECT_FALSE(CreateLogFile(Path(), {}, 1, {}));
}

TEST_F(LogTableFile, TheLogQueueLoadsThroughTheRealReader) {
  LogList list;
  list.push_back(TableEntry<TLogTankQItem>(u"X1", 380, 780));
  ASSERT_TRUE(CreateLogFile(Path(), list, 1, {}));
  TLogTankQMgr queue;
  QString shown;
  // The outcome arrives twice: as the returned code and as a message key through the callback.
  EXPECT_EQ(queue.LoadFile(Path(), &queue, [&shown](const QString& key) { shown = key; }), kLogTableRead);
  EXPECT_EQ(shown, u"M_LOG_LOAD_SUCCESS");
  EXPECT_EQ(queue.Entries().size(), 1u);
}

}  // namespace
}  // namespace orva
