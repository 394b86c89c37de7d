#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

#include "app/language/main_window_language.h"
#include "app/ui/captions.h"
#include "app/ui/component_list.h"
#include "app/ui/slider_switch.h"
#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

using testing::ScratchDataHome;
using testing::ScriptedPrompts;
using testing::writeFile;

// Given to applyCaptions and expected as the text of slbURL, with or without a file. The table
// repeats it as a literal, so both must change together.
const QString kWebAddress = QStringLiteral("https://www.example.com/orva");

// One component of the stand-in main window and what it must show.
struct ComponentCase {
  // Forms the key in the language file: "btnConnect" is looked up as "btnConnect.Caption" and
  // "btnConnect.Hint".
  const char* name;
  // Decides which widget makeComponent creates, and is the text expected where a component takes
  // its caption or hint from the file but no key is found.
  const char* vclClass;
  // The text before applyCaptions runs. Where both expected captions equal it although the file
  // offers "Not this", the component must keep its own text, as with setMatrix or lblStartTime.
  const char* initialCaption;
  // Without a language file, and with the file written by languageFile() below.
  const char* captionWithoutFile;
  // Either empty or the class name, except for sComboBox1, whose default hint is "TsComboBox
  // Caption".
  const char* hintWithoutFile;
  const char* captionWithFile;
  const char* hintWithFile;
};

// "" for a hint means none was set.
const ComponentCase kComponents[] = {
    {"btnConnect", "TButton", "Connect", "TButton", "TButton", "Connect", "Connect the meters"},
    {"btnTwoLines", "TButton", "x", "TButton", "TButton", "Two\\nLines", "TButton"},
    {"setMatrix", "TButton", "set Matrix", "set Matrix", "TButton", "set Matrix", "TButton"},
    {"sButtonGo", "TsButton", "Go", "TsButton", "TsButton", "Go on", "TsButton"},
    {"GroupBox1", "TGroupBox", "Device List", "TGroupBox", "", "Device List", ""},
    {"sGroupBoxA", "TsGroupBox", "A", "TsGroupBox", "", "Group A", ""},
    {"sbtnCapture", "TsSpeedButton", "Capture", "TsSpeedButton", "TsSpeedButton", "Single\nCapture",
     "Take one measurement"},
    {"ssb_pre", "TsSpeedButton", "<", "<", "", "<", ""},
    {"ssb_next", "TsSpeedButton", ">", ">", "", ">", ""},
    {"CheckBox1", "TCheckBox", "Auto Dark Calibration", "Auto Dark Calibration", "", "Auto Dark Calibration",
     ""},
    {"cbShowGrid", "TCheckBox", "Grid", "TCheckBox", "", "select all", "Show the grid"},
    {"MultiCheck", "TsCheckBox", "select all device", "select all device", "TsCheckBox", "select all device",
     "Multi-Device Mode"},
    {"lblInfo", "TLabel", "Info", "TLabel", "", "First\nSecond", ""},
    {"lblStartTime", "TLabel", "00:00", "00:00", "", "00:00", ""},
    {"slbProduct", "TsLabel", "Installed Products:", "TsLabel", "", "Installed\\nProducts:", ""},
    {"slbEmpty", "TsLabel", "", "", "", "", ""},
    {"slbCopyright", "TsLabel", "(c) ORVA", "(c) ORVA", "", "(c) ORVA", ""},
    {"slbURL", "TsLabel", "link", "https://www.example.com/orva", "", "https://www.example.com/orva", ""},
    {"srbFIT1", "TsRadioButton", "Fit", "Fit", "TsRadioButton", "Fit", "Fit the curve"},
    {"srbMode", "TsRadioButton", "Mode", "TsRadioButton", "TsRadioButton", "Mode A", "TsRadioButton"},
    {"sComboBox1", "TsComboBox", "", "", "TsComboBox Caption", "", "Matrix slot"},
    {"spLogV1", "TsPanel", "", "", "TsPanel", "", "TsPanel"},
    {"spOther", "TsPanel", "", "", "", "", ""},
    {"tvDeviceList", "TTreeView", "", "", "", "", ""},
};

