#pragma once
#include <QTabBar>
#include <QTabWidget>

namespace orva {

// Tabs down the left side, each a fixed box with its text written across, as the main
// window's page control shows them.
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

class SidePageControl : public QTabWidget {
  Q_OBJECT

 public:
  SidePageControl(int tabAcross, int tabAlong, QWidget* parent = nullptr);
};

}  // namespace orva
