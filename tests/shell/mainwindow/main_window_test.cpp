/*
 * Checks how the main window is put together: its tabs, the names and framework classes of its
 * components, where the embedded pages sit, and the state it starts in. The tests create the
 * window through the fixture and then read its public members. What should influence the start,
 * such as the bridge notice, the language file or the settings path, is set up before makeForm is
 * called. Tests that ask about visibility or size show the window first and hide it again at the
 * end.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <set>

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

using MainWindow = MainWindowTest;

TEST_F(MainWindow, TabsAreTheSevenPagesInOrderWithoutTheTm30Tab) {
  auto form = makeForm();
  QStringList names;
  QStringList captions;
  for (int i = 0; i < form->pcMain->count(); ++i) {
    names << form->pcMain->widget(i)->objectName();
    captions << form->pcMain->tabText(i);
  }
  EXPECT_EQ(names,
            (QStringList{"tsDEVICE", "fsVIEW", "fsLOG", "fsBIN", "fsCHECKER", "fsTRANSMIT", "tsABOUT"}));
  EXPECT_EQ(captions, (QStringList{"DEVICE", "VIEW", "LOG", "BIN", "CHECKER", "TRANSMIT", "ABOUT"}));
  EXPECT_EQ(form->pcMain->currentWidget(), form->tsDEVICE);
  // The search goes through all descendants, so it proves that the objects do not exist anywhere
  // in the window, not only that the tab is missing from the bar.
  EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("fsTM30")), nullptr);
  EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("plTM30")), nullptr);
}

TEST_F(MainWindow, ComponentsCarryTheirNamesAndFrameworkClasses) {
  auto form = makeForm();
  // Pairs an object name with the framework class recorded for it. The language tests see such
  // class names as the fallback captions, so a wrong class would also change what is shown without
  // a language file.
  struct Case {
    const char* name;
    const char* vclClass;
  };
  const Case cases[] = {
      {"pcMain", "TsPageControl"},  {"tsDEVICE", "TsTabSheet"},    {"tpDevice", "TsPanel"},
      {"ImgProduct", "TImage"},     {"GroupBox1", "TGroupBox"},    {"tvDeviceList", "TTreeView"},
      {"btnConnect", "TButton"},    {"btnDisconnect", "TButton"},  {"btnDark", "TButton"},
      {"MultiCheck", "TCheckBox"},  {"CheckBox1", "TCheckBox"},    {"btnSetting", "TButton"},
      {"GroupBox2", "TGroupBox"},   {"sComboBox1", "TsComboBox"},  {"setMatrix", "TButton"},
      {"fsVIEW", "TsTabSheet"},     {"Panel1", "TPanel"},          {"fsLOG", "TsTabSheet"},
      {"Panel_log", "TPanel"},      {"fsBIN", "TsTabSheet"},       {"tpBin", "TsPanel"},
      {"sPanel5", "TsPanel"},       {"fsCHECKER", "TsTabSheet"},   {"Panel_chk", "TPanel"},
      {"fsTRANSMIT", "TsTabSheet"}, {"Panel_transm", "TPanel"},    {"tsABOUT", "TsTabSheet"},
      {"tpAbout", "TsPanel"},       {"Image2", "TImage"},          {"slbProduct", "TsLabel"},
      {"sMemo1", "TsMemo"},         {"slbSysinfo", "TsLabel"},     {"sMemoSysInfo", "TsMemo"},
      {"slbCopyright", "TsLabel"},  {"slbURL", "TsWebLabel"},      {"sPanel1", "TsPanel"},
      {"ssb_pre", "TsSpeedButton"}, {"ssb_next", "TsSpeedButton"}, {"PopupMenu1", "TPopupMenu"},
  };
  // Names are collected once from the component list, because being a child widget and being
  // listed as a component are separate things; each case below has to satisfy both.
  std::set<QString> listed;
  for (const QObject* component : form->components().components()) listed.insert(component->objectName());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* widget = form->findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(vclClassOf(widget), QString::fromLatin1(c.vclClass));
    EXPECT_EQ(listed.count(QString::fromLatin1(c.name)), 1u);
  }
  // These two are looked up as plain QObject, so the check does not require them to be widgets,
  // and only their existence is tested.
  for (const char* name : {"S1", "TimerDevRefresh"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(form->findChild<QObject*>(QString::fromLatin1(name)), nullptr);
  }
}

TEST_F(MainWindow, ComponentOrderIsTheFormsOwnAndStopsAtEmbeddedPages) {
  auto form = makeForm();
  const std::vector<QObject*> components = form->components().components();
  ASSERT_FALSE(components.empty());
  EXPECT_EQ(components.front()->objectName(), QStringLiteral("pcMain"));
  // A set drops repeated pointers, so a difference in size means that a component appears twice,
  // which would have it processed twice by code that walks the list.
  std::set<const QObject*> unique(components.begin(), components.end());
  EXPECT_EQ(unique.size(), components.size()) << "a component is listed twice";
  // The pages the window owns are its components; their own components are not.
  const auto position = [&](const QObject* component) {
    return std::find(components.begin(), components.end(), component) - components.begin();
  };
  EXPECT_LT(position(form->tvDeviceList), position(form->btnConnect));
  EXPECT_LT(position(form->logReportForm()), position(form->frameBin()));
  EXPECT_LT(position(form->frameBin()), position(form->frmView()));
  EXPECT_LT(position(form->frmView()), position(form->frameLog()));
  EXPECT_LT(position(form->frameLog()), position(form->frameChecker()));
  EXPECT_LT(position(form->frameChecker()), position(form->frmTM30()));
  EXPECT_EQ(position(form->frTransm()), static_cast<long>(components.size()))
      << "the transmittance page has no owner";
  // The button belongs to the VIEW page's own list, so the window's list must not contain it; the
  // next line looks at that separate list.
  EXPECT_EQ(position(form->frmView()->sbtnConCapture), static_cast<long>(components.size()));
  EXPECT_EQ(form->frmView()->components().components().front(), form->frmView()->sbtnLoadData);
}

TEST_F(MainWindow, PagesFillTheirHostPanelsAndTheTm30PageHasNoParent) {
  auto form = makeForm();
  EXPECT_EQ(form->frameBin()->parentWidget(), form->sPanel5);
  EXPECT_EQ(form->frmView()->parentWidget(), form->Panel1);
  EXPECT_EQ(form->frameLog()->parentWidget(), form->Panel_log);
  EXPECT_EQ(form->frameChecker()->parentWidget(), form->Panel_chk);
  EXPECT_EQ(form->frTransm()->parentWidget(), form->Panel_transm);
  // The page exists and follows the language although it has no tab; without a parent widget it is
  // not shown along with the window.
  EXPECT_EQ(form->frmTM30()->parentWidget(), nullptr);
  EXPECT_EQ(form->frameLog()->reportForm(), form->logReportForm());

  // The window must be shown and the tab made current first: before that the host panel has no
  // final size, and isVisible would be false for the embedded page in any case.
  form->show();
  form->pcMain->setCurrentWidget(form->fsBIN);
  EXPECT_EQ(form->frameBin()->size(), form->sPanel5->size());
  EXPECT_TRUE(form->frameBin()->isVisible());
  EXPECT_FALSE(form->frmTM30()->isVisible());
  form->hide();
}

TEST_F(MainWindow, FirstStartHasTheDefaults) {
  auto form = makeForm();
  EXPECT_EQ(form->languageCode(), "ENG");
  EXPECT_EQ(form->averagingCount(), 1);
  EXPECT_EQ(form->passSound(), 1);
  EXPECT_EQ(form->failSound(), 1);
  EXPECT_EQ(form->illuminance(), 1);
  EXPECT_EQ(form->modelMask(), 0);
  EXPECT_EQ(form->versionText(), QStringLiteral("ORVA ONE 1.0.0.9"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("ORVA ONE"));
  // Creating the window starts the device manager exactly once; a second start or an early stop
  // would show in these counters of the test's manager.
  EXPECT_EQ(deviceManager_.starts, 1);
  EXPECT_EQ(deviceManager_.stops, 0);
  // Every page was told the language.
  EXPECT_EQ(form->frmView()->languageCode(), "ENG");
  EXPECT_EQ(form->frameLog()->languageCode(), "ENG");
  EXPECT_EQ(form->frameBin()->languageCode(), "ENG");
  EXPECT_EQ(form->frameChecker()->languageCode(), "ENG");
  EXPECT_EQ(form->frTransm()->languageCode(), "ENG");
  EXPECT_EQ(form->frmTM30()->languageCode(), "ENG");
  EXPECT_EQ(form->logReportForm()->languageCode(), "ENG");
}

TEST_F(MainWindow, DevicePageStartsUnconnectedWithTheHiddenControlsHidden) {
  auto form = makeForm();
  // isVisible is false for any child of a window that is not shown, so the checks on hidden
  // controls mean something only after this call.
  form->show();
  EXPECT_TRUE(form->btnConnect->isEnabled());
  EXPECT_FALSE(form->btnDark->isEnabled());
  EXPECT_FALSE(form->MultiCheck->isChecked());
  // No language file is written in this test, yet the tooltip is a real text and not a class name,
  // so it must come from the code.
  EXPECT_EQ(form->MultiCheck->toolTip(), QStringLiteral("Multi-Device Mode"));
  EXPECT_FALSE(form->CheckBox1->isVisible());
  EXPECT_FALSE(form->CheckBox1->isEnabled());
  EXPECT_EQ(form->CheckBox1->text(), QStringLiteral("Auto Dark Calibration"));
  EXPECT_FALSE(form->GroupBox2->isVisible());
  // Twenty entries numbered from 0, so the last index 19 carries the text "19". The count is
  // asserted first because the lines below rely on that entry.
  ASSERT_EQ(form->sComboBox1->count(), 20);
  EXPECT_EQ(form->sComboBox1->itemText(19), QStringLiteral("19"));
  EXPECT_EQ(form->sComboBox1->currentIndex(), 0);
  EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 0);
  form->hide();
}

TEST_F(MainWindow, WithoutABridgeTheDeviceListSaysWhyItIsEmpty) {
  // The notice is part of the setup from which the window is made, so it has to be set before
  // makeForm.
  setup_.bridgeNotice = QStringLiteral("ORVA_BRIDGE is not set");
  auto form = makeForm();
  form->show();
  EXPECT_TRUE(form->bridgeNotice->isVisible());
  EXPECT_EQ(form->bridgeNotice->text(), QStringLiteral("ORVA_BRIDGE is not set"));
  // The notice must sit inside the device list's group, where the user looks for the missing
  // devices, and not elsewhere on the page.
  EXPECT_TRUE(form->GroupBox1->isAncestorOf(form->bridgeNotice));
  form->hide();

  // With an empty notice the label stays hidden even though the window is shown. A second window
  // is needed because the first one was made with the old setup.
  setup_.bridgeNotice.clear();
  auto withBridge = makeForm();
  withBridge->show();
  EXPECT_FALSE(withBridge->bridgeNotice->isVisible());
  withBridge->hide();
}

TEST_F(MainWindow, AnUnreadableSettingsFileIsOneMessageBeforeTheWindowAppears) {
  writeLanguageFile("[ENG]\nM_CAN_OPEN_INI_FILE=Cannot read the settings.\n");
  // A directory is created under the settings file's name, so the path exists but cannot be opened
  // as a file. This differs from a first start, where the file is simply absent and no message
  // appears.
  ASSERT_TRUE(QDir().mkpath(home_.settingsFile()));
  auto form = makeForm();
  // Comparing the whole list checks both the text and that the message came exactly once. The text
  // comes from the language file, which must therefore be usable before the settings are read.
  EXPECT_EQ(prompts_.messages, QStringList{QStringLiteral("Cannot read the settings.")});
  // After the failed read the window still opens with its default language and size, so the user
  // can go on working.
  EXPECT_EQ(form->languageCode(), QStringLiteral("ENG"));
  EXPECT_EQ(form->size(), QSize(1024, 742));
}

TEST_F(MainWindow, ViewActiveFollowsTheViewTab) {
  auto form = makeForm();
  form->pcMain->setCurrentWidget(form->fsVIEW);
  // The flag is a number, 1 while the VIEW tab is current and 0 otherwise; it is checked in both
  // directions so that a value that is set but never cleared would be noticed.
  EXPECT_EQ(form->viewActive(), 1);
  form->pcMain->setCurrentWidget(form->fsLOG);
  EXPECT_EQ(form->viewActive(), 0);
}

}  // namespace
}  // namespace orva::testing
