// The binning and logging queues: their names, colours and counters, the binning queue's loaded
// entries named by their paths, and the log file loading with its messages.
#include <gtest/gtest.h>

#include <QStringList>

#include "data/queues/bin_tank_q.h"
#include "data/queues/log_tank_q.h"
#include "queue_test_support.h"

namespace orva {
namespace {

using test::SourceResult;

// Tests build their queues as locals, so these are destroyed before the fixture. That order
// matters because the clock handed to a queue points back into clock_.
class BinAndLogQueues : public testing::Test {
 protected:
  // Just the clock is replaced. A test that scripts a reader sets that one service on the returned
  // value before moving it into a queue.
  QueueServices Services() {
    QueueServices services;
    services.localNow = clock_.Clock();
    return services;
  }

  // The first reading is the last millisecond of 2023 and the second falls in 2024, so a stamp
  // shows which reading it came from.
  test::CountingClock clock_{test::Moment(2023, 12, 31, 23, 59, 59, 999)};
};

// The two entries come from one source, so whatever differs between them (name, time stamp, result
// object) is made by the queue for each call. The nine-character serial loses its last character
// to the eight-character field.
TEST_F(BinAndLogQueues, ABinEntryIsALiveResultWithoutColour) {
  TBinTankQMgr queue(Services());
  EXPECT_EQ(queue.First(), nullptr);
  const std::unique_ptr<ColourResult> source = SourceResult(5.0f, 450.0f, 1);
  TBinTankQItem* first = queue.AddMeasurement(*source, u"ORVA ONE", u"87654321X");
  TBinTankQItem* second = queue.AddMeasurement(*source, u"ORVA ONE", u"1");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(queue.First(), first);
  EXPECT_EQ(first->name.text(), u"0000");
  EXPECT_EQ(second->name.text(), u"0001");
  EXPECT_EQ(first->shown, 1);
  EXPECT_EQ(first->extendedModel, 1);
  EXPECT_EQ(first->color, 0u);
  EXPECT_EQ(first->measured, 1);
  EXPECT_EQ(first->serial.text(), u"87654321");
  EXPECT_TRUE(first->memo.text().isEmpty());
  EXPECT_EQ(first->timeText.text(), u"2023/12/31_23:59:59");
  EXPECT_EQ(second->timeText.text(), u"2024/01/01_00:00:00");
  // One reading per entry; a further reading would shift the second stamp past 00:00:00.
  EXPECT_EQ(clock_.readings, 2);
  EXPECT_EQ(first->result->peakValue, 5.0f);
  EXPECT_NE(first->result.get(), second->result.get());
}

// The queue does not drop the old entry by itself: the caller removes it before adding the next.
// Names come from a counter that removal does not turn back, so after 0000 and three replacements
// the remaining entry is 0003.
TEST_F(BinAndLogQueues, TheBinningPageKeepsOneEntry) {
  TBinTankQMgr queue(Services());
  const std::unique_ptr<ColourResult> source = SourceResult(5.0f);
  queue.AddMeasurement(*source, u"ORVA ONE", u"1");
  for (int i = 0; i < 3; ++i) {
    // Remove passes ownership to the caller, so the old entry lives until the end of this loop
    // pass.
    std::unique_ptr<TBinTankQItem> previous = queue.Remove(queue.First()->name.text());
    ASSERT_NE(previous, nullptr);
    queue.AddMeasurement(*source, u"ORVA ONE", u"1");
  }
  ASSERT_EQ(queue.Entries().size(), 1u);
  EXPECT_EQ(queue.First()->name.text(), u"0003");
  EXPECT_EQ(queue.Remove(u"0000"), nullptr);
}

// A loaded entry is named by its bare path and uses no sequence number, so the counter stays 0 and
// loading the same path twice gives two entries with equal names.
TEST_F(BinAndLogQueues, ABinEntryLoadedFromAFileIsNamedByItsPath) {
  QueueServices services = Services();
  bool accept = true;
  // The flag is captured by reference, so changing it later still steers the reader after the
  // services have moved into the queue. The checks inside the reader see the placeholder texts the
  // entry holds before anything is read.
  services.loadMeasureFileForBin = [&accept](const QString&, TBinTankQItem& entry, std::int32_t mode) {
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(entry.model.text(), u"ORVA ONE");
    EXPECT_EQ(entry.serial.text(), u" ");
    EXPECT_EQ(entry.memo.text(), u" ");
    EXPECT_EQ(entry.timeText.text(), u"null");
    entry.memo = u"from the file";
    // A refusal left at its default code means the file was accepted.
    ReadRefusal refusal;
    if (!accept) refusal.code = ReadRefusalCode::HeaderNotNumber;
    return refusal;
  };
  TBinTankQMgr queue(std::move(services));
  const QString path = QStringLiteral("/home/user/lamp.xls");
  TBinTankQItem* first = queue.AddFromFile(path);
  TBinTankQItem* again = queue.AddFromFile(path);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(first->name.text(), path);
  EXPECT_EQ(again->name.text(), path);
  EXPECT_EQ(first->shown, 1);
  EXPECT_EQ(first->color, 0u);
  EXPECT_EQ(first->measured, 0);
  EXPECT_EQ(first->memo.text(), u"from the file");
  EXPECT_EQ(queue.SequenceCounter(), 0);

  accept = false;
  ReadRefusal why;
  EXPECT_EQ(queue.AddFromFile(QStringLiteral("other.xls"), &why), nullptr);
  EXPECT_EQ(why.code, ReadRefusalCode::HeaderNotNumber) << "the reader's reason reaches the page";
  EXPECT_EQ(queue.Entries().size(), 2u);
  // A queue built without services uses the program's own readers, which refuse a path that does
  // not exist.
  EXPECT_EQ(TBinTankQMgr().AddFromFile(QStringLiteral("/nonexistent/folder/file.xls"), &why), nullptr);
  EXPECT_EQ(why.code, ReadRefusalCode::CannotRead);
}

// The colour follows how many entries the queue holds, while the name follows a running counter.
// With five colours, the sixth entry (i = 5) gets palette[0] again. The source's extendedModel of
// 2 shows up as 1 in the entry.
TEST_F(BinAndLogQueues, LogColoursFollowTheNumberOfEntries) {
  TLogTankQMgr queue(Services());
  const std::unique_ptr<ColourResult> source = SourceResult(5.0f, 450.0f, 2);
  const TColor palette[] = {ColorFromRgb(143, 195, 31), ColorFromRgb(211, 104, 119),
                            ColorFromRgb(255, 244, 92), ColorFromRgb(136, 171, 218),
                            ColorFromRgb(243, 152, 0)};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    TLogTankQItem* entry = queue.AddMeasurement(*source, u"ORVA ONE", u"SN1");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->color, palette[i % 5]);
    EXPECT_EQ(entry->name.text(), QString::asprintf("%04d", i));
    EXPECT_EQ(entry->shown, 1);
    EXPECT_EQ(entry->measured, 1);
    EXPECT_EQ(entry->extendedModel, 1);
    EXPECT_EQ(entry->serial.text(), u"SN1");
  }
  EXPECT_EQ(queue.Entries()[0]->timeText.text(), u"2023/12/31_23:59:59");
  EXPECT_EQ(queue.Entries()[1]->timeText.text(), u"2024/01/01_00:00:00");

