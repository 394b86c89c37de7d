#pragma once
#include <QIcon>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace orva {

// Asked before the user moves the page control to another tab; false keeps the tab shown.
using TabChangeVeto = std::function<bool()>;

// Tabs down the left side as a sidebar: each a fixed box with its icon above its caption,
// written across; the selected one lighter with an accent bar.
class SideTabBar : public QTabBar {
  Q_OBJECT

 public:
  // `across` is the width of the tab column, `along` the height of one tab.
  SideTabBar(int across, int along, QWidget* parent = nullptr);

  // The user's clicks, keys and wheel turns that would change the tab ask this first, so a
  // refused change never happens at all. The program's own changes are not asked.
  void setChangeVeto(TabChangeVeto allowChange) { allowChange_ = std::move(allowChange); }
  bool changeAllowed() const { return !allowChange_ || allowChange_(); }

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
#if QT_CONFIG(wheelevent)
  void wheelEvent(QWheelEvent* event) override;
#endif

 private:
  int across_;
  int along_;
  TabChangeVeto allowChange_;
};

// The page control: the sidebar the whole height of the window, the pages beside it.
class SidePageControl : public QTabWidget {
  Q_OBJECT

 public:
  SidePageControl(int tabAcross, int tabAlong, QWidget* parent = nullptr);

  SideTabBar* sideTabBar() const { return static_cast<SideTabBar*>(tabBar()); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Ctrl+Tab and Ctrl+PageUp/PageDown change the tab from the page control itself.
  void keyPressEvent(QKeyEvent* event) override;
};

// How many tabs of `tabAlong` pixels fit down a page control of `height` pixels above the tab
// scroller's panel.
int tabsThatFit(int height, int scrollerHeight, int tabAlong);

}  // namespace orva
