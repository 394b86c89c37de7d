/*
 * Checks how the window's size is read, limited to the screen, centred and saved. The first tests
 * call the arithmetic directly with made-up screens and frames. The others write a settings file,
 * make a form from it, and look at its size and frame or at what close() stores. The order matters
 * there: the saved size is applied while the form is being made, so the file has to be in place
 * before makeForm().
 */
#include "shell/window_size.h"

#include <QScreen>
#include <cstdlib>

#include "test_support.h"

namespace orva::testing {
namespace {

// The fallback 77 occurs in none of the texts, so getting it proves that the text was refused.
// Spaces around the number and a minus sign are accepted; a plus sign, a fraction, a unit, inner
// spaces and a number too large for an int are not. The range is not judged here: -5 comes back as
// -5.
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

TEST(WindowFit, SizeAndPlaceKeepTheWindowOnTheScreen) {
  const QRect screen(0, 0, 1024, 742);
  const QMargins frame(2, 24, 2, 2);
  // The margins are left, top, right and bottom, so 1024 - 2 - 2 = 1020 and 742 - 24 - 2 = 716
  // remain for the client area.
  const QSize room = clientRoom(screen, frame);
  EXPECT_EQ(room, QSize(1020, 716));
  struct Case {
    QSize wanted;
    QSize expected;
  };
  const Case cases[] = {
      {{1024, 100000}, {1020, 716}},
      {{640, 480}, {640, 480}},
      {{3840, 500}, {1020, 500}},
  };
  // Width and height are limited separately: 3840 x 500 loses only width and becomes 1020 x 500.
  for (const Case& c : cases) EXPECT_EQ(sizeWithin(c.wanted, room), c.expected) << c.wanted.height();
  // The design's minimum gives way where the screen is smaller, and only there.
  EXPECT_EQ(minimumWithin({1024, 736}, room), QSize(1020, 716));
  EXPECT_EQ(minimumWithin({1024, 736}, {1916, 1050}), QSize(1024, 736));
  // A frame larger than the screen would leave a negative size; the result stops at 1 x 1.
  EXPECT_EQ(clientRoom(QRect(0, 0, 10, 10), QMargins(20, 20, 20, 20)), QSize(1, 1));

  // Half of what is left over on each side: (1920 - 1000) / 2 = 460 and (1080 - 700) / 2 = 190.
  EXPECT_EQ(centredTopLeft({1000, 700}, QRect(0, 0, 1920, 1080)), QPoint(460, 190));
  // The area's own origin is added, as on a second screen: 1920 + 460 = 2380 and 30 + 175 = 205.
  EXPECT_EQ(centredTopLeft({1000, 700}, QRect(1920, 30, 1920, 1050)), QPoint(2380, 205));
  // A frame larger than the area keeps its title bar on the screen.
  EXPECT_EQ(centredTopLeft({1200, 900}, QRect(0, 20, 1024, 742)), QPoint(0, 20));
}

using WindowSize = MainWindowTest;

TEST_F(WindowSize, ASizeSavedOnABiggerScreenOpensWithinThisOneCentredAndIsSavedSo) {
  writeSettings("[FORM_INFO]\nWINWIDTH=5000\nWINHEIGHT=100000\n");
  auto form = makeForm();
  form->show();
  QCoreApplication::processEvents();
  const QRect available = form->screen()->availableGeometry();
  // The limits below only mean something on a known screen, so another size stops the test.
  ASSERT_EQ(available.size(), QSize(1920, 1080)) << "the shell's tests run on the wide offscreen screen";
  SCOPED_TRACE(form->frameGeometry().height());
  EXPECT_TRUE(available.contains(form->frameGeometry()));
  // The client area must be lower than the screen because the frame needs room too, yet within 60
  // pixels of it, so the window still uses the height there is.
  EXPECT_LT(form->height(), available.height());
  EXPECT_GE(form->height(), available.height() - 60);
  ASSERT_TRUE(form->close());
  // What is stored is the limited height and not the 100000 read at the start.
  const int savedHeight = storedSetting("FORM_INFO", "WINHEIGHT").toInt();
  EXPECT_EQ(savedHeight, form->height());
  EXPECT_LE(storedSetting("FORM_INFO", "WINWIDTH").toInt(), available.width());
}

// The whole frame, title bar included, lies on the screen and in its middle, whatever size the
// window opens with: the frame the window system gives it is not the one guessed before showing.
TEST_F(WindowSize, OpensWithItsWholeFrameInTheMiddleOfTheScreen) {
  struct Case {
    const char* settings;  // null: the first start, no settings file
    QSize expected;        // empty: as much as the screen holds
  };
  const Case cases[] = {
      {nullptr, {1024, 742}},
      {"[FORM_INFO]\nWINWIDTH=1900\nWINHEIGHT=1040\n", {1900, 1040}},
      {"[FORM_INFO]\nWINWIDTH=5000\nWINHEIGHT=100000\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "no settings file");
    // All cases share one fixture, so the file of the case before has to go; otherwise the null
    // case would not be a first start.
    QFile::remove(settingsFilePath());
    if (c.settings) writeSettings(c.settings);
    auto form = makeForm();
    form->show();
    QCoreApplication::processEvents();
    const QRect available = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    // If frame and client area were the same, the checks below could not tell whether the title
    // bar had been counted.
    ASSERT_NE(frame, form->geometry()) << "the platform frames the window";
    if (!c.expected.isEmpty()) {
      EXPECT_EQ(form->size(), c.expected);
    }
    EXPECT_TRUE(available.contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // One pixel is allowed because an odd remainder cannot be halved evenly in whole pixels.
    EXPECT_LE(std::abs(frame.center().x() - available.center().x()), 1) << frame.x();
    EXPECT_LE(std::abs(frame.center().y() - available.center().y()), 1) << frame.y();
    // Moved by the user, it stays there.
    form->move(available.topLeft());
    // Gives a centring still waiting in the event loop the chance to run, which would move the
    // window away again.
    QCoreApplication::processEvents();
    EXPECT_EQ(form->frameGeometry().topLeft(), available.topLeft());
  }
}

TEST_F(WindowSize, IsRestoredFromTheSettingsFile) {
  struct Case {
    const char* settings;  // null: no settings file
    QSize expected;
  };
  // Section and key names match in any letter case and with spaces around the equals sign, as the
  // [form_info] case shows.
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
    // Checked without showing the form: size and minimum already apply once it is made.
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
  // The language is stored on closing as well, although no settings file existed at the start.
  EXPECT_EQ(storedSetting("GLOBAL_INFO", "LANG"), QStringLiteral("ENG"));
  auto next = makeForm();
  EXPECT_EQ(next->size(), QSize(1111, 777));
}

// Closing changes the file in place: the unrelated key survives, while the unreadable width is
// replaced by the default the window opened with, 1024.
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
  // Without this the test would pass trivially, since the maximised and the normal size would be
  // the same.
  ASSERT_NE(form->size(), QSize(1100, 760)) << "the window did not grow when maximised";
  ASSERT_TRUE(form->close());
  // Closing also takes the window out of its maximised state.
  EXPECT_FALSE(form->isMaximized());
  EXPECT_EQ(storedSetting("FORM_INFO", "WINWIDTH"), QStringLiteral("1100"));
  EXPECT_EQ(storedSetting("FORM_INFO", "WINHEIGHT"), QStringLiteral("760"));
}

}  // namespace
}  // namespace orva::testing
