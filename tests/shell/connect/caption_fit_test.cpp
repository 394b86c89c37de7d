// Every page and dialog of the main window in each of the eight languages, at the window's normal
// size and with a meter connected: every caption of a button, label, check box or group fits its
// control in the fonts the program is set up with.
#include <map>

#include "connect_support.h"
#include "tests/shell/mainwindow/caption_fit.h"
#include "window_walk.h"

namespace orva::testing {
namespace {

using CaptionFit = ConnectTest;

TEST_F(CaptionFit, EveryCaptionFitsItsControlInEveryLanguageAtTheNormalSize) {
  plugBrandMeters(1);
  auto form = makeListedForm();
  form->show();
  ASSERT_EQ(form->size(), QSize(1024, 742));
  select(*form, 0);
  form->btnConnect->click();
  ASSERT_EQ(form->connectedDevices().size(), 1u);

  for (const char* code : {"ENG", "CHT", "JPN", "DEU", "ITA", "ESP", "RUS", "FRA"}) {
    SCOPED_TRACE(code);
    // A control outside the pages is seen on every tab; it is told once, where first seen.
    std::map<QString, QString> clipped;
    walkEveryWindow(*form, QLatin1String(code), [&](const QString& where, QWidget& window) {
      for (const QString& caption : clippedCaptions(window)) clipped.emplace(caption, where);
    });
    QStringList told;
    for (const auto& [caption, where] : clipped) told << where + QStringLiteral(": ") + caption;
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
  }
  boxes_.messages.clear();
  form->hide();
}

}  // namespace
}  // namespace orva::testing
