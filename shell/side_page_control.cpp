/*
 * Draws a vertical column of tabs and lets one callback refuse the tab changes a user asks for.
 * The mouse, key and wheel handlers call changeAllowed() before passing the event to QTabBar, so a
 * refusal means the base class never sees it; a refused event is accepted so that it doesn't
 * travel on to the parent widget. SidePageControl puts this bar on its left side and guards its
 * own page-switching keys with the same callback. A call to setCurrentIndex() goes past these
 * handlers and is not asked about.
 */
#include "shell/side_page_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "shell/skin.h"

namespace orva {

SideTabBar::SideTabBar(int across, int along, QWidget* parent)
    : QTabBar(parent), across_(across), along_(along) {
  // Qt repaints the bar when the pointer enters or leaves it, which the hover shade in
  // paintEvent() depends on.
  setAttribute(Qt::WA_Hover);
  setDrawBase(false);
}

// The index is ignored, so a long caption never widens its tab; it has to wrap inside the box.
QSize SideTabBar::tabSizeHint(int) const { return {across_, along_}; }

QSize SideTabBar::minimumTabSizeHint(int index) const { return tabSizeHint(index); }

// Paints the bar entirely by itself and never calls QTabBar::paintEvent(), so whatever should be
// visible on a tab must be drawn here.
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
    // Multiplies before dividing to keep the integer result exact: a 100 x 80 box gives an icon of
    // 80 * 2 / 5 = 32 pixels, starting 80 / 6 = 13 below the top.
    const int side = std::min(box.width(), box.height()) * 2 / 5;
    const QRect iconBox(box.center().x() - side / 2, box.top() + box.height() / 6, side, side);
    tabIcon(i).paint(&painter, iconBox, Qt::AlignCenter, isTabEnabled(i) ? QIcon::Normal : QIcon::Disabled);
    // In that 100 x 80 box the icon's bottom() is 44, so the caption starts at 50 and is 79 - 44 -
    // 6 = 29 high.
    const QRect captionBox(box.left() + 4, iconBox.bottom() + 6, box.width() - 8, box.bottom() - iconBox.bottom() - 6);
    painter.setPen(QColor(selected ? skin::kSidebarSelectedText : skin::kSidebarText));
    painter.drawText(captionBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, tabText(i));
  }
}

void SideTabBar::mousePressEvent(QMouseEvent* event) {
  const int pressed = tabAt(event->position().toPoint());
  // The callback comes last in the condition, so it isn't run for other buttons, for empty space
  // (tabAt() gives -1) or for the tab already shown.
  if (event->button() == Qt::LeftButton && pressed >= 0 && pressed != currentIndex() && !changeAllowed()) {
    event->accept();
    return;
  }
  QTabBar::mousePressEvent(event);
}

namespace {

// Looks at the key alone, so the callback is asked even when there is no further tab in that
// direction.
bool movesAlongTabs(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// Ctrl+Shift+Tab arrives as Key_Backtab and still carries Ctrl, so it matches too.
bool switchesPages(const QKeyEvent& event) {
  if (!event.modifiers().testFlag(Qt::ControlModifier)) return false;
  return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab || event.key() == Qt::Key_PageUp ||
         event.key() == Qt::Key_PageDown;
}

}  // namespace

void SideTabBar::keyPressEvent(QKeyEvent* event) {
  if (movesAlongTabs(*event) && !changeAllowed()) {
    event->accept();
    return;
  }
  QTabBar::keyPressEvent(event);
}

#if QT_CONFIG(wheelevent)
void SideTabBar::wheelEvent(QWheelEvent* event) {
  if (!changeAllowed()) {
    event->accept();
    return;
  }
  QTabBar::wheelEvent(event);
}
#endif

SidePageControl::SidePageControl(int tabAcross, int tabAlong, QWidget* parent) : QTabWidget(parent) {
  // QTabWidget wants its bar replaced before the first tab is added, and sideTabBar() casts
  // without a check, so the bar must stay a SideTabBar.
  setTabBar(new SideTabBar(tabAcross, tabAlong, this));
  setTabPosition(QTabWidget::West);
  setDocumentMode(true);
}

void SidePageControl::paintEvent(QPaintEvent* event) {
  {
    // The inner block ends this painter before the base class paints the same widget; two painters
    // can't be active on it at once.
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, tabBar()->width(), height()), QColor(skin::kSidebar));
  }
  QTabWidget::paintEvent(event);
}

void SidePageControl::keyPressEvent(QKeyEvent* event) {
  if (switchesPages(*event) && !sideTabBar()->changeAllowed()) {
    event->accept();
    return;
  }
  QTabWidget::keyPressEvent(event);
}

// With height 742, a 40-pixel scroller and tabs of 100, 702 / 100 gives 7. A scroller taller than
// the control counts as no room, and a tab height of zero or less gives 0 instead of a division by
// zero.
int tabsThatFit(int height, int scrollerHeight, int tabAlong) {
  return tabAlong > 0 ? std::max(height - scrollerHeight, 0) / tabAlong : 0;
}

}  // namespace orva
