// The spectrum queue: names, colours and counters of new entries, loading through the readers
// (with readers that the tests script), lookups by name, and the chart's peak and values.
#include "data/queues/sp_tank_q.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>

#include "instrument/colour/photon_flux.h"
#include "queue_test_support.h"

namespace orva {
namespace {

using test::SourceResult;

// The queue under test runs with scripted readers that count their calls. Tests set measureReader_
// and spectrumReader_ to decide what a file holds, and the counters then show which reader was
// asked and how often.
class SpectrumQueue : public testing::Test {
 protected:
  // The services capture the fixture and look up the script members at call time, so a test may
  // set or change a reader after the queue has been built.
  QueueServices Services() {
    QueueServices services;
    services.localNow = clock_.Clock();
    // Every file holds its own path as its text.
    services.readDataFile = [this](const QString& path) {
      ++fileReads_;
      return DataFileText{path.toStdString(), ReadRefusal{}};
    };
    services.readMeasureText = [this](std::string_view text, TSPTankQItem& entry, std::int32_t mode) {
      ++measureReads_;
      EXPECT_EQ(mode, 0);
      // An unset std::function counts as a refusal; calling it would throw std::bad_function_call.
      const bool accepted = measureReader_ && measureReader_(QString::fromStdString(std::string(text)), entry);
      ReadRefusal refusal;
      // The code matters as much as the refusal itself, because it decides whether the queue goes
      // on to the spectrum reader.
      if (!accepted) refusal.code = measureRefusal_;
      return refusal;
    };
    services.readSpectrumText = [this](std::string_view text, ColourResult& result, std::int32_t mode,
                                       std::int32_t unitCode) {
      ++spectrumReads_;
      EXPECT_EQ(mode, 0);
      lastUnitCode_ = unitCode;
      const bool accepted = spectrumReader_ && spectrumReader_(QString::fromStdString(std::string(text)), result);
      ReadRefusal refusal;
      if (!accepted) refusal.code = ReadRefusalCode::NoPoint;
      return refusal;
    };
    return services;
  }

