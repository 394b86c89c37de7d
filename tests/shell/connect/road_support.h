#pragma once
// What the road tests do on the main window as the user does: find a page's widget by name, click
// it, tick Select All on its box, connect the listed meters, click a page's tab, and wait for the
// view's continuous capture to draw its cycles.
#include <QAbstractButton>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstddef>

#include "shell/main_form.h"

namespace orva::testing {

// The meters measure in real time; a road waits for them at most this long (milliseconds).
inline constexpr int kMeterWait = 30000;

template <class T>
T& widget(const QObject& owner, const char* name) {
  T* found = owner.findChild<T*>(QLatin1String(name));
  if (!found) ADD_FAILURE() << "no " << name;
  return *found;
}

inline void click(QWidget& target) { QTest::mouseClick(&target, Qt::LeftButton); }
inline void click(QWidget* target) { QTest::mouseClick(target, Qt::LeftButton); }

// On the box itself: the check box may be wider than its box and caption.
inline void tick(QCheckBox& box) { QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2)); }

// A click on the page's tab; the page may refuse to be left.
inline void clickPageTab(TForm1& form, QWidget* page) {
  QTabBar& tabs = *form.pcMain->tabBar();
  QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(form.pcMain->indexOf(page)).center());
}

// A click on the page's tab, which then shows.
inline void showPage(TForm1& form, QWidget* page) {
  clickPageTab(form, page);
  ASSERT_EQ(form.pcMain->currentWidget(), page);
}

// Select All ticked and Connect clicked on the window's device list, which connects `meters`
// meters, then the page's tab clicked, which shows it.
inline void connectListedAndShow(TForm1& form, std::size_t meters, QWidget* page) {
  tick(*form.MultiCheck);
  QTest::mouseClick(form.btnConnect, Qt::LeftButton);
  ASSERT_EQ(form.connectedDevices().size(), meters);
  showPage(form, page);
}

// The event loop runs, the view's result timer with it, until the record table has been redrawn
// for `cycles` more cycles of `meters` meters (`refreshes` spies on its dataChanged).
inline bool waitForCycles(QSignalSpy& refreshes, int meters, int cycles) {
  const int wanted = static_cast<int>(refreshes.count()) + meters * cycles;
  return QTest::qWaitFor([&] { return refreshes.count() >= wanted; }, kMeterWait);
}

}  // namespace orva::testing
