// The window, its pages and the settings dialog in the languages with the longest captions and
// in those that need the CJK font: every caption fits its control. With ORVA_SHOTS_DIR
// set the pictures are kept there as lang-<code>-<window>.png.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "app/ini/ini_file.h"
#include "app/settings/fm_set.h"
#include "caption_fit.h"
#include "sim_meters_window.h"

namespace orva::testing {
namespace {

// Fixture on a simulated-meter window: it puts the window at a fixed size, switches the language
// through the real settings dialog and keeps pictures, so each test measures captions in the state
// a user would reach.
class LanguageScreenshots : public SimMetersWindowTest {
 protected:
  void SetUp() override {
    SimMetersWindowTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // next lines would go on to use a form_ that may not have been set up.
    if (HasFatalFailure()) return;
    // Whether a caption is clipped depends on the geometry, so the size is fixed before anything
    // is measured.
    form_->resize(1024, 742);
    showWithMeters();
  }

  // Chooses the language as the user does, through the settings dialog.
  void choose(const QString& code) {
    // Queued before the click on btnSetting, because that click does not return while the dialog
    // is open; the timer then fires inside the dialog's own event loop. Capturing code by
    // reference is sound because the timer runs before choose returns, at the latest in
    // processEvents.
    QTimer::singleShot(0, form_.get(), [&] {
      form_->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sbtn") + code)->click();
      form_->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sButton1"))->click();
      // If the confirming click left the dialog open, the click on btnSetting would never return
      // and the test would hang.
      if (form_->settingsDialog()->isVisible()) form_->settingsDialog()->close();
    });
    form_->btnSetting->click();
    QCoreApplication::processEvents();
  }

  static void keep(const QImage& shot, const QString& name) { KeepShot(shot, QStringLiteral("lang-") + name); }
};

TEST_F(LanguageScreenshots, EveryCaptionFitsItsControlInTheLongestLanguages) {
  for (const QString& code :
       {QStringLiteral("CHT"), QStringLiteral("RUS"), QStringLiteral("DEU"), QStringLiteral("JPN")}) {
    SCOPED_TRACE(code.toStdString());
    choose(code);
    // If the switch failed, the remaining checks would measure the previous language, so the test
    // stops here.
    ASSERT_EQ(form_->languageCode(), code);

    form_->pcMain->setCurrentWidget(form_->tsDEVICE);
    // The page that has just become current gets its layout and paint events handled before it is
    // grabbed and measured.
    QCoreApplication::processEvents();
    keep(form_->grab().toImage(), code + QStringLiteral("-main"));
    EXPECT_EQ(clippedCaptions(*form_->tsDEVICE), QStringList());

    const std::pair<QWidget*, const char*> pages[] = {{form_->fsVIEW, "view"},   {form_->fsLOG, "log"},
                                                      {form_->fsBIN, "bin"},     {form_->fsCHECKER, "checker"},
                                                      {form_->fsTRANSMIT, "transmit"}};
    for (const auto& [page, name] : pages) {
      SCOPED_TRACE(name);
      form_->pcMain->setCurrentWidget(page);
      QCoreApplication::processEvents();
      keep(form_->grab().toImage(), code + QLatin1Char('-') + QLatin1String(name));
      EXPECT_EQ(clippedCaptions(*page), QStringList());
    }

    // Here the dialog is opened with show() rather than through btnSetting, so the test keeps
    // control and can grab and measure it without a timer.
    TfmSet* dialog = form_->settingsDialog();
    dialog->show();
    QCoreApplication::processEvents();
    keep(dialog->grab().toImage(), code + QStringLiteral("-settings"));
    EXPECT_EQ(clippedCaptions(*dialog), QStringList());
    dialog->hide();
  }
}

// Fontconfig falls back, character by character, to the font it has for the writing system.
TEST_F(LanguageScreenshots, TheFontsHaveEveryCharacterOfTheChineseAndJapaneseTexts) {
  // The texts are read straight from the shipped file, independently of the window, so the font
  // check covers what is shipped and not what happens to be displayed.
  const IniFile shipped(shippedLanguageFile());
  const QStringList keys = {"btnConnect.Caption", "GroupBox1.Caption", "btnSetting.Caption", "GroupBox3.Caption",
                            "rbNormalMode.Hint", "M_DEV_PUT_SENSOR_ON_TZ840", "sbtnConCapture.Caption"};
  for (const auto& [code, system] : {std::pair{QStringLiteral("CHT"), QFontDatabase::TraditionalChinese},
                                     std::pair{QStringLiteral("JPN"), QFontDatabase::Japanese}}) {
    SCOPED_TRACE(code.toStdString());
    EXPECT_FALSE(QFontDatabase::families(system).isEmpty()) << "scripts/setup.sh installs a CJK font";
    const QRawFont font = QRawFont::fromFont(QApplication::font(), system);
    ASSERT_TRUE(font.isValid());
    for (const QString& key : keys) {
      // The language code is the section and the default is empty, so a key the section lacks
      // fails the assertion below instead of passing with no characters to check.
      const QString text = shipped.readString(code, key, QString());
      ASSERT_FALSE(text.isEmpty()) << key.toStdString();
      for (const QChar ch : text) {
        // ASCII characters are skipped, as only the others need the CJK font: in a text such as
        // "TZ840" followed by Chinese characters, only the Chinese ones are looked up.
        if (ch.unicode() > 0x7f) {
          EXPECT_TRUE(font.supportsCharacter(ch)) << key.toStdString() << " U+" << std::hex << int(ch.unicode());
        }
      }
    }
  }
  // What the user sees: the caption is drawn with ink, not left blank.
  choose(QStringLiteral("CHT"));
  const QImage button = form_->btnConnect->grab().toImage();
  int ink = 0;
  // One pixel near the left edge at mid height stands for the button's face. Lightness runs from 0
  // to 255 and a pixel counts as ink when it differs by more than 80: against a face of 240, a
  // pixel of 100 counts and one of 170 does not.
  const QColor background = button.pixelColor(2, button.height() / 2);
  for (int y = 0; y < button.height(); ++y)
    for (int x = 0; x < button.width(); ++x)
      if (qAbs(button.pixelColor(x, y).lightness() - background.lightness()) > 80) ++ink;
  EXPECT_GT(ink, 20);
  EXPECT_EQ(form_->btnConnect->text(), shipped.readString(QStringLiteral("CHT"), QStringLiteral("btnConnect.Caption"), {}));
}

}  // namespace
}  // namespace orva::testing