  test::CountingClock clock_{test::Moment(2024, 1, 2, 10, 11, 12)};
  std::function<bool(const QString&, TSPTankQItem&)> measureReader_;
  // With this default a refused measurement file falls through to the spectrum reader.
  ReadRefusalCode measureRefusal_ = ReadRefusalCode::NotMeasureFile;
  std::function<bool(const QString&, ColourResult&)> spectrumReader_;
  int fileReads_ = 0;
  int measureReads_ = 0;
  int spectrumReads_ = 0;
  // Starts at a value no test passes, so it also shows that the spectrum reader has not run.
  std::int32_t lastUnitCode_ = -1;
};

// Names and colours come from two counters that both advance by one per entry. Seventeen entries
// are one more than the palette has colours, so entry 16 gets the green of entry 0 again. The
// seconds run from 12 to 28, which keeps the expected stamps within one minute.
TEST_F(SpectrumQueue, LiveResultsAreNamedAndColouredInTurn) {
  TSPTankQMgr queue(Services());
  const std::unique_ptr<ColourResult> source = SourceResult(42.0f, 450.0f, 3);
  for (int i = 0; i < 17; ++i) {
    ASSERT_NE(queue.AddMeasurement(*source, u"ORVA ONE", u"12345678"), nullptr);
  }
  ASSERT_EQ(queue.Entries().size(), 17u);
  EXPECT_EQ(queue.SequenceCounter(), 17);
  EXPECT_EQ(queue.ColourCounter(), 17);

  const std::array<TColor, 4> firstColours{0x0000FF00, 0x00FF0000, 0x007D04D1, 0x0001FFFF};
  for (int i = 0; i < 17; ++i) {
    SCOPED_TRACE(i);
    const TSPTankQItem& entry = *queue.Entries()[static_cast<std::size_t>(i)];
    EXPECT_EQ(entry.name.text(), QString::asprintf("%04d", i));
    EXPECT_EQ(entry.color, TSPTankQMgr::PaletteColor(i));
    if (i < 4) {
      EXPECT_EQ(entry.color, firstColours[static_cast<std::size_t>(i)]);
    }
    // A live result starts with no flags set, unlike a loaded one, which starts with 1.
    EXPECT_EQ(entry.flags, 0);
    EXPECT_EQ(entry.measured, 1);
    EXPECT_EQ(entry.extendedModel, 1);
    EXPECT_EQ(entry.model.text(), u"ORVA ONE");
    EXPECT_EQ(entry.serial.text(), u"12345678");
    EXPECT_TRUE(entry.memo.text().isEmpty());
    EXPECT_EQ(entry.timeText.text(), QStringLiteral("2024/01/02_10:11:%1").arg(12 + i));
  }
  EXPECT_EQ(queue.Entries()[16]->color, ColorFromRgb(0, 255, 0));
  EXPECT_EQ(queue.Entries()[15]->color, ColorFromRgb(255, 255, 128));
  EXPECT_EQ(clock_.readings, 17);
}

// The source is changed after the call, both in a plain field and inside the spectrum it points
// to. A copy that shared mainSpectrum would show 9 here instead of 0.5.
TEST_F(SpectrumQueue, AnEntryOwnsItsOwnCopyOfTheResult) {
  TSPTankQMgr queue(Services());
  const std::unique_ptr<ColourResult> source = SourceResult(42.0f);
  TSPTankQItem* entry = queue.AddMeasurement(*source, u"ORVA ONE", u"1");
  ASSERT_NE(entry, nullptr);
  source->peakValue = 1.0f;
  source->mainSpectrum->values[0] = 9.0f;
  EXPECT_EQ(entry->result->peakValue, 42.0f);
  EXPECT_EQ(entry->result->mainSpectrum->values[0], 0.5f);
  EXPECT_EQ(entry->result->cct, 5000u);
}

// latestEntries holds plain pointers that do not own their entries. Remove therefore has to null
// every slot that names the removed entry, here slots 0 and 5, or they would dangle once the
// caller frees it. Slots of other entries stay, and so does everything when the name is not found.
TEST_F(SpectrumQueue, ARemovedEntryIsNoLongerAnyMetersLatestEntry) {
  TSPTankQMgr queue(Services());
  const std::unique_ptr<ColourResult> source = SourceResult(42.0f);
  TSPTankQItem* first = queue.AddMeasurement(*source, u"ORVA ONE", u"1");
  TSPTankQItem* second = queue.AddMeasurement(*source, u"ORVA ONE", u"2");
  queue.latestEntries[0] = first;
  queue.latestEntries[1] = second;
  queue.latestEntries[5] = first;
  EXPECT_EQ(queue.Remove(u"no such entry"), nullptr);
  EXPECT_EQ(queue.latestEntries[0], first);
  const std::unique_ptr<TSPTankQItem> removed = queue.Remove(u"0000");
  ASSERT_EQ(removed.get(), first);
  EXPECT_EQ(queue.latestEntries[0], nullptr);
  EXPECT_EQ(queue.latestEntries[5], nullptr);
  EXPECT_EQ(queue.latestEntries[1], second);
}

// Texts longer than their field are cut without an error: 15 characters for the model, 8 for the
// serial, 255 for the memo and the name. AddSpectrum shows the limit for a name the caller
// chooses.
TEST_F(SpectrumQueue, TextsAreCutToTheirFields) {
  TSPTankQMgr queue(Services());
  const std::unique_ptr<ColourResult> source = SourceResult(1.0f);
  TSPTankQItem* entry = queue.AddMeasurement(*source, u"ABCDEFGHIJKLMNOPQRST", u"1234567890");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->model.text(), u"ABCDEFGHIJKLMNO");
  EXPECT_EQ(entry->serial.text(), u"12345678");
  entry->memo = QString(300, u'm');
  EXPECT_EQ(entry->memo.text().size(), 255);
  const std::array<float, kTransmitSpectrumPoints> values{};
  TSPTankQItem* named = queue.AddSpectrum(values, 0, QString(256, u'n'), 1.0f, 380, 780);
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->name.text(), QString(255, u'n'));
}

// The capacity counts UTF-16 units, and U+1F600 takes two. In the first text the pair would fill
// units 3 and 4, so it is dropped whole and two units remain. In the second it fills units 2 and
// 3, which fits exactly, and just the z is cut.
TEST(BoundedText, NeverSplitsASurrogatePair) {
  BoundedText<3> text;
  text = u"ab\U0001F600";  // the pair would straddle the capacity
  EXPECT_EQ(text.text(), u"ab");
  text = u"a\U0001F600z";
  EXPECT_EQ(text.text(), u"a\U0001F600");
  text = u"abc";
  EXPECT_EQ(text.text(), u"abc");
}

