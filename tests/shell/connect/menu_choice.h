#pragma once
// Choosing from a button's drop-down menu as the user does: a click on the button opens the menu,
// a click on the item chooses it.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace orva::testing {

inline void chooseFromMenu(QToolButton& button, const char* item) {
  bool chosen = false;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      if (action->objectName() != QLatin1String(item)) continue;
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      chosen = true;
    }
  });
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_TRUE(chosen) << item;
}

}  // namespace orva::testing