  // Clear empties the list, so the colour starts over at palette[0], but the counter goes on and
  // the eighth entry is 0007.
  queue.Clear();
  EXPECT_TRUE(queue.Entries().empty());
  TLogTankQItem* afterClear = queue.AddMeasurement(*source, u"ORVA ONE", u"SN1");
  EXPECT_EQ(afterClear->color, palette[0]);
  EXPECT_EQ(afterClear->name.text(), u"0007");
}

class LogFileLoading : public BinAndLogQueues {
 protected:
  // The scripted reader adds its rows just for kLogTableRead and returns the given code unchanged.
  // It captures the fixture, so the returned queue must not outlive the test.
  TLogTankQMgr Loader(std::int32_t code, int rows) {
    QueueServices services = Services();
    services.loadLogTableFile = [this, code, rows](const QString& path, std::vector<std::unique_ptr<TLogTankQItem>>& list,
                                                   std::vector<ReadRefusal>*) {
      readPaths_ << path;
      if (code == kLogTableRead) {
        for (int i = 0; i < rows; ++i) {
          auto entry = std::make_unique<TLogTankQItem>();
          entry->result = ColourResultCreate();
          list.push_back(std::move(entry));
        }
      }
      return code;
    };
    return TLogTankQMgr(std::move(services));
  }