// Date and time must come from the same reading. Taken from two readings around midnight, they
// could combine the old date with the new time, such as 2023/12/31_00:00:00.
TEST_F(SpectrumQueue, EachTimeStampIsOneReadingOfTheClock) {
  clock_.next = test::Moment(2023, 12, 31, 23, 59, 59, 999);
  TSPTankQMgr queue(Services());
  const std::unique_ptr<ColourResult> source = SourceResult(1.0f);
  TSPTankQItem* entry = queue.AddMeasurement(*source, u"ORVA ONE", u"1");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(clock_.readings, 1);
  EXPECT_EQ(entry->timeText.text(), u"2023/12/31_23:59:59");
  // Refilling stamps the entry anew with a second reading.
  queue.FillFromResult(*entry, *source);
  EXPECT_EQ(clock_.readings, 2);
  EXPECT_EQ(entry->timeText.text(), u"2024/01/01_00:00:00");
}

// Fields are padded with zeros, so the year 987 becomes 0987. Milliseconds are dropped and not
// rounded: 23:59:59.999 stays in the old year.
TEST(TimeStampText, YearMonthDayUnderscoreTime) {
  EXPECT_EQ(TimeStampText(test::Moment(2024, 1, 2, 10, 11, 12)), u"2024/01/02_10:11:12");
  EXPECT_EQ(TimeStampText(test::Moment(987, 11, 30, 0, 0, 5)), u"0987/11/30_00:00:05");
  EXPECT_EQ(TimeStampText(test::Moment(2024, 12, 31, 23, 59, 59, 999)), u"2024/12/31_23:59:59");
}

// Refilling replaces the result and resets what belongs to one measurement: flags, memo, measured
// mark and time stamp. Name and colour identify the entry in the queue and stay, and no new
// sequence number is used.
TEST_F(SpectrumQueue, FillFromResultRefillsAnEntryInPlace) {
  TSPTankQMgr queue(Services());
  const std::unique_ptr<ColourResult> first = SourceResult(10.0f);
  TSPTankQItem* entry = queue.AddMeasurement(*first, u"ORVA ONE", u"1");
  ASSERT_NE(entry, nullptr);
  // These four values differ from what a new entry holds, so the checks below can tell a reset
  // field from one left alone.
  entry->flags = 5;
  entry->memo = u"note";
  entry->color = 0x123456;
  entry->measured = 0;
  const std::unique_ptr<ColourResult> second = SourceResult(20.0f, 600.0f, 9);
  queue.FillFromResult(*entry, *second);
  EXPECT_EQ(entry->result->peakValue, 20.0f);
  EXPECT_EQ(entry->flags, 0);
  EXPECT_EQ(entry->extendedModel, 1);
  EXPECT_TRUE(entry->memo.text().isEmpty());
  EXPECT_EQ(entry->measured, 1);
  EXPECT_EQ(entry->timeText.text(), u"2024/01/02_10:11:13");
  EXPECT_EQ(entry->name.text(), u"0000");
  EXPECT_EQ(entry->color, 0x123456u);
  EXPECT_EQ(queue.SequenceCounter(), 1);
  EXPECT_EQ(queue.Entries().size(), 1u);
}

// A loaded entry takes a sequence number and a colour like a live one, but its name is the number,
// an underscore and the path as given. It is shown at once (flags 1), is not marked as measured
// and does not read the clock.
TEST_F(SpectrumQueue, AMeasureFileIsLoadedAsAShownEntry) {
  // The queue fills in placeholders before calling the reader, so a field the file does not give
  // still has a defined text.
  measureReader_ = [](const QString&, TSPTankQItem& entry) {
    EXPECT_EQ(entry.model.text(), u"ORVA ONE");
    EXPECT_EQ(entry.serial.text(), u" ");
    EXPECT_EQ(entry.memo.text(), u" ");
    EXPECT_EQ(entry.timeText.text(), u"null");
    entry.serial = u"A1234567";
    entry.result->cct = 3000;
    return true;
  };
  TSPTankQMgr queue(Services());
  const QString path = QStringLiteral("/data/lamp one.xls");
  TSPTankQItem* entry = queue.AddFromFile(path, 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name.text(), u"0000_/data/lamp one.xls");
  EXPECT_EQ(entry->flags, 1);
  EXPECT_EQ(entry->measured, 0);
  EXPECT_EQ(entry->color, TSPTankQMgr::PaletteColor(0));
  EXPECT_EQ(entry->serial.text(), u"A1234567");
  EXPECT_EQ(entry->result->cct, 3000u);
  // Once the measurement reader accepts, the spectrum reader is not asked.
  EXPECT_EQ(spectrumReads_, 0);
  EXPECT_EQ(queue.SequenceCounter(), 1);
  EXPECT_EQ(queue.ColourCounter(), 1);
  EXPECT_EQ(clock_.readings, 0);
}

