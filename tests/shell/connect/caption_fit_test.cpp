// Every page and dialog of the main window in each of the eight languages, at the window's normal
// size and with a meter connected: every caption of a button, label, check box or group fits its
// control in the fonts the program is set up with.
#include <map>

#include "connect_support.h"
#include "shell/dark_form.h"
#include "shell/splash.h"
#include "tests/shell/mainwindow/caption_fit.h"
#include "window_walk.h"

namespace orva::testing {
namespace {

const char* const kLanguages[] = {"ENG", "CHT", "JPN", "DEU", "ITA", "ESP", "RUS", "FRA"};

using CaptionFit = ConnectTest;

TEST_F(CaptionFit, EveryCaptionFitsItsControlInEveryLanguageAtTheNormalSize) {
  plugBrandMeters(1);
  auto form = makeListedForm();
  form->show();
  ASSERT_EQ(form->size(), QSize(1024, 742));
  select(*form, 0);
  form->btnConnect->click();
  ASSERT_EQ(form->connectedDevices().size(), 1u);

  for (const char* code : kLanguages) {
    SCOPED_TRACE(code);
    // A control outside the pages is seen on every tab; it is told once, where first seen.
    std::map<QString, QString> clipped;
    walkEveryWindow(*form, QLatin1String(code), [&](const QString& where, QWidget& window) {
      for (const QString& caption : clippedCaptions(window)) clipped.emplace(caption, where);
    });
    QStringList told;
    for (const auto& [caption, where] : clipped) told << where + QStringLiteral(": ") + caption;
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
  }
  boxes_.messages.clear();
  form->hide();
}

// The splash of a start in each language, and the dark-calibration window of a calibration the
// user starts after choosing it, with its result and Close button.
TEST_F(CaptionFit, TheSplashAndTheDarkCalibrationWindowFitTheirCaptionsInEveryLanguage) {
  for (const char* code : kLanguages) {
    SCOPED_TRACE(code);
    writeSettings(QByteArray("[GLOBAL_INFO]\nLANG=") + code + "\n");
    auto form = makeForm();
    form->show();
    EXPECT_EQ(clippedCaptions(*form->splash()), QStringList());
    form->hide();
  }

  // The calibration's 20 s wait keeps real pace, as in the dark-calibration tests.
  platform::ManualClock realPace{std::chrono::milliseconds(10)};
  setup_.clock = &realPace;
  plugBrandMeters(1);
  auto form = makeListedForm();
  form->setting().syncMode = 1;
  form->show();
  select(*form, 0);
  form->btnConnect->click();
  ASSERT_EQ(form->connectedDevices().size(), 1u);
  TfmDark* dark = form->darkForm();
  for (const char* code : kLanguages) {
    SCOPED_TRACE(code);
    if (dark->isVisible()) QTest::mouseClick(dark->sbtnCommit, Qt::LeftButton);
    chooseLanguage(*form, QLatin1String(code), [](const QString&, QWidget&) {});
    QTest::mouseClick(form->btnDark, Qt::LeftButton);
    settle();
    ASSERT_TRUE(dark->sbtnCommit->isVisible());
    EXPECT_EQ(clippedCaptions(*dark), QStringList());
  }
  boxes_.messages.clear();
  form->hide();
}

}  // namespace
}  // namespace orva::testing