  // Records message keys in order, which lets a test check both which message was shown and that
  // it was shown once.
  ShowKeyedMessage Messages() {
    return [this](const QString& key) { messages_ << key; };
  }

  QStringList readPaths_;
  QStringList messages_;
};

// The loader supplies the reader and the target receives the rows: one entry already there plus
// three read makes four, and the loader's own list stays empty.
TEST_F(LogFileLoading, ARunIsReadIntoTheTarget) {
  TLogTankQMgr loader = Loader(kLogTableRead, 3);
  TLogTankQMgr target(Services());
  const std::unique_ptr<ColourResult> source = SourceResult(5.0f);
  target.AddMeasurement(*source, u"ORVA ONE", u"1");
  EXPECT_EQ(loader.LoadFile(QStringLiteral("run.xls"), &target, Messages()), kLogTableRead);
  EXPECT_EQ(readPaths_, QStringList{QStringLiteral("run.xls")});
  EXPECT_EQ(messages_, QStringList{QStringLiteral("M_LOG_LOAD_SUCCESS")});
  EXPECT_EQ(target.Entries().size(), 4u);
  EXPECT_TRUE(loader.Entries().empty());
}

// The code 7 stands for a value the queue has no special case for. The caller gets the code back
// as it was, while the message is the same for all three.
TEST_F(LogFileLoading, EveryOtherCodeIsAWrongFile) {
  for (std::int32_t code : {kLogTableNotOpened, kLogTableWrongFile, 7}) {
    SCOPED_TRACE(code);
    // The fixture lives through all passes, so the keys of the previous pass must go first.
    messages_.clear();
    TLogTankQMgr loader = Loader(code, 0);
    TLogTankQMgr target(Services());
    EXPECT_EQ(loader.LoadFile(QStringLiteral("wrong.xls"), &target, Messages()), code);
    EXPECT_EQ(messages_, QStringList{QStringLiteral("M_LOG_LOAD_WRONG_FILE")});
    EXPECT_TRUE(target.Entries().empty());
  }
}

// The target is checked before the reader is called, so a null one leaves no read path and no
// message.
TEST_F(LogFileLoading, NoTargetReadsNothing) {
  TLogTankQMgr loader = Loader(kLogTableRead, 1);
  EXPECT_EQ(loader.LoadFile(QStringLiteral("run.xls"), nullptr, Messages()), 0);
  EXPECT_TRUE(readPaths_.isEmpty());
  EXPECT_TRUE(messages_.isEmpty());
}

// One queue is both loader and target here, with the program's own reader behind it.
TEST_F(LogFileLoading, AMissingFileCannotBeOpened) {
  TLogTankQMgr queue;
  EXPECT_EQ(queue.LoadFile(QStringLiteral("/nonexistent/folder/run.xls"), &queue, Messages()),
            kLogTableNotOpened);
  EXPECT_EQ(messages_, QStringList{QStringLiteral("M_LOG_LOAD_WRONG_FILE")});
  EXPECT_TRUE(queue.Entries().empty());
}

}  // namespace
}  // namespace orva
