// The main window's column of tabs: their icons, the page switch and the tab scroller.
#include <QFrame>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <QTimer>

#include "binning/frame_bin.h"
#include "logging/frame_log.h"
#include "shell/main_form.h"
#include "shell/side_page_control.h"
#include "view/page/frm_view.h"

namespace orva {

// The device tab's pair depends on connected_, so its icon must be set again whenever that value
// changes. A widget that matches none of the tests gets the about icons.
TabIconPair TForm1::iconsOf(int index) const {
  const QWidget* tab = pcMain->widget(index);
  if (tab == tsDEVICE) return connected_ == 1 ? kDeviceConnectedIcons : kDeviceIcons;
  if (tab == fsVIEW) return kViewIcons;
  if (tab == fsLOG) return kLogIcons;
  if (tab == fsBIN) return kBinIcons;
  if (tab == fsCHECKER) return kCheckerIcons;
  if (tab == fsTRANSMIT) return kTransmitIcons;
  return kAboutIcons;
}

void TForm1::ResetTabIcons() {
  for (int i = 0; i < pcMain->count(); ++i)
    pcMain->setTabIcon(i, tabImages_[static_cast<std::size_t>(iconsOf(i).normal)]);
}

// ResetTabIcons has to run first when the page changes, or the tab left behind would keep its
// active icon. A widget that is no tab of pcMain has index -1 and is skipped.
void TForm1::setActiveIcon(QWidget* tab) {
  const int index = pcMain->indexOf(tab);
  if (index >= 0) pcMain->setTabIcon(index, tabImages_[static_cast<std::size_t>(iconsOf(index).active)]);
}

void TForm1::showActiveTab() {
  const QWidget* tab = pcMain->currentWidget();
  if (tab == tsDEVICE) ShowDevicePage();
  else if (tab == fsVIEW) ShowViewPage();
  else if (tab == fsCHECKER) ShowCheckerPage();
  else if (tab == fsLOG) ShowLogPage();
  else if (tab == fsBIN) ShowBinPage();
  else if (tab == fsTRANSMIT) ShowTransmitPage();
  else if (tab == tsABOUT) {
    setActiveIcon(tsABOUT);
    ShowAboutPage();
  }
}

// Only a running log locks the log page, and only continuous capture locks the view page; all
// others can be left at any time.
bool TForm1::pageLocked(const QWidget* page) const {
  return (page == fsLOG && frameLog_->logRunning == 1) ||
         (page == fsVIEW && frmView_->continuousCaptureRunning == 1);
}

bool TForm1::mayLeave(const QWidget* page) {
  if (!pageLocked(page)) return true;
  const QString key = page == fsLOG ? QStringLiteral("M_LOG_SWITCH_TO_OTHER_MODE")
                                    : QStringLiteral("M_VIEW_SWITCH_TO_OTHER_MODE");
  setup_.prompts->showMessage(GetMsg(key, languageCode()));
  return false;
}

bool TForm1::pcMainChanging() { return mayLeave(pcMain->currentWidget()); }

// shownPage_ is the last page accepted here, which lets a change be refused after Qt has already
// switched. While it is still null, the first page is accepted without asking.
void TForm1::pcMainChange(int index) {
  QWidget* page = pcMain->widget(index);
  // A change that was not asked first (the program's own, or Qt's) meets the same refusal, and
  // is taken back before any page hears of it.
  if (shownPage_ && page != shownPage_ && pcMain->indexOf(shownPage_) >= 0 && !mayLeave(shownPage_)) {
    // Without the blocker, going back would emit the change signal and enter this method again.
    const QSignalBlocker quiet(pcMain);
    pcMain->setCurrentWidget(shownPage_);
    return;
  }
  shownPage_ = page;
  ResetTabIcons();
  viewActive_ = page == fsVIEW ? 1 : 0;
  showActiveTab();
}

void TForm1::ShowDevicePage() {
  tpDevice->show();
  setDeviceTabActiveIcon();
}

void TForm1::ShowViewPage() {
  setActiveIcon(fsVIEW);
  Panel1->show();
  // ReduceToOneDevice, run by other pages, may have shortened the connected list since this page
  // was last shown, so the list and the special-model flag are handed over afresh.
  frmView_->SetDevices(&connectedDevices_, illuminance_, HasSpecialModel(connectedDevices_) ? 1 : 0);
  frmView_->ResizeDiagrams();
  frmView_->Timer1->start();
}

void TForm1::ShowBinPage() {
  setActiveIcon(fsBIN);
  tpBin->show();
  frameBin_->ResizeDiagrams();
  // With two or more meters connected, this drops them all and reconnects the first detected one.
  // With fewer it returns at once, so the repeated calls through LayoutTabs change nothing.
  ReduceToOneDevice();
  frmView_->Timer1->stop();
}

void TForm1::ShowLogPage() {
  setActiveIcon(fsLOG);
  Panel_log->show();
  ReduceToOneDevice();
  frmView_->Timer1->stop();
}

void TForm1::ShowTransmitPage() {
  setActiveIcon(fsTRANSMIT);
  Panel_transm->show();
  ReduceToOneDevice();
  frmView_->Timer1->stop();
}

void TForm1::ShowCheckerPage() {
  setActiveIcon(fsCHECKER);
  Panel_chk->show();
  ReduceToOneDevice();
  frmView_->Timer1->stop();
}

int TForm1::tabsShown() const { return tabsThatFit(pcMain->height(), sPanel1->height(), kTabWidth); }

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutTabs();
}

