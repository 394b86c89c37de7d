#include "shell/side_page_control.h"

#include <QPainter>
#include <algorithm>

#include "shell/skin.h"

namespace orva {

SideTabBar::SideTabBar(int across, int along, QWidget* parent)
    : QTabBar(parent), across_(across), along_(along) {
  setAttribute(Qt::WA_Hover);
  setDrawBase(false);
}

QSize SideTabBar::tabSizeHint(int) const { return {across_, along_}; }

QSize SideTabBar::minimumTabSizeHint(int index) const { return tabSizeHint(index); }

void SideTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), QColor(skin::kSidebar));
  const QPoint pointer = mapFromGlobal(QCursor::pos());
  QFont captionFont = font();
  captionFont.setBold(true);
  painter.setFont(captionFont);
  for (int i = 0; i < count(); ++i) {
    if (!isTabVisible(i)) continue;
    const QRect box = tabRect(i);
    const bool selected = i == currentIndex();
    if (selected) {
      painter.fillRect(box, QColor(skin::kSidebarSelected));
      painter.fillRect(QRect(box.left(), box.top(), 4, box.height()), QColor(skin::kAccent));
    } else if (underMouse() && box.contains(pointer)) {
      painter.fillRect(box, QColor(skin::kSidebarHover));
    }
    const int side = std::min(box.width(), box.height()) * 2 / 5;
    const QRect iconBox(box.center().x() - side / 2, box.top() + box.height() / 6, side, side);
    tabIcon(i).paint(&painter, iconBox, Qt::AlignCenter, isTabEnabled(i) ? QIcon::Normal : QIcon::Disabled);
    const QRect captionBox(box.left() + 4, iconBox.bottom() + 6, box.width() - 8, box.bottom() - iconBox.bottom() - 6);
    painter.setPen(QColor(selected ? skin::kSidebarSelectedText : skin::kSidebarText));
    painter.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, tabText(i));
  }
}

SidePageControl::SidePageControl(int tabAcross, int tabAlong, QWidget* parent) : QTabWidget(parent) {
  setTabBar(new SideTabBar(tabAcross, tabAlong, this));
  setTabPosition(QTabWidget::West);
  setDocumentMode(true);
}

void SidePageControl::paintEvent(QPaintEvent* event) {
  {
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, tabBar()->width(), height()), QColor(skin::kSidebar));
  }
  QTabWidget::paintEvent(event);
}

int tabsThatFit(int height, int scrollerHeight, int tabAlong) {
  return tabAlong > 0 ? std::max(height - scrollerHeight, 0) / tabAlong : 0;
}

}  // namespace orva
