// The checker page on a simulated meter: quantities and limits from [CHK_INFO], the term lock,
// the verdict of each row with its bounds, N/A and unchecked rows, the capture and its failure,
// and the result file, which replaces no file unasked.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/ini/ini_file.h"
#include "binning/frame_checker.h"
#include "data/files/file_bytes.h"
#include "tests/binning/pages/page_fixture.h"

namespace orva::testing {
namespace {

class CheckerPage : public SimulatedMeterPage {
 protected:
  std::unique_ptr<TframeChecker> makePage() {
    return std::make_unique<TframeChecker>(nullptr, nullptr, language_, &modelMask_, &passSound_, &failSound_,
                                           &averaging_, &prompts_, &files_);
  }
  template <class T = QWidget>
  T* widget(const TframeChecker& page, const QString& name) const {
    T* found = page.components().find<T>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  QLabel* label(const TframeChecker& page, const char* prefix, int row) const {
    return widget<QLabel>(page, QLatin1String(prefix) + QString::number(row));
  }
  QLineEdit* edit(const TframeChecker& page, const char* prefix, int row) const {
    return widget<QLineEdit>(page, QLatin1String(prefix) + QString::number(row));
  }
  QCheckBox* check(const TframeChecker& page, int row) const {
    return widget<QCheckBox>(page, QStringLiteral("sChk%1").arg(row));
  }
  QString verdict(const TframeChecker& page) const {
    return widget<QLabel>(page, QStringLiteral("lbChkResult"))->text();
  }
  // Unlocks, sets a row's limits and state, and locks again.
  void setLimits(TframeChecker& page, int row, const QString& minimum, const QString& maximum,
                 bool checked = true) {
    if (page.locked()) page.sbtnChkLockClick();
    edit(page, "sMin", row)->setText(minimum);
    edit(page, "sMax", row)->setText(maximum);
    check(page, row)->setChecked(checked);
  }
  void lock(TframeChecker& page) {
    if (!page.locked()) page.sbtnChkLockClick();
  }

  std::uint8_t modelMask_ = 0;
  std::uint8_t passSound_ = 1;
  std::uint8_t failSound_ = 1;
  std::int32_t averaging_ = 1;
};

TEST_F(CheckerPage, WithoutStoredSettingsShowsTheDefaultRowsAllCheckedFromZeroToOne) {
  const auto page = makePage();
  const QStringList names = {"LUX", "CCT", "CRI", "fc", "x", "y", "u'", "v'"};
  for (int row = 1; row <= TframeChecker::kRows; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(label(*page, "sFea", row)->text(), names[row - 1]);
    EXPECT_TRUE(check(*page, row)->isChecked());
    EXPECT_EQ(edit(*page, "sMin", row)->text(), "0");
    EXPECT_EQ(edit(*page, "sMax", row)->text(), "1");
    EXPECT_TRUE(edit(*page, "sMin", row)->isReadOnly());
  }
  EXPECT_TRUE(page->locked());
  EXPECT_EQ(verdict(*page), "WAITING FOR START");
}

TEST_F(CheckerPage, LimitsAndStatesRoundTripThroughTheSettingsSectionAndOnlyTheTextOneChecksARow) {
  {
    IniFile settings(home_.settingsFile());
    ASSERT_TRUE(settings.writeString("CHK_INFO", "CHK3STATE", "true"));
    ASSERT_TRUE(settings.writeString("CHK_INFO", "CHK4STATE", "01"));
    ASSERT_TRUE(settings.writeString("CHK_INFO", "COLUMN2", "Duv"));
  }
  auto page = makePage();
  EXPECT_FALSE(check(*page, 3)->isChecked());
  EXPECT_FALSE(check(*page, 4)->isChecked());
  EXPECT_FALSE(edit(*page, "sMin", 3)->isVisibleTo(page.get()));
  EXPECT_EQ(label(*page, "sFea", 2)->text(), "Duv");

  setLimits(*page, 1, "-0.5", "2,5");
  setLimits(*page, 3, "10", "20", true);
  setLimits(*page, 5, "0.30", "0.35", false);
  lock(*page);
  ASSERT_TRUE(page->locked());
  const IniFile settings(home_.settingsFile());
  EXPECT_EQ(settings.readString("CHK_INFO", "CHK1MIN", ""), "-0.5");
  EXPECT_EQ(settings.readString("CHK_INFO", "CHK1MAX", ""), "2,5");
  EXPECT_EQ(settings.readString("CHK_INFO", "CHK3STATE", ""), "1");
  EXPECT_EQ(settings.readString("CHK_INFO", "CHK5STATE", ""), "0");

  page = makePage();
  EXPECT_EQ(edit(*page, "sMin", 1)->text(), "-0.5");
  EXPECT_EQ(edit(*page, "sMax", 3)->text(), "20");
  EXPECT_TRUE(check(*page, 3)->isChecked());
  EXPECT_FALSE(check(*page, 5)->isChecked());
}

TEST_F(CheckerPage, LocksOnlyWhenEveryMinimumIsBelowItsMaximumCheckedOrNot) {
  const auto page = makePage();
  setLimits(*page, 6, "5", "5", false);
  prompts_.messages.clear();
  page->sbtnChkLockClick();
  EXPECT_FALSE(page->locked());
  EXPECT_EQ(prompts_.messages, QStringList{text("M_CHK_MIN_MUST_LESS_MAX")});
  EXPECT_EQ(IniFile(home_.settingsFile()).readString("CHK_INFO", "CHK6MIN", "unsaved"), "unsaved");
  edit(*page, "sMax", 6)->setText("5.001");
  page->sbtnChkLockClick();
  EXPECT_TRUE(page->locked());
}

struct VerdictCase {
  const char* what;
  const char* value;
  const char* minimum;
  const char* maximum;
  bool checked;
  bool pass;
};

TEST_F(CheckerPage, ARowPassesInsideItsLimitsBoundsIncludedAndNotApplicableFails) {
  const VerdictCase cases[] = {
      {"inside", "0.5", "0", "1", true, true},
      {"on the minimum", "2", "2", "3", true, true},
      {"on the maximum", "3", "2", "3", true, true},
      {"below", "1.999", "2", "3", true, false},
      {"above", "3.01", "2", "3", true, false},
      {"with its unit", "6500K", "6000", "7000", true, true},
      {"percent", "85.2%", "85.2", "90", true, true},
      {"not measured", "N/A", "-1000", "1000", true, false},
      {"unchecked and outside", "5", "0", "1", false, true},
  };
  for (const VerdictCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto page = makePage();
    for (int row = 2; row <= TframeChecker::kRows; ++row) setLimits(*page, row, "0", "1", false);
    setLimits(*page, 1, c.minimum, c.maximum, c.checked);
    lock(*page);
    label(*page, "sVal", 1)->setText(QLatin1String(c.value));
    EXPECT_EQ(page->Evaluate(), c.pass);
    EXPECT_EQ(verdict(*page), c.pass ? "P A S S" : "F A I L");
    if (c.checked) {
      EXPECT_EQ(page->resultImage(1), c.pass ? TframeChecker::kPassImage : TframeChecker::kFailImage);
    }
    if (QLatin1String(c.value) == QLatin1String("N/A")) {
      EXPECT_EQ(label(*page, "sVal", 1)->text(), "N/A");
    }
  }
}

TEST_F(CheckerPage, ACaptureOfTheMeterShowsItsValuesJudgesThemAndSoundsTheVerdict) {
  const auto page = makePage();
  for (int row = 1; row <= TframeChecker::kRows; ++row) setLimits(*page, row, "0", "1", false);
  setLimits(*page, 2, "2900", "3100");
  lock(*page);
  page->SetDevice(plug(SimPlanckianLamp(3000, 1.0)), 1, 0);
  prompts_.messages.clear();
  page->sbtnChkCaptureClick();
  ASSERT_EQ(page->queue().Entries().size(), 1u);
  EXPECT_EQ(prompts_.messages, QStringList{});
  EXPECT_EQ(verdict(*page), "P A S S");
  EXPECT_EQ(prompts_.beeps, 1);
  EXPECT_TRUE(label(*page, "sVal", 2)->text().endsWith("K")) << label(*page, "sVal", 2)->text().toStdString();

  setLimits(*page, 2, "3100", "3300");
  lock(*page);  // judges the shown result again, without a sound
  EXPECT_EQ(verdict(*page), "F A I L");
  EXPECT_EQ(prompts_.beeps, 1);
  page->sbtnChkCaptureClick();
  EXPECT_EQ(prompts_.beeps, 1 + 3);
  EXPECT_EQ(page->queue().Entries().size(), 2u);
}

TEST_F(CheckerPage, AFailedCaptureGivesNoEntryAndNoVerdictOnlyItsMessage) {
  const auto page = makePage();
  page->SetDevice(plug(SimPlanckianLamp(3000, 1.0)), 1, 0);
  unplug();
  prompts_.messages.clear();
  EXPECT_EQ(page->Capture(), nullptr);
  EXPECT_TRUE(page->queue().Entries().empty());
  EXPECT_EQ(verdict(*page), "WAITING FOR START");
  EXPECT_EQ(prompts_.messages.size(), 1);
  EXPECT_EQ(prompts_.beeps, 0);
}

TEST_F(CheckerPage, CapturesNeedTheTermsLockedAndAMeter) {
  const auto page = makePage();
  prompts_.messages.clear();
  page->sbtnChkCaptureClick();
  page->sbtnChkLockClick();
  page->sbtnChkCaptureClick();
  EXPECT_EQ(prompts_.messages, (QStringList{text("M_DEV_CONNECT_FIRST"), text("M_CHK_CLICK_TERM_LOCK")}));
}

TEST_F(CheckerPage, TheResultFileHoldsTheCheckedRowsAndTheMemoByteForByte) {
  const auto page = makePage();
  for (int row = 1; row <= TframeChecker::kRows; ++row) setLimits(*page, row, "0", "1", row <= 2);
  setLimits(*page, 2, "2900", "3100");
  lock(*page);
  label(*page, "sVal", 1)->setText("0.5");
  label(*page, "sVal", 2)->setText("N/A");
  page->Evaluate();
  widget<QPlainTextEdit>(*page, "sMemoChk")->setPlainText("lamp\tone\nbatch 7");
  files_.paths = {home_.filePath("result.txt")};
  prompts_.messages.clear();
  page->sbtnSaveChkClick();
  EXPECT_EQ(prompts_.messages, QStringList{text("M_BIN_SAVE_DONE")});
  EXPECT_EQ(ReadFileBytes(home_.filePath("result.xls")).value_or(""),
            "Item\tValue\tMin\tMax\tResult\t\r\n"
            "LUX\t0.00000\t0\t1\tPASS\t\r\n"
            "CCT\tN/A\t2900\t3100\tFAIL\t\r\n"
            "\nlamp\tone\r\nbatch 7\r\n");

  files_.paths = {home_.filePath("no/folder/result.xls")};
  prompts_.messages.clear();
  page->sbtnSaveChkClick();
  EXPECT_EQ(prompts_.messages, QStringList{text("M_BIN_SAVE_FAIL")});
}

// Each memo line is a cell to a spreadsheet: one that would start a formula stays text.
TEST_F(CheckerPage, AMemoLineThatASpreadsheetWouldRunIsWrittenAsText) {
  const auto page = makePage();
  lock(*page);
  widget<QPlainTextEdit>(*page, "sMemoChk")->setPlainText("=1+1\n-lamp\n'@x\nbatch 7");
  files_.paths = {home_.filePath("result.xls")};
  page->sbtnSaveChkClick();
  const std::string written = ReadFileBytes(home_.filePath("result.xls")).value_or("");
  EXPECT_TRUE(written.ends_with("\n'=1+1\r\n'-lamp\r\n''@x\r\nbatch 7\r\n")) << written;
}

TEST_F(CheckerPage, TheResultFileReplacesAFileOnlyAfterAYes) {
  const auto page = makePage();
  const QString written = home_.filePath("result.xls");
  ASSERT_TRUE(SaveFileBytes(written, "old"));
  for (const bool yes : {false, true}) {
    files_.questions.clear();
    files_.overwrite = yes;
    files_.paths = {home_.filePath("result")};
    widget<QToolButton>(*page, QStringLiteral("sbtnSaveChk"))->click();
    EXPECT_EQ(files_.questions, QStringList{text("M_WARNING") + '|' + text("M_BIN_SAVE_OVERWRITE") + written + '?'});
    EXPECT_EQ(ReadFileBytes(written) == std::optional<std::string>("old"), !yes);
  }
}

TEST_F(CheckerPage, AMeterReportingLuminanceShowsLvAndWritesItBack) {
  const auto page = makePage();
  page->SetDevice(plug(SimPlanckianLamp(3000, 1.0)), 0, 0);
  EXPECT_EQ(label(*page, "sFea", 1)->text(), "Lv");
  EXPECT_EQ(IniFile(home_.settingsFile()).readString("CHK_INFO", "COLUMN1", ""), "Lv");
  page->SetDevice(nullptr, 1, 0);
  EXPECT_EQ(label(*page, "sFea", 1)->text(), "LUX");
  EXPECT_EQ(IniFile(home_.settingsFile()).readString("CHK_INFO", "COLUMN1", ""), "LUX");
}

struct TypedTime {
  const char* typed;
  std::uint8_t illuminance;
  bool accepted;
};

TEST_F(CheckerPage, ATypedExposureTimeIsKeptOnlyWithinTheMetersRange) {
  const TypedTime cases[] = {{"5", 1, false},    {"6", 1, true},     {"1000", 1, true},
                             {"1001", 1, false}, {"20000", 0, true}, {"20001", 0, false}};
  for (const TypedTime& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto page = makePage();
    page->SetDevice(nullptr, c.illuminance, 0);
    page->SetAutoMode(false);
    auto* box = widget<QComboBox>(*page, "cbChkExpTime");
    box->setEditText(QLatin1String(c.typed));
    prompts_.messages.clear();
    emit box->lineEdit()->returnPressed();
    EXPECT_EQ(prompts_.messages.isEmpty(), c.accepted);
    EXPECT_EQ(box->currentText(), c.accepted ? QLatin1String(c.typed) + " ms" : QStringLiteral("100 ms"));
    if (c.accepted) {
      EXPECT_EQ(page->exposureCode(), QByteArray(c.typed).toInt());
    }
  }
}

TEST(StripUnitLetters, EndsTheTextAtTheFirstUnitLetter) {
  EXPECT_EQ(StripUnitLetters("5000K"), "5000");
  EXPECT_EQ(StripUnitLetters("12.5%"), "12.5");
  EXPECT_EQ(StripUnitLetters("555nm"), "555");
  EXPECT_EQ(StripUnitLetters("250 ms"), "250 ");
  EXPECT_EQ(StripUnitLetters("0.3127"), "0.3127");
}

}  // namespace
}  // namespace orva::testing
