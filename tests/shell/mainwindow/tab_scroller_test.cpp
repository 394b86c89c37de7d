// The column of tabs: the tabs that fit, the scroller below them and its two buttons, and the
// icons that follow the page shown.
#include <QFrame>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "shell/side_page_control.h"
#include "test_support.h"

namespace orva::testing {
namespace {

// The scroller's height is taken off first and the rest is divided by a tab's height, rounding
// down: (703 - 18) / 112 gives 6, and 802 - 18 = 784 is exactly 7 tabs, while one pixel less gives
// 6. A column lower than the scroller, or a tab height of 0, gives 0 and must not divide.
TEST(TabsThatFit, WholeTabsAboveTheScroller) {
  EXPECT_EQ(tabsThatFit(703, 18, 112), 6);
  EXPECT_EQ(tabsThatFit(802, 18, 112), 7);
  EXPECT_EQ(tabsThatFit(801, 18, 112), 6);
  EXPECT_EQ(tabsThatFit(10, 18, 112), 0);
  EXPECT_EQ(tabsThatFit(500, 18, 0), 0);
}

using TabScroller = MainWindowTest;

// Tabs scrolled away are hidden, not removed, so each keeps its index and count() still includes
// it.
QStringList shownTabs(const TForm1& form) {
  QStringList shown;
  for (int i = 0; i < form.pcMain->count(); ++i)
    if (form.pcMain->isTabVisible(i)) shown << form.pcMain->tabText(i);
  return shown;
}

TEST_F(TabScroller, AShortWindowShowsSixTabsAndScrollsOneAtATime) {
  auto form = makeForm();
  // Too low for all seven tabs, so six are shown and the first visible one can only be 0 or 1.
  form->resize(1024, 736);
  form->show();
  QCoreApplication::processEvents();
  const QStringList firstSix{"DEVICE", "VIEW", "LOG", "BIN", "CHECKER", "TRANSMIT"};
  EXPECT_EQ(shownTabs(*form), firstSix);
  EXPECT_TRUE(form->sPanel1->isVisible());
  // The scroller must end flush with the bottom of the tab column.
  EXPECT_EQ(form->sPanel1->y() + form->sPanel1->height(), form->pcMain->height());

  form->ssb_pre->click();
  EXPECT_EQ(shownTabs(*form), firstSix) << "already at the first tab";
  form->ssb_next->click();
  EXPECT_EQ(form->firstVisibleTab(), 1);
  EXPECT_EQ(shownTabs(*form), (QStringList{"VIEW", "LOG", "BIN", "CHECKER", "TRANSMIT", "ABOUT"}));
  // Going further would leave an empty place below ABOUT, so the first visible tab stays at 1 = 7
  // - 6.
  form->ssb_next->click();
  EXPECT_EQ(form->firstVisibleTab(), 1) << "ABOUT is the last";
  form->ssb_pre->click();
  EXPECT_EQ(form->firstVisibleTab(), 0);
  EXPECT_EQ(shownTabs(*form), firstSix);

  // With room for every tab the scroller is not needed and disappears.
  form->resize(1024, 1000);
  QCoreApplication::processEvents();
  EXPECT_EQ(shownTabs(*form).size(), 7);
  EXPECT_FALSE(form->sPanel1->isVisible());
  form->hide();
}

TEST_F(TabScroller, EveryTabHasItsIconAndTheShownOneItsActiveIcon) {
  auto form = makeForm();
  form->show();
  QCoreApplication::processEvents();
  for (int i = 0; i < form->pcMain->count(); ++i) {
    SCOPED_TRACE(i);
    const QIcon icon = form->pcMain->tabIcon(i);
    ASSERT_FALSE(icon.isNull());
    // QIcon may return a smaller picture than the one asked for. Getting 96 x 96 pixels for 48 x
    // 48 at ratio 2 shows that the icon holds enough detail.
    const QPixmap picture = icon.pixmap(QSize(48, 48), 2.0);
    EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(48, 48));
    EXPECT_EQ(picture.size(), QSize(96, 96)) << "drawn for the screen's pixel ratio";
  }
  // QIcon has no equality operator; its cache key stands in for one, as it changes when a tab is
  // given a different icon.
  const auto cacheKeys = [&] {
    std::vector<qint64> keys;
    for (int i = 0; i < form->pcMain->count(); ++i) keys.push_back(form->pcMain->tabIcon(i).cacheKey());
    return keys;
  };
  const std::vector<qint64> onDevice = cacheKeys();
  form->pcMain->setCurrentWidget(form->fsLOG);
  const std::vector<qint64> onLog = cacheKeys();
  EXPECT_NE(onDevice[0], onLog[0]) << "DEVICE went back to its normal icon";
  EXPECT_NE(onDevice[2], onLog[2]) << "LOG took its active icon";
  // VIEW was neither left nor entered, so its icon must not be touched.
  EXPECT_EQ(onDevice[1], onLog[1]);
  // The device page's buttons have theirs.
  for (const QPushButton* button : {form->btnConnect, form->btnDisconnect, form->btnDark, form->btnSetting})
    EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
  EXPECT_FALSE(form->windowIcon().isNull());
  form->hide();
}

}  // namespace
}  // namespace orva::testing
