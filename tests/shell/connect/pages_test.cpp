// The pages and the tabs with meters connected: every page but the view reduces a connection
// to one meter, and a page that measures periodically cannot be left.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "connect_support.h"
#include "logging/frame_log.h"
#include "view/transm/fr_transm.h"
#include "view/page/frm_view.h"

namespace orva::testing {
namespace {

using PageSwitching = ConnectTest;

// The page is a pointer to member because the parameters are listed before any form exists; each
// test applies it to its own form with `form.get()->*`.
struct ReducingPage {
  const char* name;
  QWidget* TForm1::*page;
};

class ReducingPages : public ConnectTest, public ::testing::WithParamInterface<ReducingPage> {};

TEST_P(ReducingPages, ShowingThePageLeavesOnlyTheFirstMeterAndTheViewThenGetsIt) {
  plugBrandMeters(2);
  auto form = makeListedForm();
  connectAll(*form);
  // Two meters must really be connected first, or finding one after the switch would prove
  // nothing.
  ASSERT_EQ(form->connectedDevices().size(), 2u);
  // Showing the page is the only step between two connected meters and one; the test calls no
  // disconnect itself.
  form->pcMain->setCurrentWidget(form.get()->*GetParam().page);

  EXPECT_EQ(usbSerials(form->connectedDevices()), QStringList{"SIMUSB0001"});
  EXPECT_EQ(form->connectedState(), 1);
  EXPECT_EQ(markedMeters(), 1) << "the meter left connected keeps its connected mark";
  // Compares the device itself, not its serial, so the frame log must hold the very entry that
  // stayed connected.
  EXPECT_EQ(form->frameLog()->meter().device, form->connectedDevices().front());
  EXPECT_TRUE(form->tvDeviceList->topLevelItem(0)->font(0).bold());
  EXPECT_FALSE(form->tvDeviceList->topLevelItem(1)->font(0).bold());
  // The second meter keeps its row but has no "(connected)" suffix, while the first carries it
  // after the refill below.
  EXPECT_EQ(form->tvDeviceList->topLevelItem(1)->text(0), QStringLiteral("ORVA0002"));
  EXPECT_FALSE(form->frmView()->Timer1->isActive());
  EXPECT_EQ(form->viewActive(), 0);
  // Every later refill shows it connected.
  form->ApplyLanguage(form->languageCode());
  EXPECT_EQ(form->tvDeviceList->topLevelItem(0)->text(0), QStringLiteral("ORVA0001(connected)"));
  EXPECT_TRUE(form->tvDeviceList->topLevelItem(0)->font(0).bold());

  // Going on to the view does not bring the second meter back: it gets what the earlier page left.
  form->pcMain->setCurrentWidget(form->fsVIEW);
  EXPECT_EQ(usbSerials(form->frmView()->devices()), QStringList{"SIMUSB0001"}) << "the view gets the one";
  EXPECT_EQ(form->viewActive(), 1);
  EXPECT_TRUE(form->frmView()->Timer1->isActive());
}

// The lambda turns each name into the last part of the test's name, as in
// Pages/ReducingPages.<test>/BIN, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Pages, ReducingPages,
                         ::testing::Values(ReducingPage{"BIN", &TForm1::fsBIN}, ReducingPage{"LOG", &TForm1::fsLOG},
                                           ReducingPage{"CHECKER", &TForm1::fsCHECKER},
                                           ReducingPage{"TRANSMIT", &TForm1::fsTRANSMIT}),
                         [](const ::testing::TestParamInfo<ReducingPage>& info) { return std::string(info.param.name); });

TEST_F(PageSwitching, TheViewAndTheAboutPageKeepEveryMeter) {
  plugBrandMeters(3);
  auto form = makeListedForm();
  connectAll(*form);
  form->pcMain->setCurrentWidget(form->fsVIEW);
  EXPECT_EQ(form->frmView()->devices().size(), 3u);
  form->pcMain->setCurrentWidget(form->tsABOUT);
  form->pcMain->setCurrentWidget(form->tsDEVICE);
  // Counted after the view, the about page and the return to the device page, so a meter dropped
  // at any of the three switches shows here.
  EXPECT_EQ(form->connectedDevices().size(), 3u);
  EXPECT_EQ(markedMeters(), 3);
}

void key(QWidget& target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, code, modifiers);
  // sendEvent delivers before it returns and does not take ownership, so the event can live on the
  // stack and the caller can check the outcome on its next line. It also reaches the target
  // without keyboard focus.
  QCoreApplication::sendEvent(&target, &press);
}

TEST_F(PageSwitching, APageThatMeasuresPeriodicallyRefusesEveryWayOfLeavingIt) {
  struct Case {
    QWidget* TForm1::*page;
    const char* message;
  };
  for (const Case& c : {Case{&TForm1::fsLOG, "A log is running. Stop the log before leaving this page."},
                        Case{&TForm1::fsVIEW, "A continuous capture is running. Stop it first."}}) {
    auto form = makeForm();
    form->resize(1024, 1000);
    form->show();
    QTabBar* bar = form->pcMain->tabBar();
    form->pcMain->setCurrentWidget(form.get()->*c.page);
    const int shown = form->pcMain->currentIndex();
    form->frameLog()->logRunning = 1;
    // Both flags are set in both cases, so the message expected shows that the page being left
    // decides which one is reported.
    form->frmView()->continuousCaptureRunning = 1;
    int changes = 0;
    // Connected only once the page is showing, so arriving there is not counted and changes starts
    // from 0.
    QObject::connect(form->pcMain, &QTabWidget::currentChanged, form.get(), [&] { ++changes; });

    clickTab(*bar, 0);
    key(*bar, Qt::Key_Down);
    key(*form->pcMain, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->pcMain->currentIndex(), shown);
    EXPECT_EQ(changes, 0) << "refused before the change, never reverted after it";
    // Three attempts, by mouse, arrow key and Ctrl+Tab, give three copies of the same message, one
    // each.
    EXPECT_EQ(boxes_.messages, QStringList(3, QString::fromLatin1(c.message)));

    // A click on the tab already shown is no change and asks nothing.
    clickTab(*bar, shown);
    EXPECT_EQ(boxes_.messages.size(), 3);

    form->frameLog()->logRunning = 0;
    form->frmView()->continuousCaptureRunning = 0;
    // The click refused above now succeeds, and changes goes from 0 to 1: only the flags had held
    // the page.
    clickTab(*bar, 0);
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsDEVICE);
    EXPECT_EQ(changes, 1);
    // The box record belongs to the fixture and outlives this form; left uncleared, the second
    // case would find 6 messages where it expects 3.
    boxes_.messages.clear();
  }
}

TEST_F(PageSwitching, TheDevicePageCanAlwaysBeLeft) {
  auto form = makeForm();
  form->resize(1024, 1000);
  form->show();
  form->frameLog()->logRunning = 1;
  form->frmView()->continuousCaptureRunning = 1;
  // Both flags are set here too, yet the click goes through without a message, so the refusal
  // depends on the page being left and not on the flags alone.
  clickTab(*form->pcMain->tabBar(), form->pcMain->indexOf(form->fsBIN));
  EXPECT_EQ(form->pcMain->currentWidget(), form->fsBIN);
  EXPECT_TRUE(boxes_.messages.isEmpty());
  form->frameLog()->logRunning = 0;
  form->frmView()->continuousCaptureRunning = 0;
}

}  // namespace
}  // namespace orva::testing
