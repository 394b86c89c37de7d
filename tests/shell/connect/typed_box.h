#pragma once
// Typing into an editable combo box as the user does: the window in front, a click into the
// box, its text selected and typed over, then Enter.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace orva::testing {

// The box's window is made the active one first: on the offscreen platform a dialog closed
// before leaves no window active, and a box without the focus never completes what is typed.
inline void typeIntoBox(QComboBox& box, const QString& text) {
  QApplication::setActiveWindow(box.window());
  box.window()->activateWindow();
  if (!QTest::qWaitForWindowActive(box.window())) ADD_FAILURE() << "the window is not active";
  QTest::mouseClick(box.lineEdit(), Qt::LeftButton);
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&box, text);
  QTest::keyClick(&box, Qt::Key_Return);
}

}  // namespace orva::testing
