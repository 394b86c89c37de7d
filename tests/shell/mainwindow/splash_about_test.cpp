/*
 * Runs the start-up splash and the about page inside a real form, and checks the functions that
 * build the about page's lines on their own with fixed inputs. The form tests follow one order:
 * change setup_, the settings or the picture folder, then call makeForm(), then show the form and
 * read its widgets. Waits go through a clock the test supplies, so the two-second splash costs no
 * real time. Where a text depends on the machine, the page is compared with what the same line
 * functions return for the values read in the test.
 */
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>

#include "shell/splash.h"
#include "shell/system_info.h"
#include "test_support.h"

namespace orva::testing {
namespace {

// A clock that notes each wait and whether the splash was up during it.
class SplashProbeClock final : public platform::Clock {
 public:
  platform::TimePoint now() const override { return {}; }
  // Returns at once, so nothing really waits. Entry i of sleeps and entry i of splashVisible
  // describe the same wait, and the cast to milliseconds lets a test compare the list with plain
  // values.
  void sleepFor(platform::Duration d) override {
    sleeps.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(d));
    splashVisible.push_back(splash && splash->isVisible());
  }
  platform::Duration beginWait(platform::Duration d) override { return d; }

  // Not owned. It stays null until the form exists, because the clock has to be handed over before
  // the form that makes the splash; a wait in that time counts as one without a splash.
  const QWidget* splash = nullptr;
  std::vector<std::chrono::milliseconds> sleeps;
  std::vector<bool> splashVisible;
};

using Splash = MainWindowTest;

// The list of waits must hold exactly one entry after two shows, so a second wait of any length
// fails the test as surely as a missing first one.
TEST_F(Splash, StaysTwoSecondsAtTheFirstShowOnly) {
  // Declared before the form so that it outlives it: locals are destroyed in reverse order, and
  // setup_ carries only a pointer to the clock.
  SplashProbeClock clock;
  setup_.clock = &clock;
  auto form = makeForm();
  clock.splash = form->splash();
  EXPECT_FALSE(form->splash()->isVisible());
  form->show();
  form->hide();
  form->show();
  EXPECT_EQ(clock.sleeps, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(2000)});
  EXPECT_EQ(clock.splashVisible, std::vector<bool>{true});
  EXPECT_FALSE(form->splash()->isVisible());
  form->hide();
}

// The fixture's manual clock must have moved by exactly 30 ms, which also shows that showing the
// form adds no other wait on that clock.
TEST_F(Splash, DurationIsInjectable) {
  setup_.splashDuration = std::chrono::milliseconds(30);
  auto form = makeForm();
  form->show();
  EXPECT_EQ(clock_.elapsed(), std::chrono::milliseconds(30));
  form->hide();
}

TEST_F(Splash, IsABorderlessPictureWithTheVersionAndCopyrightLines) {
  auto form = makeForm();
  const TfmSplash* splash = form->splash();
  EXPECT_EQ(splash->size(), QSize(600, 360));
  EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(splash->isWindow());
  EXPECT_EQ(splash->slbVer->text(), QStringLiteral("ORVA ONE 1.0.0.9"));
  EXPECT_FALSE(splash->sLabel2->text().isEmpty());
  // Compared with the about page's label instead of a literal, so the wording may change as long
  // as both places agree.
  EXPECT_EQ(splash->sLabel2->text(), form->slbCopyright->text());
  EXPECT_FALSE(splash->Image1->pixmap().isNull());
  EXPECT_EQ(splash->Image1->geometry(), splash->rect());
}

TEST_F(Splash, AStartUpPictureReplacesTheBuiltInOne) {
  // The picture has to be in the folder before makeForm(), since the splash already holds it when
  // the form has only been made and not shown.
  QDir(programFolder_.path()).mkpath(QStringLiteral("images/Product image"));
  QImage picture(60, 36, QImage::Format_RGB32);
  picture.fill(QColor(200, 10, 10));
  ASSERT_TRUE(
      picture.save(programFolder_.filePath(QStringLiteral("images/Product image/ORVA-start.jpg")), "JPG"));
  auto form = makeForm();
  const QImage shown = form->splash()->Image1->pixmap().toImage();
  // The pixmap keeps the file's own 60 x 36 pixels; the splash does not store an enlarged copy in
  // it.
  EXPECT_EQ(shown.size(), QSize(60, 36));
  // JPEG is lossy, so the centre pixel is only required to be clearly red: above 150 where 200 was
  // painted.
  EXPECT_GT(qRed(shown.pixel(30, 18)), 150);
}

