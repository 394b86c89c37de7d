// Each page of the column-setup dialog as the user sees it, with an empty settings file. With
// ORVA_SHOTS_DIR set the pictures are kept there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <cstdlib>

#include "tests/app/support/app_test_support.h"
#include "view/record_table/column_setup_lists.h"
#include "view/record_table/sp_exp_bset.h"

namespace orva::testing {
namespace {

TEST(ColumnSetupPictures, EveryPageShowsItsSlotsWithTheFirstChosen) {
  ScratchDataHome home;
  ScriptedPrompts prompts;
  ColumnSetupClicks clicks;
  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  if (!folder.isEmpty()) QDir().mkpath(folder);

  struct Shot {
    int page;
    const char* lastSlot;
    const char* file;
  };
  for (const Shot shot :
       {Shot{kColumnSetupBasic, " 5. LambdaP", "setup-basic.png"},
        Shot{kColumnSetupLog, " 5. CCT", "setup-log.png"}, Shot{kColumnSetupBin, " 5. v'", "setup-bin.png"},
        Shot{kColumnSetupChecker, " 8. v'", "setup-checker.png"},
        Shot{kColumnSetupPhotonFlux, " 5. PFD-R", "setup-pfd.png"}}) {
    SCOPED_TRACE(shot.file);
    TSpExpBSet dialog(nullptr, &prompts, shippedLanguageFile(), &clicks);
    dialog.SetPage(shot.page);
    dialog.FillAvailable(shot.page, 1, 0);
    dialog.show();
    QApplication::processEvents();
    const QImage picture = dialog.grab().toImage();
    const qreal ratio = picture.devicePixelRatio();
    auto* slotList = dialog.components().find<QListWidget>(QStringLiteral("slbBasic"));
    auto* items = dialog.components().find<QListWidget>(QStringLiteral("slbAll"));
    ASSERT_TRUE(slotList && items);
    EXPECT_EQ(slotList->item(slotList->count() - 1)->text(), QLatin1String(shot.lastSlot));

    // The chosen first slot and first item are drawn highlighted, the second slot is not.
    const auto rowPixel = [&](QListWidget* list, int row) {
      const QRect rect = list->visualItemRect(list->item(row));
      const QPoint at = list->viewport()->mapTo(&dialog, QPoint(rect.right() - 3, rect.center().y()));
      return picture.pixelColor(at * ratio);
    };
    // Focused or not, the highlight is the palette's within a shade.
    const auto highlighted = [&](const QColor& pixel) {
      for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor highlight = slotList->palette().color(group, QPalette::Highlight);
        if (std::abs(pixel.red() - highlight.red()) <= 6 &&
            std::abs(pixel.green() - highlight.green()) <= 6 &&
            std::abs(pixel.blue() - highlight.blue()) <= 6)
          return true;
      }
      return false;
    };
    EXPECT_TRUE(highlighted(rowPixel(slotList, 0)));
    EXPECT_FALSE(highlighted(rowPixel(slotList, 1)));
    EXPECT_TRUE(highlighted(rowPixel(items, 0)));
    EXPECT_FALSE(highlighted(rowPixel(items, 1)));
    // Every slot fits in the list without scrolling.
    EXPECT_TRUE(slotList->viewport()->rect().contains(
        slotList->visualItemRect(slotList->item(slotList->count() - 1))));
    if (!folder.isEmpty()) {
      EXPECT_TRUE(picture.save(folder + QLatin1Char('/') + QLatin1String(shot.file)));
    }
  }
  EXPECT_TRUE(prompts.messages.isEmpty());
}

}  // namespace
}  // namespace orva::testing