// A measurement reader may have written half an entry before it refuses. None of that may reach
// the spectrum reader, so the queue starts again with a fresh entry and a fresh result, and sets
// the model to "SPD".
TEST_F(SpectrumQueue, TheSpectrumReaderStartsFromAFreshEntry) {
  measureReader_ = [](const QString&, TSPTankQItem& entry) {
    entry.model = u"TZ970G";
    entry.extendedModel = 1;
    entry.memo = u"half read";
    entry.result->integrationTime = 77;
    entry.result->microsecondExposure = 1;
    entry.result->sampleXyz[4][0] = 5.0f;
    entry.result->xGain = 3.0f;
    return false;
  };
  bool freshResult = false;
  spectrumReader_ = [&freshResult](const QString&, ColourResult& result) {
    // Looked at from inside the reader, because the finished entry alone could not show what the
    // reader was given. A fresh result has an xGain of 1, not 0.
    freshResult = result.integrationTime == 0 && result.microsecondExposure == 0 && result.sampleXyz[4][0] == 0.0f &&
                  result.xGain == 1.0f;
    result.peakValue = 9.0f;
    return true;
  };
  TSPTankQMgr queue(Services());
  TSPTankQItem* entry = queue.AddFromFile(QStringLiteral("spd.txt"), 2);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(freshResult);
  // The unit code given to AddFromFile reaches the spectrum reader unchanged.
  EXPECT_EQ(lastUnitCode_, 2);
  EXPECT_EQ(entry->model.text(), u"SPD");
  EXPECT_EQ(entry->serial.text(), u" ");
  EXPECT_EQ(entry->memo.text(), u" ");
  EXPECT_EQ(entry->timeText.text(), u"null");
  EXPECT_EQ(entry->extendedModel, 0);
  EXPECT_EQ(entry->result->integrationTime, 0);
  EXPECT_EQ(entry->result->peakValue, 9.0f);
  EXPECT_EQ(entry->name.text(), u"0000_spd.txt");
  EXPECT_EQ(entry->flags, 1);
  EXPECT_EQ(entry->measured, 0);
}

// When both readers refuse, the caller gets the reason of the one asked last. The file is read
// once and its text goes to both, so they judge the same content.
TEST_F(SpectrumQueue, ARefusedFileLeavesTheQueueAndCountersAsTheyWere) {
  TSPTankQMgr queue(Services());
  const std::unique_ptr<ColourResult> source = SourceResult(1.0f);
  ASSERT_NE(queue.AddMeasurement(*source, u"ORVA ONE", u"1"), nullptr);
  measureReader_ = [](const QString&, TSPTankQItem& entry) {
    entry.memo = u"partly read";
    return false;
  };
  ReadRefusal why;
  EXPECT_EQ(queue.AddFromFile(QStringLiteral("neither.xls"), 1, &why), nullptr);
  EXPECT_EQ(why.code, ReadRefusalCode::NoPoint) << "the spectrum reader's reason";
  EXPECT_EQ(fileReads_, 1) << "both readers take the text of one reading";
  EXPECT_EQ(measureReads_, 1);
  EXPECT_EQ(spectrumReads_, 1);
  EXPECT_EQ(queue.Entries().size(), 1u);
  EXPECT_EQ(queue.SequenceCounter(), 1);
  EXPECT_EQ(queue.ColourCounter(), 1);

  // The next accepted file gets number 0001 and palette colour 1, which shows that the refused one
  // used up neither.
  spectrumReader_ = [](const QString&, ColourResult&) { return true; };
  TSPTankQItem* next = queue.AddFromFile(QStringLiteral("values.txt"), 1);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->name.text(), u"0001_values.txt");
  EXPECT_EQ(next->color, TSPTankQMgr::PaletteColor(1));
}

// Its header makes it a measurement file: a plain spectrum read of its spectrum lines would drop
// what the header says.
TEST_F(SpectrumQueue, AMeasureFileRefusedForWhatItHoldsIsNotReadAsAPlainSpectrum) {
  // Any spectrum read would succeed with the reader set below, so an empty queue and a count of 0
  // prove that the refusal code alone stopped the second attempt. NotMeasureFile, the fixture's
  // default, would have let it go on.
  measureRefusal_ = ReadRefusalCode::HeaderNotNumber;
  spectrumReader_ = [](const QString&, ColourResult&) { return true; };
  TSPTankQMgr queue(Services());
  ReadRefusal why;
  EXPECT_EQ(queue.AddFromFile(QStringLiteral("na.xls"), 1, &why), nullptr);
  EXPECT_EQ(why.code, ReadRefusalCode::HeaderNotNumber);
  EXPECT_EQ(spectrumReads_, 0);
  EXPECT_TRUE(queue.Entries().empty());
}