// "Not this" marks keys that must have no effect; seeing it in a widget means an exception was
// lost. "\\n" puts a backslash and an n into the file: sbtnCapture and lblInfo must turn it into a
// line break, while btnTwoLines and slbProduct must show it as written. cbShowGrid has no caption
// key and is expected to take S1.Caption. DEU holds just two keys, so other lookups there have to
// fall back to ENG.
QByteArray languageFile() {
  return "[ENG]\n"
         "btnConnect.Caption=Connect\n"
         "btnConnect.Hint=Connect the meters\n"
         "btnTwoLines.Caption=Two\\nLines\n"
         "setMatrix.Caption=Not this\n"
         "sButtonGo.Caption=Go on\n"
         "GroupBox1.Caption=Device List\n"
         "sGroupBoxA.Caption=Group A\n"
         "sbtnCapture.Caption=Single\\nCapture\n"
         "sbtnCapture.Hint=Take one measurement\n"
         "ssb_pre.Caption=Previous\n"
         "ssb_pre.Hint=Previous tabs\n"
         "CheckBox1.Caption=Not this\n"
         "S1.Caption=select all\n"
         "cbShowGrid.Hint=Show the grid\n"
         "MultiCheck.Caption=Not this\n"
         "MultiCheck.Hint=Multi-Device Mode\n"
         "lblInfo.Caption=First\\nSecond\n"
         "lblStartTime.Caption=Not this\n"
         "slbProduct.Caption=Installed\\nProducts:\n"
         "slbEmpty.Caption=Not this\n"
         "slbCopyright.Caption=Not this\n"
         "slbURL.Caption=Not this\n"
         "srbFIT1.Caption=Not this\n"
         "srbFIT1.Hint=Fit the curve\n"
         "srbMode.Caption=Mode A\n"
         "sComboBox1.Hint=Matrix slot\n"
         "spOther.Hint=Not this\n"
         "tvDeviceList.Hint=Not this\n"
         "slideVoice.SliderCaptionOff=Off\n"
         "slideVoice.SliderCaptionOn=On\n"
         "slideVoice.Hint=Sound\n"
         "btnPage.Caption=Not this\n"
         "M_DEV_CONNECTED=Connected\n"
         "[DEU]\n"
         "btnConnect.Caption=Verbinden\n"
         "M_DEV_CONNECTED=Verbunden\n";
}

// Picks the Qt widget by the ending of the class name. The widget is a child of parent, which
// deletes it.
QWidget* makeComponent(const ComponentCase& row, QWidget* parent) {
  const QString caption = QString::fromUtf8(row.initialCaption);
  const QString vclClass = QLatin1String(row.vclClass);
  // "TsRadioButton" also ends in "Button", so radio buttons are held back here and reach their own
  // test further down. The casts give both branches of the conditional one common type.
  if (vclClass.endsWith(QLatin1String("Button")) && !vclClass.contains(QLatin1String("Radio")))
    return vclClass == QLatin1String("TsSpeedButton")
               ? static_cast<QWidget*>(new QToolButton(parent))
               : static_cast<QWidget*>(new QPushButton(caption, parent));
  if (vclClass.endsWith(QLatin1String("GroupBox"))) return new QGroupBox(caption, parent);
  if (vclClass.endsWith(QLatin1String("CheckBox"))) return new QCheckBox(caption, parent);
  if (vclClass.endsWith(QLatin1String("Label"))) return new QLabel(caption, parent);
  if (vclClass.endsWith(QLatin1String("RadioButton"))) return new QRadioButton(caption, parent);
  if (vclClass == QLatin1String("TsComboBox")) return new QComboBox(parent);
  if (vclClass == QLatin1String("TTreeView")) return new QTreeWidget(parent);
  // What is left in the table is TsPanel, which needs no caption of its own.
  return new QWidget(parent);
}

