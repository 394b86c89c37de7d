#include "app/ui/user_prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

TEST(QtUserPrompts, AMessageBoxIsTitledWithTheProgramsName) {
  QtUserPrompts prompts;
  QString title;
  QString text;
  QTimer::singleShot(0, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(window);
      if (box == nullptr || !box->isVisible()) continue;
      title = box->windowTitle();
      text = box->text();
      box->accept();
    }
  });
  prompts.showMessage(QStringLiteral("<b>not markup</b>"));
  EXPECT_EQ(title, QStringLiteral("ORVA ONE"));
  EXPECT_EQ(text, QStringLiteral("<b>not markup</b>"));
}

}  // namespace
}  // namespace orva