// Built without services, the queue uses the program's own readers, and a path that does not exist
// comes back as a refusal with a code. The table loaders report it by returning false and leave
// the caller's list untouched.
TEST_F(SpectrumQueue, AMissingFileIsRefusedByTheProgramsReaders) {
  TSPTankQMgr queue;
  ReadRefusal why;
  EXPECT_EQ(queue.AddFromFile(QStringLiteral("/nonexistent/folder/file.xls"), 1, &why), nullptr);
  EXPECT_EQ(why.code, ReadRefusalCode::CannotRead);
  std::vector<TSPTankQItem*> list;
  EXPECT_FALSE(queue.AddTableFile(QStringLiteral("/nonexistent/folder/table.xls"), list));
  EXPECT_FALSE(queue.AddTableFileNoUv(QStringLiteral("/nonexistent/folder/table.xls"), list));
  EXPECT_TRUE(queue.Entries().empty());
  EXPECT_TRUE(list.empty());
}

// The queue owns the rows while the caller's list gets plain pointers to the same entries, in file
// order. Each row takes its own sequence number and colour, and both run on from one table to the
// next: three rows of t.xls are 0000 to 0002, and the row of u.xls is 0003.
TEST_F(SpectrumQueue, TableRowsJoinTheQueueAndTheCallersList) {
  QueueServices services = Services();
  int plainReads = 0;
  int noUvReads = 0;
  const auto rows = [](int count) {
    return [count](std::vector<std::unique_ptr<TSPTankQItem>>& list) {
      for (int i = 0; i < count; ++i) {
        auto entry = std::make_unique<TSPTankQItem>();
        entry->result = ColourResultCreate();
        // Gives each row its own value, so the check on list[2] can tell that the order was kept:
        // 3000 + 2 = 3002.
        entry->result->cct = static_cast<std::uint32_t>(3000 + i);
        list.push_back(std::move(entry));
      }
    };
  };
  // The counters and the row maker are captured by reference, which works because they are
  // declared before the queue and so outlive it.
  services.loadTableFile = [&](const QString&, std::vector<std::unique_ptr<TSPTankQItem>>& list,
                               std::vector<ReadRefusal>*) {
    ++plainReads;
    rows(3)(list);
    return true;
  };
  services.loadTableFileNoUv = [&](const QString&, std::vector<std::unique_ptr<TSPTankQItem>>& list,
                                   std::vector<ReadRefusal>*) {
    ++noUvReads;
    rows(1)(list);
    return true;
  };
  TSPTankQMgr queue(std::move(services));
  std::vector<TSPTankQItem*> list;
  ASSERT_TRUE(queue.AddTableFile(QStringLiteral("t.xls"), list));
  ASSERT_TRUE(queue.AddTableFileNoUv(QStringLiteral("u.xls"), list));
  EXPECT_EQ(plainReads, 1);
  EXPECT_EQ(noUvReads, 1);
  ASSERT_EQ(list.size(), 4u);
  ASSERT_EQ(queue.Entries().size(), 4u);
  const char16_t* names[] = {u"0000_t.xls", u"0001_t.xls", u"0002_t.xls", u"0003_u.xls"};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i], queue.Entries()[i].get());
    EXPECT_EQ(list[i]->name.text(), names[i]);
    EXPECT_EQ(list[i]->flags, 1);
    EXPECT_EQ(list[i]->measured, 0);
    EXPECT_EQ(list[i]->color, TSPTankQMgr::PaletteColor(static_cast<std::int32_t>(i)));
  }
  EXPECT_EQ(list[2]->result->cct, 3002u);
}

// A table is taken whole or not at all. The row read before the failure reaches neither the queue
// nor the caller's list, and no sequence number is used.
TEST_F(SpectrumQueue, ARefusedTableAddsNothing) {
  QueueServices services = Services();
  services.loadTableFile = [](const QString&, std::vector<std::unique_ptr<TSPTankQItem>>& list,
                              std::vector<ReadRefusal>*) {
    auto entry = std::make_unique<TSPTankQItem>();
    entry->result = ColourResultCreate();
    list.push_back(std::move(entry));  // read before the reader gave up; freed by the queue
    return false;
  };
  TSPTankQMgr queue(std::move(services));
  std::vector<TSPTankQItem*> list;
  EXPECT_FALSE(queue.AddTableFile(QStringLiteral("t.xls"), list));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(queue.Entries().empty());
  EXPECT_EQ(queue.SequenceCounter(), 0);
}

