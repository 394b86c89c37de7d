#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <memory>

#include "app/language/main_window_language.h"
#include "app/settings/fm_set.h"
#include "app/ui/component_list.h"
#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

using testing::ScratchDataHome;
using testing::ScriptedPrompts;
using testing::writeFile;

// Both sections hold the same keys with different texts, so a caption left in the old language
// shows up. The dialog takes its title from btnSetting.Caption.
const QByteArray kTwoLanguages =
    "[ENG]\n"
    "btnSetting.Caption=Settings\n"
    "GroupBox1.Caption=Device List\n"
    "GroupBox3.Caption=Language\n"
    "[DEU]\n"
    "btnSetting.Caption=Einstellungen\n"
    "GroupBox1.Caption=Geräteliste\n"
    "GroupBox3.Caption=Sprache\n";

// The main window's side of the settings dialog, as its Setting button runs it: the dialog,
// then the record's language applied to the window and saved.
struct StandInWindow {
  explicit StandInWindow(UserPrompts& prompts, const QString& languagePath)
      : language(prompts, languagePath) {
    // Opened first, because the captions and the starting code below depend on it.
    language.OpenIniFiles();
    components.add(new QPushButton(&widget), QStringLiteral("btnSetting"), "TButton");
    components.add(new QGroupBox(&widget), QStringLiteral("GroupBox1"), "TGroupBox");
    language.applyCaptions(widget, components, language.code(), QString());
    setting.languageCode = language.code();
  }
  void afterSettingsDialog() {
    // Set first, because the two calls after it read the code back through language.code().
    language.setCode(setting.languageCode);
    language.applyCaptions(widget, components, language.code(), QString());
    language.SaveLanguage(language.code());
  }
  QString caption(const char* name) const { return components.find<QGroupBox>(QLatin1String(name))->title(); }

  QWidget widget;
  ComponentList components;
  MainWindowLanguage language;
  TSettingInfo setting;
};

TEST(LanguageSwitch, ReCaptionsWhatIsOpenAtOnceAndIsKeptForTheNextStart) {
  ScratchDataHome home;
  ScriptedPrompts prompts;
  const QString languagePath = home.filePath(QStringLiteral("ORVAlang.ini"));
  ASSERT_TRUE(writeFile(languagePath, kTwoLanguages));

  StandInWindow window(prompts, languagePath);
  ASSERT_EQ(window.caption("GroupBox1"), QStringLiteral("Device List"));
  {
    TfmSet dialog(&window.widget, window.language.languageFile(), window.setting, prompts);
    ASSERT_EQ(dialog.windowTitle(), QStringLiteral("Settings"));
    dialog.findChild<QPushButton*>(QStringLiteral("sbtnDEU"))->click();

    EXPECT_EQ(window.setting.languageCode, QStringLiteral("DEU"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox3"))->title(), QStringLiteral("Sprache"));
    EXPECT_TRUE(dialog.findChild<QPushButton*>(QStringLiteral("sbtnDEU"))->isChecked());
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("sbtnENG"))->isChecked());
    // Closed without OK: the click alone has already put the language into the record.
    dialog.close();
  }
  window.afterSettingsDialog();
  EXPECT_EQ(window.caption("GroupBox1"), QString::fromUtf8("Geräteliste"));

  // Shares just the prompts and the folder with the first window, so DEU has to come from what was
  // saved.
  StandInWindow nextStart(prompts, languagePath);
  EXPECT_EQ(nextStart.language.code(), QStringLiteral("DEU"));
  EXPECT_EQ(nextStart.caption("GroupBox1"), QString::fromUtf8("Geräteliste"));
  const TfmSet dialog(&nextStart.widget, nextStart.language.languageFile(), nextStart.setting, prompts);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Einstellungen"));
  EXPECT_TRUE(prompts.messages.isEmpty());
}

}  // namespace
}  // namespace orva
