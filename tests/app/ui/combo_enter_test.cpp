#include "app/ui/combo_enter.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

struct KeyCase {
  const char* name;
  Qt::Key key;
  bool enabled;
  int handled;
};

class ComboEnter : public ::testing::TestWithParam<KeyCase> {};

// Typed into the box the way a user types: the keys go to the box, which has the focus.
TEST_P(ComboEnter, RunsOnEnterInAnEnabledBoxOnly) {
  const KeyCase& given = GetParam();
  QComboBox box;
  box.setEditable(true);
  box.addItems({QStringLiteral("10"), QStringLiteral("20")});
  box.setEnabled(given.enabled);
  int handled = 0;
  QString textSeen;
  onComboEnter(&box, [&] {
    ++handled;
    textSeen = box.currentText();
  });
  box.lineEdit()->clear();
  QTest::keyClicks(&box, QStringLiteral("37"));
  QTest::keyClick(&box, given.key);
  EXPECT_EQ(handled, given.handled);
  if (handled > 0) {
    EXPECT_EQ(textSeen, QStringLiteral("37"));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ComboEnter,
                         ::testing::Values(KeyCase{"Return", Qt::Key_Return, true, 1},
                                           KeyCase{"KeypadEnter", Qt::Key_Enter, true, 1},
                                           KeyCase{"OtherKey", Qt::Key_Tab, true, 0},
                                           KeyCase{"DisabledBox", Qt::Key_Return, false, 0}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orva
