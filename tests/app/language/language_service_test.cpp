/*
 * Checks how TSpLang and MainWindowLanguage choose a language and look up messages, using a small
 * two-section language file in a scratch data folder. A test first puts the settings file into the
 * state it needs, because TSpLang reads its files when constructed, while MainWindowLanguage reads
 * them in OpenIniFiles. A lookup goes from the requested section to ENG and then to the fixed text
 * "Put Right Message Here". Reports to the user are collected in prompts_.messages, where the
 * tests count or compare them.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "app/ini/ini_file.h"
#include "app/language/main_window_language.h"
#include "app/language/sp_lang.h"
#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

using testing::readFile;
using testing::ScratchDataHome;
using testing::ScriptedPrompts;
using testing::writeFile;

// JPN leaves out M_CAN_OPEN_INI_FILE on purpose for the tests: reading that key in JPN shows the
// step back to English. The key spelling "FISRT" must match between this text and the lookups, or
// they return the missing text.
const QByteArray kLanguages =
    "[ENG]\n"
    "M_LOG_STOP_LOG_FISRT=Stop the log first.\n"
    "M_CAN_OPEN_INI_FILE=The settings file or the language file cannot be read.\n"
    "[JPN]\n"
    "M_LOG_STOP_LOG_FISRT=JPN text\n";

// SetUp writes only the language file. The services are built in the test bodies, after any
// settings file is in place, since a later change would not reach a service already constructed.
class LanguageService : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(writeFile(languagePath(), kLanguages)); }
  QString languagePath() const { return home_.filePath(QStringLiteral("ORVAlang.ini")); }

  ScratchDataHome home_;
  ScriptedPrompts prompts_;
};

TEST_F(LanguageService, StartsInEnglishWithoutASettingsFile) {
  const TSpLang service(prompts_, languagePath());
  EXPECT_EQ(service.languageCode(), QStringLiteral("ENG"));
  EXPECT_EQ(service.GetMsg(QStringLiteral("M_LOG_STOP_LOG_FISRT")), QStringLiteral("Stop the log first."));
  EXPECT_TRUE(prompts_.messages.isEmpty());
}

// Walks the three steps of a lookup: a key JPN has, a key only ENG has, and a key neither has.
TEST_F(LanguageService, TakesTheLanguageOfTheSettingsFile) {
  ASSERT_TRUE(writeFile(home_.settingsFile(), "[GLOBAL_INFO]\nLANG=JPN\n"));
  TSpLang service(prompts_, languagePath());
  EXPECT_EQ(service.languageCode(), QStringLiteral("JPN"));
  EXPECT_EQ(service.GetMsg(QStringLiteral("M_LOG_STOP_LOG_FISRT")), QStringLiteral("JPN text"));
  EXPECT_EQ(service.GetMsg(QStringLiteral("M_CAN_OPEN_INI_FILE")),
            QStringLiteral("The settings file or the language file cannot be read."))
      << "a message the language lacks is read from English";
  EXPECT_EQ(service.GetMsg(QStringLiteral("M_NOWHERE")), QStringLiteral("Put Right Message Here"));

  // The new code takes effect on the next lookup, without opening the files again.
  service.setLanguageCode(QStringLiteral("ENG"));
  EXPECT_EQ(service.GetMsg(QStringLiteral("M_LOG_STOP_LOG_FISRT")), QStringLiteral("Stop the log first."));
}

// A language file that does not exist is not a reported problem, unlike one that exists and cannot
// be read, as tested further down.
TEST_F(LanguageService, EveryMessageIsTheMissingTextWithoutALanguageFile) {
  const TSpLang service(prompts_, home_.filePath(QStringLiteral("lang/none.ini")));
  EXPECT_EQ(service.GetMsg(QStringLiteral("M_LOG_STOP_LOG_FISRT")), QStringLiteral("Put Right Message Here"));
  EXPECT_TRUE(prompts_.messages.isEmpty());
}

TEST_F(LanguageService, ReadsTheLanguageFileWhenItIsOpened) {
  TSpLang service(prompts_, languagePath());
  // Written through a separate IniFile, so the file on disk changes while the service still holds
  // what it loaded earlier.
  ASSERT_TRUE(IniFile(languagePath())
                  .writeString(QStringLiteral("ENG"), QStringLiteral("M_NEW"), QStringLiteral("x")));
  EXPECT_EQ(service.GetMsg(QStringLiteral("M_NEW")), QStringLiteral("Put Right Message Here"))
      << "the file is read when the service opens it";
  service.OpenIniFiles();
  EXPECT_EQ(service.GetMsg(QStringLiteral("M_NEW")), QStringLiteral("x"));
}

TEST_F(LanguageService, AnUnreadableSettingsFileIsReportedAndEnglishIsUsed) {
  // A folder created at the file's path gives something that exists but cannot be read as a file.
  ASSERT_TRUE(QDir().mkpath(home_.settingsFile()));
  const TSpLang service(prompts_, languagePath());
  EXPECT_EQ(service.languageCode(), QStringLiteral("ENG"));
  // The report is itself the M_CAN_OPEN_INI_FILE text of the language file, so that file has to be
  // loaded before the settings problem is reported.
  EXPECT_EQ(prompts_.messages,
            QStringList{QStringLiteral("The settings file or the language file cannot be read.")});
}

TEST_F(LanguageService, TwoUnreadableFilesAreOneMessageAndAnOwnerMayKeepItToItself) {
  ASSERT_TRUE(QDir().mkpath(home_.settingsFile()));
  const QString folder = home_.filePath(QStringLiteral("folder.ini"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const TSpLang reporting(prompts_, folder);
  EXPECT_EQ(prompts_.messages.size(), 1);
  // Emptied so that the last check sees only what the second service reports.
  prompts_.messages.clear();
  const TSpLang quiet(prompts_, folder, FileProblems::LeaveToOwner);
  EXPECT_EQ(quiet.languageCode(), QStringLiteral("ENG"));
  EXPECT_TRUE(prompts_.messages.isEmpty());
}

TEST_F(LanguageService, AnUnreadableLanguageFileIsReported) {
  const QString folder = home_.filePath(QStringLiteral("folder.ini"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const TSpLang service(prompts_, folder);
  // With the language file unreadable, the text of the report cannot be looked up either, so the
  // user gets the missing text.
  EXPECT_EQ(prompts_.messages, QStringList{QStringLiteral("Put Right Message Here")});
  EXPECT_EQ(service.GetMsg(QStringLiteral("M_LOG_STOP_LOG_FISRT")), QStringLiteral("Put Right Message Here"));
}

TEST_F(LanguageService, TheMainWindowsCodeIsSavedForTheNextStartAndTheRestOfTheFileKept) {
  // Sections stand before and after GLOBAL_INFO, so a save that rewrote only its own section, or
  // cut off the rest, would show up below.
  ASSERT_TRUE(writeFile(home_.settingsFile(),
                        "[FORM_INFO]\nWINWIDTH=1100\n[GLOBAL_INFO]\nLANG=ENG\n[SETTING]\nFREQ=50\n"));
  MainWindowLanguage window(prompts_, languagePath());
  window.OpenIniFiles();
  EXPECT_EQ(window.code(), QStringLiteral("ENG"));
  ASSERT_TRUE(window.SaveLanguage(QStringLiteral("JPN")));

  // Fresh objects read the code back from disk, which proves it was stored and not just remembered
  // by the first window. TSpLang must find it in the same place.
  MainWindowLanguage nextStart(prompts_, languagePath());
  nextStart.OpenIniFiles();
  EXPECT_EQ(nextStart.code(), QStringLiteral("JPN"));
  EXPECT_EQ(TSpLang(prompts_, languagePath()).languageCode(), QStringLiteral("JPN"));
  const IniFile settings(home_.settingsFile());
  EXPECT_EQ(settings.readString(QStringLiteral("FORM_INFO"), QStringLiteral("WINWIDTH"), {}),
            QStringLiteral("1100"));
  EXPECT_EQ(settings.readString(QStringLiteral("SETTING"), QStringLiteral("FREQ"), {}), QStringLiteral("50"));
}

// Here the language is an argument of each lookup, so one object can answer for several languages.
TEST_F(LanguageService, TheMainWindowLooksUpInTheLanguageItIsGiven) {
  MainWindowLanguage window(prompts_, languagePath());
  EXPECT_EQ(window.GetMsg(QStringLiteral("M_LOG_STOP_LOG_FISRT"), QStringLiteral("ENG")),
            QStringLiteral("Put Right Message Here"))
      << "nothing is loaded before OpenIniFiles";
  window.OpenIniFiles();
  EXPECT_EQ(window.GetMsg(QStringLiteral("M_LOG_STOP_LOG_FISRT"), QStringLiteral("JPN")),
            QStringLiteral("JPN text"));
  EXPECT_EQ(window.GetMsg(QStringLiteral("M_LOG_STOP_LOG_FISRT"), QStringLiteral("FRA")),
            QStringLiteral("Stop the log first."))
      << "a language the file lacks reads English";
  EXPECT_EQ(window.GetMsg(QStringLiteral("M_NOWHERE"), QStringLiteral("FRA")), QStringLiteral("Put Right Message Here"));
}

}  // namespace
}  // namespace orva
