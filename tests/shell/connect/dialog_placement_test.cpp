// The dialogs of the main window come up with their whole frame in the middle of the main window,
// wherever the user has put it, the first time and every time after.
#include <QScreen>

#include "connect_support.h"
#include "window_walk.h"

namespace orva::testing {
namespace {

using DialogPlacement = ConnectTest;

TEST_F(DialogPlacement, EveryDialogIsCentredOnTheMainWindowEachTimeItOpens) {
  plugBrandMeters(1);
  auto form = makeListedForm();
  form->show();
  QCoreApplication::processEvents();
  // The user drags the main window towards the top left corner.
  const QRect room = form->screen()->availableGeometry();
  form->move(room.left() + 60, room.top() + 30);
  QCoreApplication::processEvents();
  ASSERT_GT((form->frameGeometry().center() - room.center()).manhattanLength(), 100);

  struct Dialog {
    const char* name;
    QWidget* tab;
    std::function<void()> open;
  };
  const Dialog dialogs[] = {
      {"settings", form->tsDEVICE, [&] { QTest::mouseClick(form->btnSetting, Qt::LeftButton); }},
      {"BIN editor", form->fsBIN, [&] { QTest::mouseClick(walkButton(*form->fsBIN, "sbtnBinEditor"), Qt::LeftButton); }},
      {"view setup", form->fsVIEW, [&] { QTest::mouseClick(walkButton(*form->fsVIEW, "ssbBASIClist"), Qt::LeftButton); }},
      {"log setup", form->fsLOG, [&] { QTest::mouseClick(walkButton(*form->fsLOG, "ssbLOGlist"), Qt::LeftButton); }},
  };
  for (const Dialog& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    showTab(*form, form->pcMain->indexOf(dialog.tab));
    for (int time = 1; time <= 2; ++time) {
      SCOPED_TRACE(time);
      QRect frame;
      visitModal(QLatin1String(dialog.name), dialog.open, [&](const QString&, QWidget& window) {
        QCoreApplication::processEvents();
        frame = window.frameGeometry();
      });
      const QPoint owner = form->frameGeometry().center();
      EXPECT_LE((frame.center() - owner).manhattanLength(), 2)
          << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
          << " over " << owner.x() << "," << owner.y();
    }
  }
  form->hide();
}

}  // namespace
}  // namespace orva::testing
