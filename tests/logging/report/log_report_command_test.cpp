// The logging page's report command: its refusals, the document name, the five quantities of
// the shown panel with their values per entry, and the message that tells how it went.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <deque>

#include "app/ini/ini_file.h"
#include "app/language/sp_lang.h"
#include "app/ui/slider_switch.h"
#include "data/files/log_table_file.h"
#include "data/items/number_separators.h"
#include "logging/frame_log.h"
#include "reports/log_report_form.h"
#include "reports/report_info.h"
#include "tests/reports/pages/report_entry_fixture.h"

namespace orva::testing {
namespace {

// Stands in for the page's dialogs so that a test needs no user: what would be shown is recorded,
// and questions about a file are answered from `files`, oldest first. A test queues its answers
// before the click that asks for them.
class ScriptedReportPrompts final : public LogPagePrompts {
 public:
  void box(const QString& title, const QString& text) override { boxes.append(title + u'|' + text); }
  void message(const QString& text) override { messages.append(text); }
  bool confirm(const QString&, const QString&) override { return true; }
  // The filter is recorded before the queue is looked at, so even a cancelled dialog leaves an
  // entry in `filters`. An empty queue answers with an empty name, which plays the user's cancel.
  QString saveFileName(const QString& filter) override {
    filters.append(filter);
    if (files.empty()) return {};
    QString f = files.front();
    files.pop_front();
    return f;
  }
  // Loading and saving share one queue and one filter list, so a path left over from a load would
  // be handed to the next save.
  QString openFileName(const QString& filter) override { return saveFileName(filter); }
  std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }

  QStringList boxes;
  QStringList messages;
  QStringList filters;
  std::deque<QString> files;
};

class LogReportCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    report_.SetInformationStep([](TQRItemInfo& info) { info.User = QStringLiteral("Bob"); });
    page_ = std::make_unique<TframeLog>(nullptr, &report_, &language_, language_.languageFile(), &modelMask_,
                                        LogPageServices{nullptr, &prompts_, {}});
  }

  // Loads a log of `count` copies of the report entry through the page's own Load command.
  void loadLog(int count) {
    std::vector<std::unique_ptr<TLogTankQItem>> list;
    auto source = MakeReportEntry();
    TLogTankQMgr queue;
    for (int i = 0; i < count; ++i) queue.AddMeasurement(*source->result, u"M-100", u"12345678");
    std::vector<std::unique_ptr<TLogTankQItem>> entries;
    for (const auto& e : queue.Entries()) {
      auto copy = NewQueueEntry<TLogTankQItem>();
      ColourResultCopy(*copy->result, *e->result);
      copy->model = e->model;
      copy->timeText = e->timeText;
      entries.push_back(std::move(copy));
    }
    const QString path = home_.filePath(QStringLiteral("log.xls"));
    ASSERT_TRUE(CreateLogFile(path, entries, 1, NumberSeparators{}));
    prompts_.files.push_back(path);
    page_->tbtnLoadLogClick();
    ASSERT_EQ(page_->logQueue().Entries().size(), static_cast<std::size_t>(count));
    // Drops what the load itself reported, so a test sees only the messages of its own click.
    // `boxes` and `filters` keep their entries.
    prompts_.messages.clear();
  }
  QString msg(const char* key) const { return language_.GetMsg(QString::fromLatin1(key)); }
  // The label is looked up by name, and `findChild` returns null for an unknown one, so `n` must
  // belong to a label the page has.
  QString quantity(int n) const {
    return page_->findChild<QLabel*>(QStringLiteral("lLogV%1").arg(n))->text();
  }

  ScratchDataHome home_;
  QTemporaryDir out_;
  ScriptedPrompts languagePrompts_;
  TSpLang language_{languagePrompts_, shippedLanguageFile()};
  TlogReportForm report_{nullptr, &language_, language_.languageFile()};
  ScriptedReportPrompts prompts_;
  std::uint8_t modelMask_ = 0;
  // Declared last and so destroyed first: the page was given pointers to the report form,
  // language, mask and prompts above, which must outlive it.
  std::unique_ptr<TframeLog> page_;
};

TEST_F(LogReportCommand, AnEmptyLogIsRefusedAndACancelledNameWritesNothing) {
  page_->miLogSaveReportClick();
  EXPECT_EQ(prompts_.boxes, QStringList{msg("M_CONFIRMATION") + u'|' + msg("M_LOG_NO_RECORD_TO_SAVE")});
  EXPECT_TRUE(prompts_.filters.isEmpty());
  loadLog(2);
  // `loadLog` has used up its one queued path, so this click gets an empty name. Its filter
  // follows the load's in the list, hence `back()` below.
  page_->miLogSaveReportClick();
  EXPECT_EQ(prompts_.filters.back(), QStringLiteral("PDF files (*.pdf;)|*.pdf;"));
  EXPECT_TRUE(prompts_.messages.isEmpty());
}

