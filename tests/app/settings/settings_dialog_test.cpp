/*
 * Drives the settings dialog through its named widgets and checks what reaches the setting record,
 * the settings file and the prompts. The three are fed at different moments: sound switches and
 * language buttons change the record at the click, OK takes the edits, the modes and the sync
 * switch, and closing without OK still keeps the edits in the file for the next dialog. Each test
 * runs on its own scratch data folder, so a dialog finds no settings file unless the test has made
 * one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "app/ini/ini_file.h"
#include "app/language/language_files.h"
#include "app/settings/fm_set.h"
#include "app/settings/setting_values.h"
#include "app/ui/captions.h"
#include "app/ui/slider_switch.h"
#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

using testing::ScratchDataHome;
using testing::ScriptedPrompts;
using testing::writeFile;

// The widgets that the sync switch, sSlider2, turns on and off together. The averaging edit is not
// among them; it is enabled even while sync is off.
const char* const kSyncControls[] = {"enlabFreqSet",   "edtFreqSet", "rbSyncModeNormal",
                                     "rbSyncModeFast", "enMaxTime",  "edtMaxTime"};

// Holds what a dialog works on, so that a test can build one dialog after another over the same
// record, prompts and folder.
class SettingsDialog : public ::testing::Test {
 protected:
  // The dialog writes into setting_ and prompts_ themselves, which is how the tests see its
  // effects. A second dialog from the same test therefore starts with whatever the first one left
  // there.
  std::unique_ptr<TfmSet> makeDialog(const IniFile& languageFile) {
    return std::make_unique<TfmSet>(nullptr, languageFile, setting_, prompts_);
  }
  // A missing widget is recorded as a failure with its name and the null pointer is still
  // returned, so callers that use the result directly need a name that exists with exactly this
  // type.
  template <class T>
  static T* find(const TfmSet& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static void type(const TfmSet& dialog, const char* edit, const char* text) {
    find<QLineEdit>(dialog, edit)->setText(QLatin1String(text));
  }
  static void pressOk(const TfmSet& dialog) { find<QPushButton>(dialog, "sButton1")->click(); }

  // Declared first, so XDG_DATA_HOME points to the scratch folder before the other members are
  // built and until they are gone.
  ScratchDataHome home_;
  ScriptedPrompts prompts_;
  TSettingInfo setting_;
  const IniFile shipped_{testing::shippedLanguageFile()};
  // Has no file behind it, which stands for a program started without its language file.
  const IniFile none_;
};

TEST_F(SettingsDialog, ShippedEnglishNamesEveryTextTheDialogShows) {
  const auto dialog = makeDialog(shipped_);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Settings"));
  for (QObject* component : dialog->components().components()) {
    const QString vclClass = vclClassOf(component);
    const QString caption = captionOf(component);
    // A component whose text was not found shows its class name, so a caption equal to the class
    // means a missing entry. Asking for the leading T as well keeps an empty caption from matching
    // an empty class name.
    EXPECT_FALSE(caption.startsWith(QLatin1Char('T')) && caption == vclClass)
        << component->objectName().toStdString() << " shows its class name";
    // Sliders add their state to the caption, as in "TsSlider On", so the comparison for equality
    // above would not catch them.
    EXPECT_FALSE(caption.startsWith(QLatin1String("TsSlider"))) << component->objectName().toStdString();
    const QString hint = qobject_cast<QWidget*>(component)->toolTip();
    EXPECT_FALSE(hint == vclClass) << component->objectName().toStdString() << " hint";
  }
  EXPECT_EQ(find<QGroupBox>(*dialog, "slideVoice")->title(), QStringLiteral("General Options"));
  EXPECT_TRUE(prompts_.messages.isEmpty());
}

// Ties the wording in the language file to the range constants: changing a limit without changing
// its message fails here.
TEST_F(SettingsDialog, ShippedEnglishStatesTheRangesTheDialogAccepts) {
  struct Message {
    const char* key;
    SettingRange range;
  };
  const Message messages[] = {{"M_SET_AVG_TIMES_RANGE", kAveragingCountRange},
                              {"M_SET_FREQ_RANGE", kFrequencyRange},
                              {"M_SET_MAX_TIME_RANGE", kMaximumTimeRange}};
  for (const Message& m : messages) {
    const QString text = lookupMessage(shipped_, QStringLiteral("ENG"), QLatin1String(m.key));
    // The spaces and the full stop delimit the numbers. For a range of 1 to 1000 the text must
    // hold " 1 " and " 1000.", and the 1 that begins 1000 does not pass for the lower limit.
    EXPECT_TRUE(text.contains(QStringLiteral(" %1 ").arg(m.range.lowest))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" %1.").arg(m.range.highest))) << text.toStdString();
  }
  // kMissingMessage is what the lookup gives for an unknown key, so this proves that the entry
  // exists.
  EXPECT_NE(lookupMessage(shipped_, QStringLiteral("ENG"), QStringLiteral("M_CAN_OPEN_INI_FILE")),
            QLatin1String(kMissingMessage));
}

TEST_F(SettingsDialog, WithoutALanguageFileTextsAreClassNamesButTheFixedOnes) {
  const auto dialog = makeDialog(none_);
  struct Expected {
    const char* name;
    const char* caption;
  };
  // Most rows expect the class name. Pass, Fail, OK and the language names are fixed texts that
  // need no file, and the sliders show their class name followed by their state.
  const Expected expected[] = {
      {"slideVoice", "TsGroupBox"},
      {"GroupBox3", "TGroupBox"},
      {"gbExpMode", "TsGroupBox"},
      {"engbSyncMode", "TsGroupBox"},
      {"sltimes", "TsGroupBox"},
      {"enlabSyncMode", "TsLabel"},
      {"enlabFreqSet", "TsLabel"},
      {"enMaxTime", "TsLabel"},
      {"rbFastMode", "TRadioButton"},
      {"rbSyncModeNormal", "TRadioButton"},
      {"slbeepok", "Pass"},
      {"slbeepng", "Fail"},
      {"sButton1", "OK"},
      {"sSlider0", "TsSlider On"},
      {"sSlider2", "TsSlider Off"},
      {"sbtnENG", "English"}, {"sbtnCHT", "繁體中文"}, {"sbtnJPN", "日本語"},   {"sbtnDEU", "Deutsch"},
      {"sbtnITA", "Italiano"}, {"sbtnESP", "Español"}, {"sbtnRUS", "Русский"}, {"sbtnFRA", "Français"},
  };
  for (const Expected& e : expected)
    EXPECT_EQ(captionOf(dialog->components().find(QLatin1String(e.name))), QString::fromUtf8(e.caption))
        << e.name;
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("TsLabel"));
  EXPECT_EQ(find<QPushButton>(*dialog, "sButton1")->toolTip(), QStringLiteral("TsButton"));
  EXPECT_EQ(find<QRadioButton>(*dialog, "rbFastMode")->toolTip(), QStringLiteral("TRadioButton"));
  EXPECT_EQ(find<SliderSwitch>(*dialog, "sSlider1")->toolTip(), QStringLiteral("TsSlider"));
}

TEST_F(SettingsDialog, OpensWithSyncControlsOffAndTheFastChoicesSelected) {
  const auto dialog = makeDialog(shipped_);
  for (const char* name : kSyncControls) EXPECT_FALSE(find<QWidget>(*dialog, name)->isEnabled()) << name;
  EXPECT_TRUE(find<QWidget>(*dialog, "edtAvgTimes")->isEnabled());
  EXPECT_TRUE(find<QRadioButton>(*dialog, "rbFastMode")->isChecked());
  EXPECT_TRUE(find<QRadioButton>(*dialog, "rbSyncModeFast")->isChecked());
  EXPECT_TRUE(find<QPushButton>(*dialog, "sbtnENG")->isChecked());
  // No settings file exists yet, so these are the dialog's own starting values.
  EXPECT_EQ(find<QLineEdit>(*dialog, "edtFreqSet")->text(), QStringLiteral("60"));
  EXPECT_EQ(find<QLineEdit>(*dialog, "edtMaxTime")->text(), QStringLiteral("500"));
  EXPECT_EQ(find<QLineEdit>(*dialog, "edtAvgTimes")->text(), QStringLiteral("1"));
}

TEST_F(SettingsDialog, OkWithoutChangesSetsTheFastModes) {
  // Both modes start at 1 to show that the dialog does not select its radio buttons from the
  // record: it opens with the fast ones checked, and OK writes 0 over each 1.
  setting_.exposureMode = 1;
  setting_.syncTimeMode = 1;
  const auto dialog = makeDialog(shipped_);
  pressOk(*dialog);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(setting_.exposureMode, 0);
  EXPECT_EQ(setting_.syncTimeMode, 0);
  EXPECT_EQ(setting_.syncMode, 0);
  EXPECT_EQ(setting_.averagingCount, 1);
  EXPECT_EQ(setting_.frequency, 60);
  EXPECT_EQ(setting_.maximumTime, 500);
}

TEST_F(SettingsDialog, OkTakesEveryChoice) {
  const auto dialog = makeDialog(shipped_);
  // Has to come first: rbSyncModeNormal is disabled until sync is on, and click() does nothing on
  // a disabled button.
  find<SliderSwitch>(*dialog, "sSlider2")->click();
  find<QRadioButton>(*dialog, "rbNormalMode")->click();
  find<QRadioButton>(*dialog, "rbSyncModeNormal")->click();
  // The spaces around the number are dropped, so this is taken as 5.
  type(*dialog, "edtAvgTimes", " 5 ");
  type(*dialog, "edtFreqSet", "50");
  type(*dialog, "edtMaxTime", "1000");
  pressOk(*dialog);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(setting_.averagingCount, 5);
  EXPECT_EQ(setting_.frequency, 50);
  EXPECT_EQ(setting_.maximumTime, 1000);
  EXPECT_EQ(setting_.syncMode, 1);
  EXPECT_EQ(setting_.exposureMode, 1);
  EXPECT_EQ(setting_.syncTimeMode, 1);
}

TEST_F(SettingsDialog, RefusesValuesTheProgramCannotUseAndTakesNothing) {
  struct Case {
    const char* avg;
    const char* freq;
    const char* maxTime;
    const char* refusedEdit;
    const char* message;
  };
  // The edits are checked in the order averaging, frequency, maximum time, and the first bad one
  // decides the message. In the row with "five" and "0" both are bad, yet only the averaging is
  // reported. 99999999999 does not even fit 32 bits and gets the ordinary range message.
  const Case cases[] = {
      {"0", "60", "500", "edtAvgTimes", "M_SET_AVG_TIMES_RANGE"},
      {"-2", "60", "500", "edtAvgTimes", "M_SET_AVG_TIMES_RANGE"},
      {"1001", "60", "500", "edtAvgTimes", "M_SET_AVG_TIMES_RANGE"},
      {"", "60", "500", "edtAvgTimes", "M_SET_AVG_TIMES_RANGE"},
      {"five", "0", "500", "edtAvgTimes", "M_SET_AVG_TIMES_RANGE"},
      {"4", "0", "500", "edtFreqSet", "M_SET_FREQ_RANGE"},
      {"4", "1001", "500", "edtFreqSet", "M_SET_FREQ_RANGE"},
      {"4", "50.5", "500", "edtFreqSet", "M_SET_FREQ_RANGE"},
      {"4", "50", "0", "edtMaxTime", "M_SET_MAX_TIME_RANGE"},
      {"4", "50", "20001", "edtMaxTime", "M_SET_MAX_TIME_RANGE"},
      {"4", "50", "99999999999", "edtMaxTime", "M_SET_MAX_TIME_RANGE"},
  };
  for (const Case& c : cases) {
    // The rows share the fixture, so the record and the messages are reset to keep one row from
    // affecting the next.
    setting_ = TSettingInfo{};
    prompts_.messages.clear();
    const auto dialog = makeDialog(shipped_);
    // Shown because isVisible() below could not tell a refused OK from an accepted one on a dialog
    // that was never on screen.
    dialog->show();
    find<SliderSwitch>(*dialog, "sSlider2")->click();
    find<QRadioButton>(*dialog, "rbNormalMode")->click();
    find<QRadioButton>(*dialog, "rbSyncModeNormal")->click();
    type(*dialog, "edtAvgTimes", c.avg);
    type(*dialog, "edtFreqSet", c.freq);
    type(*dialog, "edtMaxTime", c.maxTime);
    pressOk(*dialog);

    // A fresh record gives the values to compare with. The switch and both modes were changed to
    // valid choices before OK, so these checks also catch a dialog that stores some fields before
    // it finds the bad one.
    const TSettingInfo untouched;
    EXPECT_EQ(setting_.averagingCount, untouched.averagingCount) << c.refusedEdit;
    EXPECT_EQ(setting_.frequency, untouched.frequency) << c.refusedEdit;
    EXPECT_EQ(setting_.maximumTime, untouched.maximumTime) << c.refusedEdit;
    EXPECT_EQ(setting_.syncMode, untouched.syncMode) << c.refusedEdit;
    EXPECT_EQ(setting_.exposureMode, untouched.exposureMode) << c.refusedEdit;
    EXPECT_EQ(setting_.syncTimeMode, untouched.syncTimeMode) << c.refusedEdit;
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
    // Comparing the whole list also proves that just one message appeared.
    EXPECT_EQ(prompts_.messages,
              QStringList{lookupMessage(shipped_, QStringLiteral("ENG"), QLatin1String(c.message))});
    EXPECT_EQ(dialog->focusWidget(), find<QLineEdit>(*dialog, c.refusedEdit)) << c.refusedEdit;
    dialog->hide();
  }
}

// The sound flags follow the switch at once, without OK, unlike the sync switch. Each switch has
// its own flag: turning off fail leaves passSound at 1.
TEST_F(SettingsDialog, EachClickOnASoundSwitchFlipsItsFlag) {
  const auto dialog = makeDialog(shipped_);
  auto* pass = find<SliderSwitch>(*dialog, "sSlider0");
  auto* fail = find<SliderSwitch>(*dialog, "sSlider1");
  EXPECT_TRUE(pass->isChecked());
  pass->click();
  EXPECT_EQ(setting_.passSound, 0);
  EXPECT_EQ(pass->text(), QStringLiteral("Off"));
  pass->click();
  EXPECT_EQ(setting_.passSound, 1);
  fail->click();
  EXPECT_EQ(setting_.failSound, 0);
  EXPECT_EQ(setting_.passSound, 1);
}

TEST_F(SettingsDialog, TheSyncSwitchEnablesItsControlsBeforeItTurns) {
  const auto dialog = makeDialog(shipped_);
  auto* sync = find<SliderSwitch>(*dialog, "sSlider2");
  bool enabledWhileChanging = false;
  // Looks at one of the controls while the switch is announcing its change. If the dialog enabled
  // them only after the turn, the flag would stay false although the controls end up enabled.
  QObject::connect(sync, &SliderSwitch::changing,
                   [&](bool) { enabledWhileChanging = find<QWidget>(*dialog, "edtFreqSet")->isEnabled(); });
  sync->click();
  EXPECT_TRUE(enabledWhileChanging);
  for (const char* name : kSyncControls) EXPECT_TRUE(find<QWidget>(*dialog, name)->isEnabled()) << name;
  sync->click();
  for (const char* name : kSyncControls) EXPECT_FALSE(find<QWidget>(*dialog, name)->isEnabled()) << name;
  EXPECT_EQ(setting_.syncMode, 0) << "only OK takes the switch into the record";
}

TEST_F(SettingsDialog, ClosingWithoutOkTakesNoEditButTheEditsAreRememberedAtExit) {
  {
    const auto dialog = makeDialog(shipped_);
    dialog->show();
    type(*dialog, "edtAvgTimes", "5");
    dialog->close();
    // The result is Accepted without OK too, so it cannot tell a caller whether the edits were
    // taken; the record can.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(setting_.averagingCount, 1);
  }
  // Read after the block has destroyed the dialog, so the value must have been written by then.
  EXPECT_EQ(
      IniFile(home_.settingsFile()).readString(QStringLiteral("SETTING"), QStringLiteral("AVG_TIMES"), {}),
      QStringLiteral("5"));
  // The edit and the record now differ: the new dialog offers the remembered 5, while the record
  // keeps 1 until OK is pressed.
  const auto nextStart = makeDialog(shipped_);
  EXPECT_EQ(find<QLineEdit>(*nextStart, "edtAvgTimes")->text(), QStringLiteral("5"));
  EXPECT_EQ(setting_.averagingCount, 1);
}

TEST_F(SettingsDialog, EditsStartFromTheSettingsFileAndTheRecordStaysAsItIs) {
  // Each value differs from the starting one (60, 500 and 1), so an edit that ignored the file
  // would be noticed.
  ASSERT_TRUE(writeFile(home_.settingsFile(),
                        "[SETTING]\nFREQ=50\nMAX_TIME=800\nAVG_TIMES=3\n[GLOBAL_INFO]\nLANG=ENG\n"));
  const auto dialog = makeDialog(shipped_);
  EXPECT_EQ(find<QLineEdit>(*dialog, "edtFreqSet")->text(), QStringLiteral("50"));
  EXPECT_EQ(find<QLineEdit>(*dialog, "edtMaxTime")->text(), QStringLiteral("800"));
  EXPECT_EQ(find<QLineEdit>(*dialog, "edtAvgTimes")->text(), QStringLiteral("3"));
  // Reading the file fills the edits alone; the record still holds its defaults.
  EXPECT_EQ(setting_.frequency, 60);
  EXPECT_EQ(setting_.maximumTime, 500);
  EXPECT_EQ(setting_.averagingCount, 1);
}

TEST_F(SettingsDialog, TheEditsAreSavedTogetherOrNotAtAll) {
  const QByteArray before = "[SETTING]\nFREQ=50\nMAX_TIME=800\nAVG_TIMES=3\n[GLOBAL_INFO]\nLANG=ENG\n";
  ASSERT_TRUE(writeFile(home_.settingsFile(), before));
  const auto dialog = makeDialog(shipped_);
  type(*dialog, "edtFreqSet", "55");
  // The NUL character in the middle makes the save fail. It is set directly because type() takes a
  // C string, which would end at the NUL.
  find<QLineEdit>(*dialog, "edtMaxTime")->setText(QStringLiteral("9") + QChar(0) + QStringLiteral("9"));
  type(*dialog, "edtAvgTimes", "7");
  EXPECT_FALSE(dialog->SaveSettings());
  // 55 and 7 could have been stored on their own, so an unchanged file shows that one bad value
  // holds back all three.
  EXPECT_EQ(testing::readFile(home_.settingsFile()), before) << "a failed save may change no key";

  type(*dialog, "edtMaxTime", "900");
  ASSERT_TRUE(dialog->SaveSettings());
  // Opened anew after the save, so the checks see what is in the file and not what the dialog
  // holds.
  const IniFile saved(home_.settingsFile());
  const auto read = [&](const char* section, const char* key) {
    return saved.readString(QLatin1String(section), QLatin1String(key), {});
  };
  EXPECT_EQ(read("SETTING", "FREQ"), QStringLiteral("55"));
  EXPECT_EQ(read("SETTING", "MAX_TIME"), QStringLiteral("900"));
  EXPECT_EQ(read("SETTING", "AVG_TIMES"), QStringLiteral("7"));
  // Saving the edits must leave the keys of other sections alone.
  EXPECT_EQ(read("GLOBAL_INFO", "LANG"), QStringLiteral("ENG"));
}

TEST_F(SettingsDialog, ASettingsFileThatCannotBeReadIsReportedUnlessTheOwnerHasSaidSo) {
  // Creates a folder under the settings file's own name, so the path exists but cannot be opened
  // as a file.
  ASSERT_TRUE(QDir().mkpath(home_.settingsFile()));
  const auto dialog = makeDialog(shipped_);
  EXPECT_EQ(prompts_.messages, QStringList{QStringLiteral("open file error.")});
  EXPECT_EQ(find<QLineEdit>(*dialog, "edtFreqSet")->text(), QStringLiteral("60"));

  prompts_.messages.clear();
  // With LeaveToOwner the dialog stays silent about the same unreadable path and still opens with
  // its starting values.
  const TfmSet quiet(nullptr, shipped_, setting_, prompts_, FileProblems::LeaveToOwner);
  EXPECT_TRUE(prompts_.messages.isEmpty());
  EXPECT_EQ(find<QLineEdit>(quiet, "edtAvgTimes")->text(), QStringLiteral("1"));
}

TEST_F(SettingsDialog, ATranslationWithoutATextShowsTheEnglishOneNotAClassName) {
  const QString path = home_.filePath(QStringLiteral("ORVAlang.ini"));
  // Covers each step of the fallback: btnSetting is in both sections, GroupBox3 in English alone,
  // and gbExpMode in neither, so it ends at its class name.
  ASSERT_TRUE(writeFile(path,
                        "[ENG]\nbtnSetting.Caption=Settings\nGroupBox3.Caption=Language\n"
                        "[DEU]\nbtnSetting.Caption=Einstellungen\n"));
  const IniFile languages(path);
  setting_.languageCode = QStringLiteral("DEU");
  const auto dialog = makeDialog(languages);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Einstellungen"));
  EXPECT_EQ(find<QGroupBox>(*dialog, "GroupBox3")->title(), QStringLiteral("Language"));
  EXPECT_EQ(find<QGroupBox>(*dialog, "gbExpMode")->title(), QStringLiteral("TsGroupBox"))
      << "neither section has it";
  // The file has no ITA section at all. The code is recorded all the same, and the title falls
  // back to the English text.
  find<QPushButton>(*dialog, "sbtnITA")->click();
  EXPECT_EQ(setting_.languageCode, QStringLiteral("ITA"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Settings"));
}

}  // namespace
}  // namespace orva