// Scrolling the current tab out of the range would make Qt switch pages, so the user is asked as
// for a page change. With first 1 and shown 4, current tabs 1 to 4 pass without asking.
bool TForm1::mayShowTabsFrom(int first, int shown) {
  const int current = pcMain->currentIndex();
  return (current >= first && current < first + shown) || pcMainChanging();
}

void TForm1::LayoutTabs() {
  const int shown = tabsShown();
  const int count = pcMain->count();
  // A page that may not be left keeps its tab among the shown ones: Qt would show another page
  // in place of a hidden current tab.
  const int current = pcMain->currentIndex();
  // When fewer than shown tabs remain from firstVisibleTab_, every tab is made visible below and
  // no shift is needed. Otherwise the range moves just far enough: current 5, first 0 and shown 4
  // give first 2, so tabs 2 to 5.
  if (shown > 0 && pageLocked(pcMain->currentWidget()) && firstVisibleTab_ + shown <= count) {
    if (current < firstVisibleTab_) firstVisibleTab_ = current;
    if (current >= firstVisibleTab_ + shown) firstVisibleTab_ = current - shown + 1;
  }
  // The tabs run down a column, so kTabWidth counts along the height and kTabHeight is the
  // scroller's width.
  sPanel1->setGeometry(0, pcMain->height() - sPanel1->height(), kTabHeight, sPanel1->height());
  for (int i = 0; i < count; ++i)
    pcMain->setTabVisible(i, firstVisibleTab_ + shown > count ||
                                 (i >= firstVisibleTab_ && i < firstVisibleTab_ + shown));
  sPanel1->setVisible(count * kTabWidth + sPanel1->height() >= pcMain->height());
  sPanel1->raise();
  showActiveTab();
}

void TForm1::ssb_preClick() {
  if (firstVisibleTab_ == 0) return;
  const int shown = tabsShown();
  if (!mayShowTabsFrom(firstVisibleTab_ - 1, shown)) return;
  // With first 2 and shown 4, tabs 2 to 5 are visible; tab 5 is hidden and tabs 1 to 4 remain.
  pcMain->setTabVisible(firstVisibleTab_ + shown - 1, false);
  --firstVisibleTab_;
  for (int i = firstVisibleTab_; i < firstVisibleTab_ + shown; ++i) pcMain->setTabVisible(i, true);
  pcMainChange(pcMain->currentIndex());
}

void TForm1::ssb_nextClick() {
  const int shown = tabsShown();
  if (firstVisibleTab_ + 1 > pcMain->count() - shown) return;
  if (!mayShowTabsFrom(firstVisibleTab_ + 1, shown)) return;
  pcMain->setTabVisible(firstVisibleTab_, false);
  ++firstVisibleTab_;
  for (int i = firstVisibleTab_; i < firstVisibleTab_ + shown; ++i) pcMain->setTabVisible(i, true);
  // Scrolling may leave the current page as it was, and Qt then reports no change; the direct call
  // refreshes icons and page either way.
  pcMainChange(pcMain->currentIndex());
}

}  // namespace orva