// Goes through real files and AddSpectrumTextFile instead of the scripted readers. The temporary
// folder is removed together with the fixture.
class SpectrumTextFile : public SpectrumQueue {
 protected:
  // Each call overwrites the same file, so a path returned earlier then names the new text. The
  // QFile is closed when it goes out of scope, which flushes the text before the caller opens it.
  QString Write(const QByteArray& text) {
    const QString path = folder_.filePath(QStringLiteral("spectrum.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
  }

  // One header row and one value row for 380 to 780 nm in 1 nm steps. The values climb from 10 by
  // 0.25 per nm to 10 + 170 * 0.25 = 52.5 at 550 nm. From 551 nm, where the value is 52.25, they
  // fall again, which puts the single peak at 550. They pass zero at 760 nm and end at -5.
  static QByteArray HumpFile() {
    QByteArray header = "\t";
    QByteArray values = "Spectrum";
    for (int nm = 380; nm <= 780; ++nm) {
      header += QByteArray::number(nm) + "nm" + (nm < 780 ? "\t" : "");
      values += "\t" + QByteArray::number(10.0 + (nm <= 550 ? nm - 380 : 720 - nm) * 0.25);
    }
    return header + "\r\n" + values + "\r\n";
  }

  QTemporaryDir folder_;
};

// The import also runs the evaluation: a colour temperature and a rendering figure above zero
// cannot come from the text, which holds just wavelengths and values.
TEST_F(SpectrumTextFile, AnImportedSpectrumIsEvaluatedAndShown) {
  TSPTankQMgr queue(Services());
  const QString path = Write(HumpFile());
  TSPTankQItem* entry = queue.AddSpectrumTextFile(path, 1);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->name.text(), QStringLiteral("0000_") + path);
  EXPECT_EQ(entry->model.text(), u"SPD");
  EXPECT_EQ(entry->serial.text(), u" ");
  EXPECT_EQ(entry->memo.text(), u" ");
  EXPECT_EQ(entry->timeText.text(), u"null");
  EXPECT_EQ(entry->flags, 1);
  EXPECT_EQ(entry->measured, 0);
  EXPECT_EQ(entry->result->mainSpectrum->start, 380.0f);
  EXPECT_EQ(entry->result->mainSpectrum->end, 780.0f);
  // The peak is found from the values, at the top of the hump.
  EXPECT_EQ(entry->result->peakWavelength, 550.0f);
  EXPECT_GT(entry->result->cct, 0u);
  EXPECT_GT(entry->result->ra, 0.0f);
  EXPECT_EQ(queue.SequenceCounter(), 1);
}

// Each refusal says why: none reaches the page as a bare "cannot be read".
TEST_F(SpectrumTextFile, ARefusedImportAddsNothingAndSaysWhy) {
  // One queue takes three refusals in a row, and why is overwritten by each, so the checks must
  // follow their call directly. At the end both counters are still 0.
  TSPTankQMgr queue(Services());
  ReadRefusal why;
  EXPECT_EQ(queue.AddSpectrumTextFile(folder_.filePath(QStringLiteral("missing.txt")), 1, &why), nullptr);
  EXPECT_EQ(why.code, ReadRefusalCode::CannotRead);
  // Two wavelengths but one value. Columns count from 1 with the label column included, so 380 nm
  // is column 2 and the empty cell for 381 nm is column 3.
  EXPECT_EQ(queue.AddSpectrumTextFile(Write("\t380nm\t381nm\r\nSpectrum\t1\r\n"), 1, &why), nullptr);
  EXPECT_EQ(why.code, ReadRefusalCode::CellEmpty);
  EXPECT_EQ(why.column, 3);
  EXPECT_EQ(why.first, 381.0f);
  // A single wavelength is complete as a table but spans no range.
  EXPECT_EQ(queue.AddSpectrumTextFile(Write("\t380nm\r\nSpectrum\t1\r\n"), 1, &why), nullptr);
  EXPECT_EQ(why.code, ReadRefusalCode::Narrow);
  EXPECT_TRUE(queue.Entries().empty());
  EXPECT_EQ(queue.SequenceCounter(), 0);
  EXPECT_EQ(queue.ColourCounter(), 0);
}

// A ready spectrum keeps the name and colour the caller gives, so neither counter moves, and its
// texts stay empty instead of getting the placeholders of a loaded file. The scale is stored as
// the peak value too.
TEST_F(SpectrumQueue, AReadySpectrumKeepsItsValuesColourAndName) {
  TSPTankQMgr queue(Services());
  std::array<float, kTransmitSpectrumPoints> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i) / static_cast<float>(values.size() - 1);
  TSPTankQItem* entry = queue.AddSpectrum(values, 0x00123456, u"Template", 250.0f, 380, 780);
  ASSERT_NE(entry, nullptr);
  const SpectrumRecord& spectrum = *entry->result->mainSpectrum;
  EXPECT_EQ(spectrum.start, 380.0f);
  EXPECT_EQ(spectrum.end, 780.0f);
  // The count is end minus start, 780 - 380 = 400, one less than the 401 points that SourceResult
  // sets for the same range.
  EXPECT_EQ(spectrum.count, 400);
  EXPECT_EQ(spectrum.scale, 250.0f);
  EXPECT_EQ(spectrum.values[0], 0.0f);
  EXPECT_EQ(spectrum.values[values.size() - 1], 1.0f);
  EXPECT_EQ(entry->result->peakValue, 250.0f);
  EXPECT_EQ(entry->name.text(), u"Template");
  EXPECT_EQ(entry->color, 0x00123456u);
  EXPECT_EQ(entry->flags, 1);
  EXPECT_EQ(entry->measured, 0);
  EXPECT_TRUE(entry->model.text().isEmpty());
  EXPECT_TRUE(entry->serial.text().isEmpty());
  EXPECT_TRUE(entry->memo.text().isEmpty());
  EXPECT_TRUE(entry->timeText.text().isEmpty());
  EXPECT_EQ(queue.SequenceCounter(), 0);
  EXPECT_EQ(queue.ColourCounter(), 0);
  // A range that runs backwards still adds an entry, with a count of 0 instead of -400.
  EXPECT_EQ(queue.AddSpectrum(values, 0, u"Backwards", 1.0f, 780, 380)->result->mainSpectrum->count, 0);
}

