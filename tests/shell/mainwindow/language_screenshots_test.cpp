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
#include "sim_meters_window.h"

namespace orva::testing {
namespace {

// The room a caption needs inside its control.
QSize textRoom(const QWidget& widget, const QString& text) {
  return widget.fontMetrics().size(Qt::TextShowMnemonic, text);
}

// The visible controls of top whose caption needs more room than the control has, as
// "name: caption".
QStringList clippedCaptions(const QWidget& top) {
  QStringList clipped;
  for (const QWidget* widget : top.findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(&top) || widget->width() <= 0) continue;
    QString text;
    QSize need;
    QSize have = widget->size();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) continue;
      text = label->text();
      need = textRoom(*label, text);
      have = label->contentsRect().size() - QSize(2 * label->margin(), 2 * label->margin());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      text = group->title();
      if (text.isEmpty()) continue;
      need = QSize(textRoom(*group, text).width() + 16, 0);
    } else if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QToolButton*>(widget)) {
      const auto* button = static_cast<const QAbstractButton*>(widget);
      text = button->text();
      if (text.isEmpty()) continue;
      need = textRoom(*button, text) + QSize(4, 2);
      const auto* tool = qobject_cast<const QToolButton*>(widget);
      const QSize icon = button->icon().isNull() ? QSize() : button->iconSize();
      if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
        need = QSize(qMax(need.width(), icon.width()), need.height() + icon.height());
      else if (!icon.isEmpty())
        need.rwidth() += icon.width() + 4;
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
      text = button->text();
      if (text.isEmpty()) continue;
      need = button->sizeHint();
    } else {
      continue;
    }
    if (need.width() > have.width() || need.height() > have.height())
      clipped << QStringLiteral("%1: %2 needs %3x%4, has %5x%6")
                     .arg(widget->objectName(), text)
                     .arg(need.width())
                     .arg(need.height())
                     .arg(have.width())
                     .arg(have.height());
  }
  return clipped;
}

class LanguageScreenshots : public SimMetersWindowTest {
 protected:
  void SetUp() override {
    SimMetersWindowTest::SetUp();
    if (HasFatalFailure()) return;
    form_->resize(1024, 742);
    showWithMeters();
  }

  // Chooses the language as the user does, through the settings dialog.
  void choose(const QString& code) {
    QTimer::singleShot(0, form_.get(), [&] {
      form_->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sbtn") + code)->click();
      form_->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sButton1"))->click();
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
    ASSERT_EQ(form_->languageCode(), code);

    form_->pcMain->setCurrentWidget(form_->tsDEVICE);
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
      const QString text = shipped.readString(code, key, QString());
      ASSERT_FALSE(text.isEmpty()) << key.toStdString();
      for (const QChar ch : text) {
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
  const QColor background = button.pixelColor(2, button.height() / 2);
  for (int y = 0; y < button.height(); ++y)
    for (int x = 0; x < button.width(); ++x)
      if (qAbs(button.pixelColor(x, y).lightness() - background.lightness()) > 80) ++ink;
  EXPECT_GT(ink, 20);
  EXPECT_EQ(form_->btnConnect->text(), shipped.readString(QStringLiteral("CHT"), QStringLiteral("btnConnect.Caption"), {}));
}

}  // namespace
}  // namespace orva::testing