TEST_F(LogReportCommand, WritesTheShownPanelsQuantitiesUnderTheChosenName) {
  loadLog(2);
  // A name without the extension gets it, while one that has .pdf inside, not at its end, stays as
  // it is. The mode picks the labels: 1 to 5 for milliwatts, 6 to 10 otherwise.
  const struct {
    const char* chosen;
    const char* written;
    bool milliWatts;
    int firstQuantity;
  } cases[] = {{"log", "log.pdf", true, 1}, {"log.pdf.bak", "log.pdf.bak", false, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    page_->findChild<SliderSwitch*>(QStringLiteral("sModeSwitch"))->setChecked(c.milliWatts);
    prompts_.files.push_back(out_.filePath(QLatin1String(c.chosen)));
    page_->miLogSaveReportClick();
    EXPECT_TRUE(QFile::exists(out_.filePath(QLatin1String(c.written))));
    ASSERT_FALSE(prompts_.messages.isEmpty());
    EXPECT_EQ(prompts_.messages.back(), msg("M_BIN_SAVE_DONE"));
    // With 6 as the first quantity, k = 3 compares labValue3 with lLogV8. Only the start has to
    // match, so the report may put more text after the number.
    for (int k = 1; k <= 5; ++k)
      EXPECT_TRUE(report_.page()
                      .Text(QStringLiteral("labValue%1").arg(k))
                      .startsWith(quantity(c.firstQuantity + k - 1)))
          << report_.page().Text(QStringLiteral("labValue%1").arg(k)).toStdString();
  }
  EXPECT_EQ(report_.page().Text(QStringLiteral("QRLUser")), QStringLiteral("User :  Bob"));
  const QImage page = CheckedPdfPage(out_.filePath(QStringLiteral("log.pdf")), out_.path());
  EXPECT_FALSE(page.isNull());
}

TEST_F(LogReportCommand, AFileThatCannotBeWrittenIsReportedAsAFailure) {
  loadLog(1);
  prompts_.files.push_back(out_.filePath(QStringLiteral("no-such-folder/log")));
  page_->miLogSaveReportClick();
  EXPECT_EQ(prompts_.messages, QStringList{msg("M_BIN_SAVE_FAIL")});
}

TEST(LogReportValue, ReadsWavelengthsFromTheSpectrumAndTheRestFromTheItems) {
  auto source = MakeReportEntry();
  TLogTankQMgr queue;
  const TLogTankQItem& entry = *queue.AddMeasurement(*source->result, u"M-100", u"1");
  // Wavelengths out of range, such as 1500nm, and a name with no number before nm give 0 instead
  // of an error.
  const struct {
    const char* name;
    float value;
  } cases[] = {{"550nm", 3.0f}, {"500nm", 1.5f},  {"380nm", 0.0f}, {"379nm", 0.0f},  {"780nm", 0.0f},
               {"781nm", 0.0f}, {"1500nm", 0.0f}, {"nm", 0.0f},    {"CCT", 5000.0f}, {"LUX", 456.75f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(TframeLog::ReportValue(entry, QLatin1String(c.name)), c.value) << c.name;

  // A spectrum that starts above 550 nm has nothing there; one that ends below reads nothing past
  // its end even where the record holds stale values.
  TLogTankQItem& shifted = *queue.AddMeasurement(*source->result, u"M-100", u"1");
  shifted.result->mainSpectrum->start = 560.0f;
  shifted.result->mainSpectrum->end = 760.0f;
  EXPECT_EQ(TframeLog::ReportValue(shifted, QStringLiteral("550nm")), 0.0f);
  TLogTankQItem& short_ = *queue.AddMeasurement(*source->result, u"M-100", u"1");
  // Counted in 1 nm steps, 380 to 500 makes 121 points. The same source gave 3.0 at 550 nm in the
  // table above, so 0 shows that the shortened range is obeyed.
  short_.result->mainSpectrum->end = 500.0f;
  short_.result->mainSpectrum->count = 121;
  EXPECT_EQ(TframeLog::ReportValue(short_, QStringLiteral("550nm")), 0.0f);
}

}  // namespace
}  // namespace orva::testing