// Names need not be unique, so lookups take the first match in queue order and Remove takes out
// just that one, after which the second A is found. Names are compared exactly: neither a
// different case nor a trailing space matches.
TEST_F(SpectrumQueue, LookupsByNameFindTheFirstOfTheName) {
  TSPTankQMgr queue(Services());
  const std::array<float, kTransmitSpectrumPoints> values{};
  TSPTankQItem* firstA = queue.AddSpectrum(values, 1, u"A", 10.0f, 380, 780);
  TSPTankQItem* b = queue.AddSpectrum(values, 2, u"B", 20.0f, 380, 780);
  TSPTankQItem* secondA = queue.AddSpectrum(values, 3, u"A", 30.0f, 380, 780);
  EXPECT_EQ(queue.Find(u"A"), firstA);
  EXPECT_EQ(queue.Find(u"a"), nullptr);
  EXPECT_EQ(queue.Find(u"A "), nullptr);

  std::unique_ptr<TSPTankQItem> removed = queue.Remove(u"A");
  ASSERT_EQ(removed.get(), firstA);
  EXPECT_EQ(removed->result->peakValue, 10.0f);  // handed over whole, result included
  ASSERT_EQ(queue.Entries().size(), 2u);
  EXPECT_EQ(queue.Find(u"A"), secondA);
  EXPECT_EQ(queue.Remove(u"nothing"), nullptr);
  EXPECT_EQ(queue.Entries().size(), 2u);

  // SetShown changes the lowest bit alone: 6 becomes 7 and then 6 again, so the other flags
  // survive.
  b->flags = 6;
  queue.SetShown(u"B", true);
  EXPECT_EQ(b->flags, 7);
  queue.SetShown(u"B", false);
  EXPECT_EQ(b->flags, 6);
  queue.SetColor(u"B", 0x00ABCDEF);
  EXPECT_EQ(b->color, 0x00ABCDEFu);
  // Unknown names are ignored. The checks on the second A show that no other entry was changed
  // instead.
  queue.SetShown(u"nothing", true);
  queue.SetColor(u"nothing", 0);
  EXPECT_EQ(secondA->flags, 1);
  EXPECT_EQ(secondA->color, 3u);
}