// The built-in picture's subtitle speaks the language of the start, from the shipped file; a
// start-up picture, which has its own words, hides it.
TEST_F(Splash, TheSubtitleSpeaksTheLanguageOfTheStart) {
  writeLanguageFile(readFile(shippedLanguageFile()));
  const IniFile shipped(shippedLanguageFile());
  for (const char* code : {"ENG", "CHT", "JPN", "DEU", "ITA", "ESP", "RUS", "FRA"}) {
    SCOPED_TRACE(code);
    // Written before each makeForm(), so that every round starts a new form in its own language.
    writeSettings(QByteArray("[GLOBAL_INFO]\nLANG=") + code + "\n");
    auto form = makeForm();
    form->show();
    // The fallback text makes a key absent from the shipped file show up as a mismatch, where an
    // empty default could match an empty label.
    const QString expected = shipped.readString(QLatin1String(code), "M_SPLASH_SUBTITLE", "<missing>");
    EXPECT_EQ(form->splash()->slbSubtitle->text(), expected);
    // The splash is hidden again once show() returns, so isVisible() would be false for its
    // children. isVisibleTo() asks whether the label would appear if the splash did.
    EXPECT_TRUE(form->splash()->slbSubtitle->isVisibleTo(form->splash()));
    // A translation equal to the English text would let a form that ignores the language pass, so
    // the other seven languages must differ from it.
    if (QLatin1String(code) != QLatin1String("ENG")) {
      EXPECT_NE(expected, QStringLiteral("Light spectrum meter"));
    }
    form->hide();
  }
}

// The fixture writes no language file by itself, so the first form has to fall back on its
// built-in text.
TEST_F(Splash, WithoutALanguageFileTheSubtitleIsEnglishAndAStartUpPictureHidesIt) {
  auto plain = makeForm();
  plain->show();
  EXPECT_EQ(plain->splash()->slbSubtitle->text(), QStringLiteral("Light spectrum meter"));
  plain->hide();

  QDir(programFolder_.path()).mkpath(QStringLiteral("images/Product image"));
  QImage picture(60, 36, QImage::Format_RGB32);
  picture.fill(Qt::black);
  ASSERT_TRUE(
      picture.save(programFolder_.filePath(QStringLiteral("images/Product image/ORVA-start.jpg")), "JPG"));
  // This form is never shown: the subtitle is already hidden when the form has been made.
  auto pictured = makeForm();
  EXPECT_FALSE(pictured->splash()->slbSubtitle->isVisibleTo(pictured->splash()));
}

TEST(AboutLines, ResolutionAndMemoryAreWrittenAsOnThePage) {
  EXPECT_EQ(resolutionLine({1920, 1080}), QStringLiteral("Resolution:  1920 x 1080"));
  // 8 x 1024 x 1024 x 1024 bytes divided by 1024 gives the 8,388,608 KB expected below; only the
  // group separator follows the locale.
  const double eightGiB = 8.0 * 1024 * 1024 * 1024;
  EXPECT_EQ(totalMemoryLine(eightGiB, QLocale(QLocale::English, QLocale::UnitedStates)),
            QStringLiteral("Total Memory:  8,388,608 KB"));
  EXPECT_EQ(totalMemoryLine(eightGiB, QLocale(QLocale::German, QLocale::Germany)),
            QStringLiteral("Total Memory:  8.388.608 KB"));
  // 1536 bytes are 1.5 KB and are written as 2, so the division must not simply drop the fraction.
  EXPECT_EQ(totalMemoryLine(1536.0, QLocale(QLocale::English, QLocale::UnitedStates)),
            QStringLiteral("Total Memory:  2 KB"));
  // The C locale leaves out separators unless told otherwise; the page always groups.
  EXPECT_EQ(totalMemoryLine(eightGiB, QLocale::c()), QStringLiteral("Total Memory:  8,388,608 KB"));
}

// The kB figure is multiplied by 1024 to give bytes, and the line may stand anywhere in the text.
// A missing line, a value that is no number or a unit other than kB gives 0.
TEST(AboutLines, MemoryComesFromMemTotal) {
  EXPECT_EQ(totalMemoryFromMeminfo("MemTotal:       16318480 kB\nMemFree:         1000 kB\n"),
            16318480.0 * 1024);
  EXPECT_EQ(totalMemoryFromMeminfo("MemFree:  1000 kB\nMemTotal: 8 kB\n"), 8.0 * 1024);
  EXPECT_EQ(totalMemoryFromMeminfo("MemFree:  1000 kB\n"), 0.0);
  EXPECT_EQ(totalMemoryFromMeminfo("MemTotal: lots kB\n"), 0.0);
  EXPECT_EQ(totalMemoryFromMeminfo("MemTotal: 8 MB\n"), 0.0);
  // Reads the machine the test runs on, so only a positive amount can be expected.
  EXPECT_GT(readTotalMemory(), 0.0);
}

