#pragma once
#include <QIcon>
#include <QTabBar>
#include <QTabWidget>

namespace orva {

// Tabs down the left side as a sidebar: each a fixed box with its icon above its caption,
// written across; the selected one lighter with an accent bar.
class SideTabBar : public QTabBar {
  Q_OBJECT

 public:
  // `across` is the width of the tab column, `along` the height of one tab.
  SideTabBar(int across, int along, QWidget* parent = nullptr);

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int across_;
  int along_;
};

// The page control: the sidebar the whole height of the window, the pages beside it.
class SidePageControl : public QTabWidget {
  Q_OBJECT

 public:
  SidePageControl(int tabAcross, int tabAlong, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// How many tabs of `tabAlong` pixels fit down a page control of `height` pixels above the tab
// scroller's panel.
int tabsThatFit(int height, int scrollerHeight, int tabAlong);

}  // namespace orva
