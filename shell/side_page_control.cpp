#include "shell/side_page_control.h"

#include <QStyleOptionTab>
#include <QStylePainter>

namespace orva {

SideTabBar::SideTabBar(int across, int along, QWidget* parent)
    : QTabBar(parent), across_(across), along_(along) {}

QSize SideTabBar::tabSizeHint(int) const { return {across_, along_}; }

QSize SideTabBar::minimumTabSizeHint(int index) const { return tabSizeHint(index); }

void SideTabBar::paintEvent(QPaintEvent*) {
  // The style draws a west tab's label turned on its side; draw the frame as a west tab and
  // the label as a north one so the text reads across.
  QStylePainter painter(this);
  for (int i = 0; i < count(); ++i) {
    if (!isTabVisible(i)) continue;
    QStyleOptionTab option;
    initStyleOption(&option, i);
    painter.drawControl(QStyle::CE_TabBarTabShape, option);
    option.shape = QTabBar::RoundedNorth;
    painter.drawControl(QStyle::CE_TabBarTabLabel, option);
  }
}

SidePageControl::SidePageControl(int tabAcross, int tabAlong, QWidget* parent) : QTabWidget(parent) {
  setTabBar(new SideTabBar(tabAcross, tabAlong, this));
  setTabPosition(QTabWidget::West);
}

}  // namespace orva