TEST(AboutLines, OperatingSystemLinesByArchitectureAndPlatform) {
  OsVersion version;
  version.description = QStringLiteral("Debian GNU/Linux 12 (bookworm) (linux 6.1.0-18-amd64)");
  version.kernelType = QStringLiteral("linux");
  version.cpuArchitecture = QStringLiteral("x86_64");
  version.major = 6;
  version.minor = 1;
  version.build = 0;
  EXPECT_EQ(osVersionLines(version),
            (QStringList{version.description, "Architecture: IntelX64", "Platform: Linux", "Build: 0",
                         "Major: 6 / Minor: 1", "Service Pack - Major: 0 / Minor: 0"}));

  // An architecture or platform that is not recognised leaves its line out instead of printing a
  // placeholder, and the later lines move up. For arm64 on darwin the description is followed
  // directly by the platform; for arm64 on freebsd both are absent and the build line comes next.
  struct Case {
    const char* architecture;
    const char* kernel;
    QStringList expectedSecondAndThird;
  };
  const Case cases[] = {
      {"i386", "winnt", {"Architecture: IntelX86", "Platform: Windows"}},
      {"x86_64", "darwin", {"Architecture: IntelX64", "Platform: MacOS"}},
      {"arm64", "darwin", {"Platform: MacOS", "Build: 0"}},
      {"arm64", "freebsd", {"Build: 0", "Major: 6 / Minor: 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.architecture) + " " + c.kernel);
    version.cpuArchitecture = QString::fromLatin1(c.architecture);
    version.kernelType = QString::fromLatin1(c.kernel);
    // Skips the description at index 0 and takes the two lines after it. The build and version
    // numbers are still those set on the shared version above.
    EXPECT_EQ(osVersionLines(version).mid(1, 2), c.expectedSecondAndThird);
  }
  EXPECT_EQ(osVersionLines(std::nullopt), QStringList{"Unable to get OS Version Info"});
}

TEST(AboutLines, ThisSystemIsReadable) {
  const auto version = queryOsVersion();
  ASSERT_TRUE(version.has_value());
  EXPECT_FALSE(version->description.isEmpty());
  EXPECT_GT(version->major, 0);
}

using AboutPage = MainWindowTest;

TEST_F(AboutPage, ShowsTheVersionAndSystemLinesAndShowingItAgainReplacesThem) {
  auto form = makeForm();
  form->show();
  form->pcMain->setCurrentWidget(form->tsABOUT);
  EXPECT_EQ(form->sMemo1->toPlainText(), QStringLiteral("ORVA ONE 1.0.0.9"));
  const QStringList lines = form->sMemoSysInfo->toPlainText().split(QLatin1Char('\n'));
  const QScreen* screen = QGuiApplication::primaryScreen();
  // QScreen gives its geometry in device-independent pixels; the ratio turns it into the physical
  // pixels that the page reports.
  const QSize pixels = screen->geometry().size() * screen->devicePixelRatio();
  // Stops the test here if lines are missing, because the indexing below would otherwise run past
  // the end of the list.
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], resolutionLine(pixels));
  // The amount belongs to the machine, so only the text around the number is checked.
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Total Memory:  "))) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" KB")));
  EXPECT_EQ(lines.mid(2), osVersionLines(queryOsVersion()));

  const QString first = form->sMemoSysInfo->toPlainText();
  // Another page has to come between, since selecting the page already shown causes no page
  // change. Equal text afterwards proves that the lines were replaced and not appended.
  form->pcMain->setCurrentWidget(form->tsDEVICE);
  form->pcMain->setCurrentWidget(form->tsABOUT);
  EXPECT_EQ(form->sMemoSysInfo->toPlainText(), first);
  form->hide();
}

TEST_F(AboutPage, CopyrightAndWebAddressAreSetAndAClickedMemoTurnsWhite) {
  auto form = makeForm();
  form->show();
  form->pcMain->setCurrentWidget(form->tsABOUT);
  EXPECT_FALSE(form->slbCopyright->text().isEmpty());
  EXPECT_TRUE(form->slbURL->text().startsWith(QStringLiteral("https://")));
  EXPECT_EQ(form->slbURL->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_NE(form->sMemoSysInfo->palette().color(QPalette::Text), QColor(Qt::white));
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // Mouse events of a scroll area arrive at its viewport, so the release is sent there and not to
  // the memo itself. sendEvent() delivers it before returning, and the palette can be read
  // straight away.
  QCoreApplication::sendEvent(form->sMemoSysInfo->viewport(), &release);
  EXPECT_EQ(form->sMemoSysInfo->palette().color(QPalette::Text), QColor(Qt::white));
  EXPECT_NE(form->sMemo1->palette().color(QPalette::Text), QColor(Qt::white));
  form->hide();
}

}  // namespace
}  // namespace orva::testing
