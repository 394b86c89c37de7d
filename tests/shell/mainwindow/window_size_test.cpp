#include "shell/window_size.h"

#include "test_support.h"

namespace orva::testing {
namespace {

TEST(windowDimensionFromText, TakesOnlyAWholeNumber) {
  struct Case {
    const char* text;
    int expected;
  };
  const Case cases[] = {
      {"1300", 1300}, {" 900 ", 900}, {"-5", -5},          {"", 77},      {"abc", 77}, {"12.5", 77},
      {"800px", 77},  {"+800", 77},   {"99999999999", 77}, {"1 024", 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(windowDimensionFromText(QString::fromLatin1(c.text), 77), c.expected);
  }
}

using WindowSize = MainWindowTest;

TEST_F(WindowSize, IsRestoredFromTheSettingsFile) {
  struct Case {
    const char* settings;  // null: no settings file
    QSize expected;
  };
  const Case cases[] = {
      {nullptr, {1024, 742}},
      {"[GLOBAL_INFO]\nLANG=ENG\n", {1024, 742}},
      {"[FORM_INFO]\nWINWIDTH=1300\nWINHEIGHT=800\n", {1300, 800}},
      {"[form_info]\nwinwidth = 1200\nwinheight = 900\n", {1200, 900}},
      // A value that isn't a whole number falls back to its default, the other one stays.
      {"[FORM_INFO]\nWINWIDTH=abc\nWINHEIGHT=800\n", {1024, 800}},
      {"[FORM_INFO]\nWINWIDTH=1280\nWINHEIGHT=12.5\n", {1280, 742}},
      {"[FORM_INFO]\nWINWIDTH=\nWINHEIGHT=\n", {1024, 742}},
      // Below the minimum the window's constraints raise it.
      {"[FORM_INFO]\nWINWIDTH=800\nWINHEIGHT=600\n", {1024, 736}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "no settings file");
    QFile::remove(settingsFilePath());
    if (c.settings) writeSettings(c.settings);
    auto form = makeForm();
    EXPECT_EQ(form->size(), c.expected);
  }
}

TEST_F(WindowSize, CloseWritesTheSizeAndTheNextStartRestoresIt) {
  {
    auto form = makeForm();
    form->show();
    form->resize(1111, 777);
    ASSERT_TRUE(form->close());
  }
  EXPECT_EQ(storedSetting("FORM_INFO", "WINWIDTH"), QStringLiteral("1111"));
  EXPECT_EQ(storedSetting("FORM_INFO", "WINHEIGHT"), QStringLiteral("777"));
  EXPECT_EQ(storedSetting("GLOBAL_INFO", "LANG"), QStringLiteral("ENG"));
  auto next = makeForm();
  EXPECT_EQ(next->size(), QSize(1111, 777));
}

TEST_F(WindowSize, CloseKeepsTheOtherKeysOfTheSettingsFile) {
  writeSettings("[SETTING]\nFREQUENCY=50\n[GLOBAL_INFO]\nLANG=DEU\n[FORM_INFO]\nWINWIDTH=oops\n");
  auto form = makeForm();
  EXPECT_EQ(form->languageCode(), "DEU");
  form->show();
  ASSERT_TRUE(form->close());
  EXPECT_EQ(storedSetting("SETTING", "FREQUENCY"), QStringLiteral("50"));
  EXPECT_EQ(storedSetting("GLOBAL_INFO", "LANG"), QStringLiteral("DEU"));
  EXPECT_EQ(storedSetting("FORM_INFO", "WINWIDTH"), QStringLiteral("1024"));
}

TEST_F(WindowSize, AMaximisedWindowSavesItsNormalSize) {
  auto form = makeForm();
  form->resize(1100, 760);
  form->show();
  form->showMaximized();
  QCoreApplication::processEvents();
  ASSERT_NE(form->size(), QSize(1100, 760)) << "the window did not grow when maximised";
  ASSERT_TRUE(form->close());
  EXPECT_FALSE(form->isMaximized());
  EXPECT_EQ(storedSetting("FORM_INFO", "WINWIDTH"), QStringLiteral("1100"));
  EXPECT_EQ(storedSetting("FORM_INFO", "WINHEIGHT"), QStringLiteral("760"));
}

}  // namespace
}  // namespace orva::testing