// A stand-in for the main window: its own components in order, a slider, and an embedded
// page whose components belong to the page's own list.
class MainWindowCaptions : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    for (const ComponentCase& row : kComponents) {
      QWidget* widget =
          components_.add(makeComponent(row, window_.get()), QLatin1String(row.name), row.vclClass);
      // QToolButton has no constructor that takes a text, so its initial caption is set here.
      if (auto* speedButton = qobject_cast<QToolButton*>(widget))
        speedButton->setText(QString::fromUtf8(row.initialCaption));
    }
    // Registered as sSliderSound, but its texts in the file stand under "slideVoice", so its keys
    // do not follow from its name. It has no table row, and the tests check it separately.
    slider_ = components_.add(new SliderSwitch(window_.get()), QStringLiteral("sSliderSound"), "TsSlider");
    // The page is a child of the window, yet its button is registered only in pageComponents_. A
    // caption pass that walked the window's children instead of the given list would change "Page"
    // to "Not this".
    page_ = new QWidget(window_.get());
    pageComponents_.add(new QPushButton(QStringLiteral("Page"), page_), QStringLiteral("btnPage"), "TButton");
  }

  // Compares each table row with one pair of columns: withFile selects the texts for
  // languageFile(), otherwise those for no file at all.
  void expectCaptions(bool withFile) {
    for (const ComponentCase& row : kComponents) {
      QObject* component = components_.find(QLatin1String(row.name));
      // Needed before the casts below, which are dereferenced. A failure leaves this helper only;
      // the calling test goes on.
      ASSERT_NE(component, nullptr) << row.name;
      EXPECT_EQ(captionOf(component),
                QString::fromUtf8(withFile ? row.captionWithFile : row.captionWithoutFile))
          << row.name;
      EXPECT_EQ(qobject_cast<QWidget*>(component)->toolTip(),
                QString::fromUtf8(withFile ? row.hintWithFile : row.hintWithoutFile))
          << row.name;
    }
    // SetUp sets no title, so this one has to come from applyCaptions. It is the same with and
    // without a file.
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("ORVA ONE"));
    EXPECT_EQ(pageComponents_.find<QPushButton>(QStringLiteral("btnPage"))->text(), QStringLiteral("Page"))
        << "the window re-captions only its own components";
  }

  ScratchDataHome home_;
  ScriptedPrompts prompts_;
  // Owns the widgets made in SetUp. Declared before the lists, it is destroyed after them, so the
  // lists go while the widgets still exist.
  std::unique_ptr<QWidget> window_;
  ComponentList components_;
  ComponentList pageComponents_;
  // Both pointers refer to children of window_ and are not to be deleted here.
  SliderSwitch* slider_ = nullptr;
  QWidget* page_ = nullptr;
};

TEST_F(MainWindowCaptions, WithoutALanguageFileEveryTextIsItsClassNameButTheFixedOnes) {
  // The folder "missing" is never created, so there is no file to load and each lookup ends in its
  // default.
  MainWindowLanguage language(prompts_, home_.filePath(QStringLiteral("missing/ORVAlang.ini")));
  language.OpenIniFiles();
  language.applyCaptions(*window_, components_, language.code(), kWebAddress);

  expectCaptions(false);
  EXPECT_EQ(slider_->offCaption(), QStringLiteral("TsSlider Off"));
  EXPECT_EQ(slider_->onCaption(), QStringLiteral("TsSlider On"));
  EXPECT_EQ(slider_->toolTip(), QStringLiteral("TsSlider"));
  EXPECT_EQ(language.GetMsg(QStringLiteral("M_DEV_CONNECTED"), language.code()),
            QStringLiteral("Put Right Message Here"));
  EXPECT_TRUE(prompts_.messages.isEmpty()) << "a missing language file is no error";
}

TEST_F(MainWindowCaptions, FollowTheLanguageFileByClassAndName) {
  const QString path = home_.filePath(QStringLiteral("ORVAlang.ini"));
  ASSERT_TRUE(writeFile(path, languageFile()));
  MainWindowLanguage language(prompts_, path);
  language.OpenIniFiles();
  language.applyCaptions(*window_, components_, language.code(), kWebAddress);

  expectCaptions(true);
  // The slider starts in its off state and shows that caption; the click switches it over, which
  // proves that both captions were set.
  EXPECT_EQ(slider_->text(), QStringLiteral("Off"));
  slider_->click();
  EXPECT_EQ(slider_->text(), QStringLiteral("On"));
  EXPECT_EQ(slider_->toolTip(), QStringLiteral("Sound"));
}

