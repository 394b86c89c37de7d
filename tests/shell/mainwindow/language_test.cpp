/*
 * Checks which text the window, its embedded pages, the settings dialog and Qt's own dialogs show
 * for a given language file and a given LANG setting. A test first writes the language file and
 * the settings it needs, then creates the window, since the window takes its language at creation.
 * Later switches go either through ApplyLanguage or through the settings dialog, which is driven
 * by a zero timer queued before the click that opens it. Tests of persistence then create a second
 * window and check that it starts in the stored language.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <set>
#include <vector>

#include "app/ini/ini_file.h"
#include "app/language/language_files.h"
#include "app/language/sp_lang.h"
#include "app/settings/fm_set.h"
#include "app/ui/captions.h"
#include "app/ui/slider_switch.h"
#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "logging/frame_log.h"
#include "reports/log_report_form.h"
#include "test_support.h"
#include "view/transm/fr_transm.h"
#include "view/tm30/frm_tm30.h"
#include "view/page/frm_view.h"

namespace orva::testing {
namespace {

// What a component shows when the language file has no text for it.
const std::set<QString> kClassDefaults = {
    "TGroupBox",     "TsGroupBox",    "TsComboBox Caption",
    "TsSpeedButton", "TsCheckBox",    "TCheckBox",
    "TsButton",      "TButton",       "TLabel",
    "TsLabel",       "TsRadioButton", "TRadioButton",
    "TsTrackBar",    "TsTimePicker",  "TsPanel",
    "TsMemo",        "TsSlider Off",  "TsSlider On",
    "TsSlider",
};

// Adds to the main window fixture the two ways of installing the shipped language file, whole or
// cut down to English, and one list of components that spans the window and its pages. A test that
// calls neither installer nor writeLanguageFile runs without a language file.
class Language : public MainWindowTest {
 protected:
  void useShippedLanguageFile() const { writeLanguageFile(readFile(shippedLanguageFile())); }
  // The shipped file without its translations.
  void useShippedEnglishOnly() const {
    // Copies lines while the last header seen is [ENG], or while no header has been seen yet. With
    // [ENG], a=1, [DEU], a=2 the first two lines are kept; the [DEU] header changes the section
    // before the test on the line, so it is dropped together with its entries.
    QByteArray english;
    QByteArray section;
    for (const QByteArray& line : readFile(shippedLanguageFile()).split('\n')) {
      const QByteArray trimmed = line.trimmed();
      if (trimmed.startsWith('[') && trimmed.endsWith(']')) section = trimmed.toUpper();
      if (section.isEmpty() || section == "[ENG]") english += line + '\n';
    }
    writeLanguageFile(english);
  }

  // The components of the window and of every page it embeds, each from its own list.
  static std::vector<QObject*> everyComponent(const TForm1& form) {
    // The window's list names the pages it owns but not what is inside them, so each page's own
    // list is appended. The transmittance page is not in the window's list at all, and the
    // settings dialog is not covered here; a test that needs its components adds them itself.
    std::vector<QObject*> all = form.components().components();
    for (const ComponentList* page :
         {&form.frmView()->components(), &form.frameLog()->components(), &form.frameBin()->components(),
          &form.frameChecker()->components(), &form.frTransm()->components(), &form.frmTM30()->components(),
          &form.logReportForm()->components()}) {
      const std::vector<QObject*> own = page->components();
      all.insert(all.end(), own.begin(), own.end());
    }
    return all;
  }
};

TEST_F(Language, ShippedEnglishGivesEveryComponentOfTheWindowAndItsPagesItsTexts) {
  useShippedLanguageFile();
  auto form = makeForm();
  for (QObject* component : everyComponent(*form)) {
    SCOPED_TRACE(component->objectName().toStdString());
    // A class name as caption means that no text was found for the component, so the check finds a
    // missing key without the test having to know the key.
    EXPECT_EQ(kClassDefaults.count(captionOf(component)), 0u) << captionOf(component).toStdString();
    // The list may also hold objects that are not widgets; the cast gives null for those, and they
    // have no tooltip to check.
    if (const auto* widget = qobject_cast<QWidget*>(component)) {
      EXPECT_EQ(kClassDefaults.count(widget->toolTip()), 0u) << widget->toolTip().toStdString();
    }
  }
  EXPECT_EQ(form->btnConnect->text(), QStringLiteral("Connect"));
  EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("Device List"));
  // The line break is part of the expectation: the file writes it as backslash and n, and the
  // component must show a real break.
  EXPECT_EQ(form->frmView()->sbtnConCapture->text(), QStringLiteral("Continuous\nCapture"));
  EXPECT_EQ(form->settingsDialog()->windowTitle(), QStringLiteral("Settings"));
  EXPECT_TRUE(prompts_.messages.isEmpty());
}

TEST_F(Language, ATranslationTheFileLacksShowsEnglishNotClassNamesAndStaysChosen) {
  // The file then has no [DEU] section while the settings ask for DEU, so each text below has to
  // come from the English one.
  useShippedEnglishOnly();
  writeSettings("[GLOBAL_INFO]\nLANG=DEU\n");
  auto form = makeForm();
  // The fallback concerns the texts only. If the code itself fell back to ENG, the user's choice
  // would be lost as soon as a translation was missing.
  ASSERT_EQ(form->languageCode(), QStringLiteral("DEU"));
  for (QObject* component : everyComponent(*form)) {
    SCOPED_TRACE(component->objectName().toStdString());
    EXPECT_EQ(kClassDefaults.count(captionOf(component)), 0u) << captionOf(component).toStdString();
  }
  EXPECT_EQ(form->btnConnect->text(), QStringLiteral("Connect"));
  EXPECT_EQ(form->settingsDialog()->windowTitle(), QStringLiteral("Settings"));
  // Messages are looked up by GetMsg with an explicit language code, a separate way from the
  // captions, so the fallback is checked for it too.
  EXPECT_EQ(form->GetMsg(QStringLiteral("M_DEV_CONNECTED"), form->languageCode()), QStringLiteral("connected"));

  // Choosing yet another language through the window's own Setting button.
  form->show();
  // The click on btnSetting below blocks until the dialog closes, so the clicks inside the dialog
  // must be queued first. The form as context object ties the timer to the window's lifetime.
  QTimer::singleShot(0, form.get(), [&] {
    form->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sbtnFRA"))->click();
    form->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sButton1"))->click();
    if (form->settingsDialog()->isVisible()) form->settingsDialog()->close();
  });
  form->btnSetting->click();
  EXPECT_EQ(form->languageCode(), QStringLiteral("FRA"));
  // FRA has no section either, yet it is stored: what is kept is the choice, whether or not the
  // file can serve it.
  EXPECT_EQ(storedSetting("GLOBAL_INFO", "LANG"), QStringLiteral("FRA"));
  EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("Device List"));
  EXPECT_EQ(form->btnSetting->text(), QStringLiteral("Settings"));
  EXPECT_EQ(form->frmView()->sbtnConCapture->text(), QStringLiteral("Continuous\nCapture"));
  EXPECT_TRUE(prompts_.messages.isEmpty());
  form->hide();
}

TEST_F(Language, ShippedEnglishHasEveryMessageOfTheWindowAndTheDeviceTree) {
  useShippedLanguageFile();
  auto form = makeForm();
  for (const char* key : {"M_CAN_OPEN_INI_FILE", "M_LOG_STOP_LOG_FISRT", "M_VIEW_SWITCH_TO_OTHER_MODE",
                          "M_LOG_SWITCH_TO_OTHER_MODE", "M_DEV_NO_DEVICE_CONNECT_NOW",
                          "M_DEV_PUT_SENSOR_ON_TZ840", "M_DEV_CONNECT_FIRST", "M_DEV_CONNECTED",
                          "M_SERIAL_NUMBER", "M_MODEL", "M_START_WAVELENGTH", "M_END_WAVELENGTH"}) {
    SCOPED_TRACE(key);
    const QString text = form->GetMsg(QLatin1String(key), QStringLiteral("ENG"));
    // This is the text GetMsg returns when it finds no message, as the test without a language
    // file shows; comparing against it reveals a missing key.
    EXPECT_NE(text, QStringLiteral("Put Right Message Here"));
    // The service's GetMsg takes no language code and uses its current one. It agrees with the ENG
    // text here because a window without a stored LANG starts in ENG.
    EXPECT_EQ(form->languageService()->GetMsg(QLatin1String(key)), text);
  }
}

TEST_F(Language, WithoutALanguageFileTheWindowShowsClassNamesButItsFixedTexts) {
  // No language file has been written at this point, so components with a key fall back to the
  // class names in kClassDefaults, and the others must keep the texts set in code.
  auto form = makeForm();
  EXPECT_EQ(form->btnConnect->text(), QStringLiteral("TButton"));
  EXPECT_EQ(form->btnConnect->toolTip(), QStringLiteral("TButton"));
  EXPECT_EQ(form->btnSetting->text(), QStringLiteral("TButton"));
  EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("TGroupBox"));
  EXPECT_EQ(form->MultiCheck->text(), QStringLiteral("TCheckBox"));
  EXPECT_EQ(form->slbProduct->text(), QStringLiteral("TsLabel"));
  EXPECT_EQ(form->sMemoSysInfo->toolTip(), QStringLiteral("TsMemo"));
  EXPECT_EQ(form->sComboBox1->toolTip(), QStringLiteral("TsComboBox Caption"));
  EXPECT_EQ(form->CheckBox1->text(), QStringLiteral("Auto Dark Calibration"));
  EXPECT_EQ(form->setMatrix->text(), QStringLiteral("set Matrix"));
  EXPECT_TRUE(form->slbURL->text().startsWith(QStringLiteral("https://")));
  EXPECT_FALSE(form->slbCopyright->text().startsWith(QLatin1Char('T')));
  EXPECT_TRUE(form->ssb_pre->text().isEmpty());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("ORVA ONE"));
  EXPECT_EQ(form->frmView()->sbtnConCapture->text(), QStringLiteral("TsSpeedButton"));
  EXPECT_EQ(form->GetMsg(QStringLiteral("M_DEV_CONNECTED"), form->languageCode()),
            QStringLiteral("Put Right Message Here"));
  EXPECT_TRUE(prompts_.messages.isEmpty()) << "a missing language file is no error";
}

TEST_F(Language, EveryPageHoldsTheWindowsLanguageServiceAndFollowsTheLanguage) {
  // The same key has a different text in each section, so the caption alone tells which language
  // the page has loaded.
  writeLanguageFile("[ENG]\nsbtnConCapture.Caption=Run\n[DEU]\nsbtnConCapture.Caption=Lauf\n");
  auto form = makeForm();
  // The pages must hold this very object and not one of their own: the pointer comparisons below
  // prove that a change of its language reaches the window and the pages together.
  TSpLang* service = form->languageService();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(form->frmView()->languageService(), service);
  EXPECT_EQ(form->frameLog()->languageService(), service);
  EXPECT_EQ(form->frameBin()->languageService(), service);
  EXPECT_EQ(form->frameChecker()->languageService(), service);
  EXPECT_EQ(form->frTransm()->languageService(), service);
  EXPECT_EQ(form->frmTM30()->languageService(), service);
  EXPECT_EQ(form->logReportForm()->languageService(), service);
  EXPECT_EQ(form->frmView()->sbtnConCapture->text(), QStringLiteral("Run"));

  // Switches without the settings dialog, so the test covers how the window passes the language on
  // to the service and each page, apart from the dialog's handling.
  form->ApplyLanguage(QStringLiteral("DEU"));
  EXPECT_EQ(service->languageCode(), QStringLiteral("DEU"));
  EXPECT_EQ(form->frmView()->sbtnConCapture->text(), QStringLiteral("Lauf"));
  EXPECT_EQ(form->frmView()->languageCode(), QStringLiteral("DEU"));
  EXPECT_EQ(form->frameLog()->languageCode(), QStringLiteral("DEU"));
  EXPECT_EQ(form->frameBin()->languageCode(), QStringLiteral("DEU"));
  EXPECT_EQ(form->frameChecker()->languageCode(), QStringLiteral("DEU"));
  EXPECT_EQ(form->frTransm()->languageCode(), QStringLiteral("DEU"));
  EXPECT_EQ(form->frmTM30()->languageCode(), QStringLiteral("DEU"));
  EXPECT_EQ(form->logReportForm()->languageCode(), QStringLiteral("DEU"));
}

// The doubled backslash puts a backslash and an n into the file, not a line break, which would end
// the entry early. The window turns them into a break, so "Dauer\\nmessung" here is expected as
// two lines on the button.
const QByteArray kTwoLanguages =
    "[ENG]\n"
    "btnConnect.Caption=Connect\n"
    "btnSetting.Caption=Settings\n"
    "GroupBox1.Caption=Device List\n"
    "GroupBox3.Caption=Language\n"
    "sbtnConCapture.Caption=Continuous\\nCapture\n"
    "[DEU]\n"
    "btnConnect.Caption=Verbinden\n"
    "btnSetting.Caption=Einstellungen\n"
    "GroupBox1.Caption=Geräteliste\n"
    "GroupBox3.Caption=Sprache\n"
    "sbtnConCapture.Caption=Dauer\\nmessung\n";

// What the test does inside the settings dialog while the Setting button holds it open.
struct DialogSession {
  // The order matters: both captions are recorded after the language click but before sButton1 is
  // pressed, which shows that the dialog re-captions itself at once and not only on confirmation.
  // The slider click turns the first sound from its default 1 to 0, and the count goes from 1 to
  // 3, so both differ from the defaults when they are checked later.
  void operator()(TfmSet& dialog) {
    dialog.findChild<QPushButton*>(QStringLiteral("sbtnDEU"))->click();
    titleAfterLanguageClick = dialog.windowTitle();
    languageGroupAfterClick = dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox3"))->title();
    dialog.findChild<SliderSwitch*>(QStringLiteral("sSlider0"))->click();
    dialog.findChild<QLineEdit*>(QStringLiteral("edtAvgTimes"))->setText(QStringLiteral("3"));
    dialog.findChild<QPushButton*>(QStringLiteral("sButton1"))->click();
    // Whatever happened above, the dialog must not stay open and hold the test.
    if (dialog.isVisible()) dialog.close();
  }
  // The captions are copied out because the dialog is already closed when the test gets control
  // back and compares them.
  QString titleAfterLanguageClick;
  QString languageGroupAfterClick;
};

TEST_F(Language, SwitchingInTheSettingsDialogReCaptionsWhatIsOpenAtOnceAndIsKeptForTheNextStart) {
  writeLanguageFile(kTwoLanguages);
  {
    // The inner scope destroys this window before the second one is created, so the second can
    // only know the language from what was stored.
    auto form = makeForm();
    form->show();
    // The VIEW page is brought to the front so that the switch is tested on a page that is open
    // and visible.
    form->pcMain->setCurrentWidget(form->fsVIEW);
    ASSERT_EQ(form->GroupBox1->title(), QStringLiteral("Device List"));
    ASSERT_EQ(form->settingsDialog()->windowTitle(), QStringLiteral("Settings"));

    DialogSession session;
    bool dialogWasModal = false;
    QTimer::singleShot(0, form.get(), [&] {
      // Read inside the timer because the dialog is the active modal widget only while it is open;
      // after the click on btnSetting returns it would be too late.
      dialogWasModal = QApplication::activeModalWidget() == form->settingsDialog();
      session(*form->settingsDialog());
    });
    form->btnSetting->click();

    EXPECT_TRUE(dialogWasModal);
    EXPECT_EQ(session.titleAfterLanguageClick, QStringLiteral("Einstellungen"));
    EXPECT_EQ(session.languageGroupAfterClick, QStringLiteral("Sprache"));
    EXPECT_FALSE(form->settingsDialog()->isVisible());
    // The window, the open page and the language service follow at once.
    EXPECT_EQ(form->languageCode(), QStringLiteral("DEU"));
    EXPECT_EQ(form->btnConnect->text(), QStringLiteral("Verbinden"));
    // The title holds a non-ASCII letter, which the language file carries as UTF-8 bytes, so this
    // also checks that the file is decoded as UTF-8.
    EXPECT_EQ(form->GroupBox1->title(), QString::fromUtf8("Geräteliste"));
    EXPECT_EQ(form->frmView()->sbtnConCapture->text(), QStringLiteral("Dauer\nmessung"));
    EXPECT_EQ(form->languageService()->languageCode(), QStringLiteral("DEU"));
    // The code is stored at once, not only at close.
    EXPECT_EQ(storedSetting("GLOBAL_INFO", "LANG"), QStringLiteral("DEU"));
    // The sounds and the averaging count reach the values the pages share.
    EXPECT_EQ(form->passSound(), 0);
    // Only sSlider0 was clicked, so the second sound must keep its default; a mix-up of the two
    // sliders would show here.
    EXPECT_EQ(form->failSound(), 1);
    EXPECT_EQ(form->averagingCount(), 3);
    EXPECT_TRUE(prompts_.messages.isEmpty());
    form->hide();
  }
  auto next = makeForm();
  EXPECT_EQ(next->languageCode(), QStringLiteral("DEU"));
  EXPECT_EQ(next->btnConnect->text(), QStringLiteral("Verbinden"));
  EXPECT_EQ(next->frmView()->sbtnConCapture->text(), QStringLiteral("Dauer\nmessung"));
  EXPECT_EQ(next->setting().languageCode, QStringLiteral("DEU"));
  EXPECT_EQ(next->settingsDialog()->windowTitle(), QStringLiteral("Einstellungen"));
  // The measurement settings start from their defaults until the dialog is confirmed again.
  EXPECT_EQ(next->averagingCount(), 1);
  EXPECT_EQ(next->setting().averagingCount, 1);
}

// Qt's own file dialogs and the buttons of its boxes speak the language the user chooses in the
// settings, and turn back with it; a start in a language has them in it from the first box.
TEST_F(Language, QtsOwnDialogsFollowTheLanguageChosenInTheSettings) {
  useShippedLanguageFile();
  auto form = makeForm();
  form->show();
  // Same route as the user's: the dialog's clicks are queued first, then btnSetting opens the
  // dialog and returns once it has closed. Code can be captured by reference because it outlives
  // that call.
  const auto choose = [&](const QString& code) {
    QTimer::singleShot(0, form.get(), [&] {
      form->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sbtn") + code)->click();
      form->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sButton1"))->click();
      if (form->settingsDialog()->isVisible()) form->settingsDialog()->close();
    });
    form->btnSetting->click();
    // A fatal assertion inside a lambda leaves only the lambda: the test is marked as failed, but
    // the lines after the call to choose still run.
    ASSERT_EQ(form->languageCode(), code);
  };
  // The box is built and read but never shown. A new one is made on each call because the button
  // gets its text when it is created, in the language in force at that moment.
  const auto confirmationCancel = [](QWidget* over) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("ORVA ONE"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel, over);
    return box.button(QMessageBox::Cancel)->text();
  };
  struct FileDialogTexts {
    QString lookIn, fileName, fileType, cancel;
  };
  const auto fileDialogTexts = [&] {
    QFileDialog dialog(form.get());
    // Only Qt's own dialog has the child labels looked up below; a native one is drawn by the
    // platform and would give findChild nothing to return.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto label = [&](const char* name) { return dialog.findChild<QLabel*>(QLatin1String(name))->text(); };
    return FileDialogTexts{label("lookInLabel"), label("fileNameLabel"), label("fileTypeLabel"),
                           dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text()};
  };

  choose(QStringLiteral("DEU"));
  EXPECT_EQ(confirmationCancel(form.get()), QStringLiteral("Abbrechen"));
  FileDialogTexts german = fileDialogTexts();
  EXPECT_EQ(german.lookIn, QStringLiteral("Suchen in:"));
  EXPECT_EQ(german.fileName, QStringLiteral("Datei&name:"));
  EXPECT_EQ(german.fileType, QStringLiteral("Dateien des Typs:"));
  EXPECT_EQ(german.cancel, QStringLiteral("Abbrechen"));

  choose(QStringLiteral("FRA"));
  EXPECT_EQ(confirmationCancel(form.get()), QStringLiteral("Annuler"));

  // Going back to English checks that the previous language's Qt texts are taken away again, not
  // merely covered by the next translation.
  choose(QStringLiteral("ENG"));
  EXPECT_EQ(confirmationCancel(form.get()), QStringLiteral("Cancel"));
  EXPECT_EQ(fileDialogTexts().fileName, QStringLiteral("File &name:"));
  form->hide();
  // The first window is destroyed before the settings file is written, so the file read by the
  // next window is exactly the one written here.
  form.reset();

  // The language saved by the last choice is in use from the next start on.
  writeSettings("[GLOBAL_INFO]\nLANG=CHT\n");
  auto next = makeForm();
  EXPECT_EQ(confirmationCancel(next.get()), QStringLiteral("取消"));
}

// What a component shows under a key: the text as the file has it, or with its backslash-n
// made a line break.
bool showsText(const QString& shown, const QString& text) {
  // The text "Dauer\\nmessung" as read from the file matches both a component that shows it
  // unchanged and one that shows two lines, since not every component converts the break.
  return shown == text || shown == QString(text).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

TEST_F(Language, EachShippedLanguageReCaptionsEveryOpenWindowAtOnceAndIsKeptForTheNextStart) {
  // A probe section whose every text is its key finds which component shows which key.
  QByteArray file = readFile(shippedLanguageFile()) + "\n[PRB]\n";
  bool english = false;
  // Turns each English entry into one for the probe section, with @ and the key as its text:
  // btnConnect.Caption=Connect becomes btnConnect.Caption=@btnConnect.Caption. Any header switches
  // copying on or off; blank lines, lines without a key before the equals sign and comments
  // starting with a semicolon are passed over.
  for (const QByteArray& line : readFile(shippedLanguageFile()).split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[')) english = trimmed == "[ENG]";
    const qsizetype equals = trimmed.indexOf('=');
    if (english && equals > 0 && !trimmed.startsWith(';')) file += trimmed.left(equals) + "=@" + trimmed.left(equals) + "\n";
  }
  writeLanguageFile(file);
  // Read from the shipped file and not from the one just written, so the expected texts are
  // independent of the probe section.
  const IniFile shipped(shippedLanguageFile());
  auto form = makeForm();
  form->show();
  form->pcMain->setCurrentWidget(form->fsVIEW);
  form->ApplyLanguage(QStringLiteral("PRB"));
  // The settings dialog is given the probe language by its own call, and its components are added
  // below, because everyComponent does not include them.
  form->settingsDialog()->LoadLanguage(QStringLiteral("PRB"));
  std::vector<QObject*> components = everyComponent(*form);
  const std::vector<QObject*> dialogOwn = form->settingsDialog()->components().components();
  components.insert(components.end(), dialogOwn.begin(), dialogOwn.end());
  // One place where a key is shown: the component, the key without its @, and whether it appears
  // as the tooltip or as the caption. A component with both is recorded twice.
  struct Shown {
    QObject* component;
    QString key;
    bool hint;
  };
  std::vector<Shown> followers;
  for (QObject* component : components) {
    // The @ tells a probe text from a fixed text or a class name, so components that do not follow
    // the language file drop out by themselves.
    if (captionOf(component).startsWith(QLatin1Char('@'))) followers.push_back({component, captionOf(component).mid(1), false});
    const auto* widget = qobject_cast<QWidget*>(component);
    if (widget && widget->toolTip().startsWith(QLatin1Char('@'))) followers.push_back({component, widget->toolTip().mid(1), true});
  }
  // If the probe section were not loaded, the list would be empty and the loops below would pass
  // without checking anything.
  ASSERT_GT(followers.size(), 150u);

  // FRA comes last on purpose: the window created after the loop is expected to start in it.
  for (const char* code : {"CHT", "JPN", "DEU", "ITA", "ESP", "RUS", "FRA"}) {
    SCOPED_TRACE(code);
    QTimer::singleShot(0, form.get(), [&] {
      form->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sbtn") + code)->click();
      form->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sButton1"))->click();
      if (form->settingsDialog()->isVisible()) form->settingsDialog()->close();
    });
    form->btnSetting->click();
    // Stops at the first language that was not taken on, since each follower would otherwise fail
    // with the text of the previous one.
    ASSERT_EQ(form->languageCode(), QLatin1String(code));
    for (const Shown& follower : followers) {
      const QString shown = follower.hint ? qobject_cast<QWidget*>(follower.component)->toolTip() : captionOf(follower.component);
      // The default cannot be mistaken for a real caption, so a key for which no text is found
      // shows up as a mismatch with a readable name.
      const QString text = languageText(shipped, QLatin1String(code), follower.key, QStringLiteral("<missing>"));
      EXPECT_TRUE(showsText(shown, text)) << follower.key.toStdString() << " shows " << shown.toStdString();
    }
    EXPECT_EQ(storedSetting("GLOBAL_INFO", "LANG"), QLatin1String(code));
  }
  EXPECT_TRUE(prompts_.messages.isEmpty());
  form->hide();
  form.reset();

  auto next = makeForm();
  EXPECT_EQ(next->languageCode(), QStringLiteral("FRA"));
  EXPECT_EQ(next->btnConnect->text(), shipped.readString("FRA", "btnConnect.Caption", {}));
  EXPECT_EQ(next->frmView()->sbtnConCapture->text(), QStringLiteral("Mesure\ncontinue"));
  EXPECT_EQ(next->settingsDialog()->windowTitle(), shipped.readString("FRA", "btnSetting.Caption", {}));
}

}  // namespace
}  // namespace orva::testing