// The peak is taken over the shown entries, or over all when none is shown, and is 0 for an empty
// queue. For photons the peak wavelength is cut to whole nanometres, so 550.9 counts as 550.
TEST_F(SpectrumQueue, MaxPeakPrefersTheShownEntries) {
  TSPTankQMgr queue(Services());
  EXPECT_EQ(queue.MaxPeak(false), 0.0f);
  EXPECT_EQ(queue.MaxPeak(true), 0.0f);

  const std::unique_ptr<ColourResult> small = SourceResult(10.0f, 450.7f);
  const std::unique_ptr<ColourResult> large = SourceResult(30.0f, 650.2f);
  queue.AddMeasurement(*small, u"ORVA ONE", u"1");
  TSPTankQItem* largest = queue.AddMeasurement(*large, u"ORVA ONE", u"1");
  EXPECT_EQ(queue.MaxPeak(false), 30.0f);  // nothing shown: the largest of all
  EXPECT_EQ(queue.MaxPeak(true), PhotonFluxFromPower(30.0f, 650));

  const std::unique_ptr<ColourResult> middle = SourceResult(20.0f, 550.9f);
  // The larger peak of 30 is ignored from here on, because one shown entry is enough to leave the
  // hidden ones out.
  queue.AddMeasurement(*middle, u"ORVA ONE", u"1")->flags = 4;  // any non-zero flags count as shown
  EXPECT_EQ(queue.MaxPeak(false), 20.0f);
  EXPECT_EQ(queue.MaxPeak(true), PhotonFluxFromPower(20.0f, 550));
  largest->flags = 1;
  EXPECT_EQ(queue.MaxPeak(false), 30.0f);
}

// Both ends of the range belong to the spectrum, while one nanometre beyond either end, or an
// unknown name, gives 0. Absolute values multiply the stored share by the scale of 200. Relative
// photons divide the photon value by that of the peak, whose wavelength of 555.5 is cut to 555.
TEST_F(SpectrumQueue, ValueAtFollowsTheChartsAxes) {
  TSPTankQMgr queue(Services());
  const std::unique_ptr<ColourResult> source = SourceResult(200.0f, 555.5f);
  SpectrumRecord& spectrum = *source->mainSpectrum;
  // A ramp that starts above 0 makes each point different, so a lookup one index off, or one that
  // wrongly returns 0, shows up.
  for (int i = 0; i < 401; ++i) spectrum.values[i] = static_cast<float>(i + 1) / 401.0f;
  queue.AddMeasurement(*source, u"ORVA ONE", u"1");
  // Index 120 is 500 - 380 on the 1 nm grid.
  const float v500 = spectrum.values[120];
  const struct {
    const char* what;
    const char16_t* name;
    std::int32_t nm;
    bool absolute, photon;
    float value;
  } cases[] = {
      {"start wavelength", u"0000", 380, false, false, spectrum.values[0]},
      {"end wavelength", u"0000", 780, false, false, spectrum.values[400]},
      {"above the end", u"0000", 781, false, false, 0.0f},
      {"below the start", u"0000", 379, true, true, 0.0f},
      {"unknown name", u"0001", 500, false, false, 0.0f},
      {"relative power", u"0000", 500, false, false, v500},
      {"absolute power", u"0000", 500, true, false, v500 * 200.0f},
      {"absolute photons", u"0000", 500, true, true, PhotonFluxFromPower(v500 * 200.0f, 500)},
      {"relative photons", u"0000", 500, false, true,
       PhotonFluxFromPower(v500 * 200.0f, 500) / PhotonFluxFromPower(200.0f, 555)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FLOAT_EQ(queue.ValueAt(c.name, c.nm, c.absolute, c.photon), c.value);
  }
}

// Covers starts that are not whole numbers, a scale of 0 and an end far beyond the data.
TEST_F(SpectrumQueue, ValueAtStaysInsideTheSpectrum) {
  TSPTankQMgr queue(Services());
  const std::unique_ptr<ColourResult> source = SourceResult(0.0f);
  SpectrumRecord& spectrum = *source->mainSpectrum;
  spectrum.start = 380.5f;
  // Just this point differs from the flat 0.5, so reading 0.75 at 381 nm proves that index 1 was
  // used.
  spectrum.values[1] = 0.75f;
  queue.AddMeasurement(*source, u"ORVA ONE", u"1");
  EXPECT_EQ(queue.ValueAt(u"0000", 380, false, false), 0.0f);  // below a start of 380.5
  EXPECT_EQ(queue.ValueAt(u"0000", 381, false, false), 0.75f);
  // An empty spectrum (scale 0) has no relative photon value rather than 0 / 0.
  EXPECT_EQ(queue.ValueAt(u"0000", 381, false, true), 0.0f);

  // The first entry has its own copy, so changing the source affects just the second one, 0001.
  spectrum.start = 380.0f;
  spectrum.end = 5000.0f;  // a damaged record: beyond the buffer is outside the spectrum
  queue.AddMeasurement(*source, u"ORVA ONE", u"1");
  // 2000 nm lies between the start and the claimed end, so a check against the end alone would let
  // index 1620 through.
  EXPECT_EQ(queue.ValueAt(u"0001", 2000, false, false), 0.0f);
}

}  // namespace
}  // namespace orva