TEST_F(MainWindowCaptions, PageTabsAndTheDeviceMenuTakeTheirTextsFromTheFile) {
  auto* pages = new QTabWidget(window_.get());
  // Created without a parent: addTab below hands it to the tab widget, which then owns it.
  QWidget* sheet = components_.add(new QWidget, QStringLiteral("fsVIEW"), "TsTabSheet");
  pages->addTab(sheet, QStringLiteral("VIEW"));
  auto* menu = new QMenu(window_.get());
  // The menu entry is a QAction and not a widget, so applyCaptions must handle list entries that
  // have no tooltip or caption of the widget kind.
  QAction* gain =
      components_.add(menu->addAction(QStringLiteral("Set Gain - SPD")), QStringLiteral("S1"), "TMenuItem");
  const QString path = home_.filePath(QStringLiteral("ORVAlang.ini"));
  // S1.Caption is the check boxes' caption; the menu item has a key of its own.
  ASSERT_TRUE(
      writeFile(path,
                "[ENG]\nS1.Caption=Select All\nfsVIEW.Caption=VIEW\nPopupMenu1.S1.Caption=Set Gain - SPD\n"
                "[DEU]\nfsVIEW.Caption=ANSICHT\nPopupMenu1.S1.Caption=Verstärkung einstellen - SPD\n"));
  MainWindowLanguage language(prompts_, path);
  language.OpenIniFiles();
  // The language is passed in directly, so the test needs no settings file that selects DEU.
  language.applyCaptions(*window_, components_, QStringLiteral("DEU"), kWebAddress);
  // A tab's text is kept by the QTabWidget and not by the sheet, so it is checked there as well as
  // through captionOf().
  EXPECT_EQ(pages->tabText(0), QStringLiteral("ANSICHT"));
  EXPECT_EQ(captionOf(sheet), QStringLiteral("ANSICHT"));
  EXPECT_EQ(gain->text(), QString::fromUtf8("Verstärkung einstellen - SPD"));
}

TEST_F(MainWindowCaptions, LabelsShowTheFileTextAsWrittenNotAsMarkup) {
  const QString path = home_.filePath(QStringLiteral("ORVAlang.ini"));
  ASSERT_TRUE(writeFile(path, "[ENG]\nlblInfo.Caption=<b>bold</b>\n"));
  MainWindowLanguage language(prompts_, path);
  language.OpenIniFiles();
  language.applyCaptions(*window_, components_, language.code(), kWebAddress);
  // A QLabel detects markup by default and would show "<b>bold</b>" as bold text without the tags.
  // Plain text format keeps the characters as they stand in the file.
  EXPECT_EQ(components_.find<QLabel>(QStringLiteral("lblInfo"))->textFormat(), Qt::PlainText);
}

// The fallback works key by key: btnConnect takes its caption from DEU and its hint from ENG.
// sButtonGo.Hint is in neither section, so its class name appears.
TEST_F(MainWindowCaptions, ALaterLanguageReCaptionsAndLooksUpInItsOwnSection) {
  const QString path = home_.filePath(QStringLiteral("ORVAlang.ini"));
  ASSERT_TRUE(writeFile(path, languageFile()));
  MainWindowLanguage language(prompts_, path);
  language.OpenIniFiles();
  language.applyCaptions(*window_, components_, QStringLiteral("DEU"), kWebAddress);

  EXPECT_EQ(components_.find<QPushButton>(QStringLiteral("btnConnect"))->text(), QStringLiteral("Verbinden"));
  EXPECT_EQ(components_.find<QGroupBox>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("Device List"))
      << "a key missing from the section is read from English";
  EXPECT_EQ(components_.find<QPushButton>(QStringLiteral("btnConnect"))->toolTip(),
            QStringLiteral("Connect the meters"));
  EXPECT_EQ(components_.find<QPushButton>(QStringLiteral("sButtonGo"))->toolTip(), QStringLiteral("TsButton"))
      << "a key neither section has gives the class name";
  EXPECT_EQ(language.GetMsg(QStringLiteral("M_DEV_CONNECTED"), QStringLiteral("DEU")),
            QStringLiteral("Verbunden"));
  // Captioning the window in DEU does not tie later lookups to it, because GetMsg goes by the code
  // it is given.
  EXPECT_EQ(language.GetMsg(QStringLiteral("M_DEV_CONNECTED"), QStringLiteral("ENG")),
            QStringLiteral("Connected"));
}

TEST_F(MainWindowCaptions, ComponentsThatAreGoneAreSkipped) {
  // Deleting a child also removes it from its parent, so window_ will not delete it again. The
  // list must notice too: find() is expected to return null afterwards.
  delete components_.find(QStringLiteral("btnConnect"));
  MainWindowLanguage language(prompts_, home_.filePath(QStringLiteral("none.ini")));
  language.applyCaptions(*window_, components_, language.code(), kWebAddress);
  EXPECT_EQ(components_.find(QStringLiteral("btnConnect")), nullptr);
  // btnTwoLines comes right after the deleted button in the list, so its new text shows that the
  // pass went on beyond the gap. It is the class name because OpenIniFiles was not called and
  // nothing is loaded.
  EXPECT_EQ(components_.find<QPushButton>(QStringLiteral("btnTwoLines"))->text(), QStringLiteral("TButton"));
}

}  // namespace
}  // namespace orva
