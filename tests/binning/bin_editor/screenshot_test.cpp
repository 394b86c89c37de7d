// Both panels of the editor with the example set, as the user sees them. With ORVA_SHOTS_DIR set
// the pictures are kept there.
#include <QImage>

#include "data/bins/bin_file_io.h"
#include "editor_fixture.h"

namespace orva::testing {
namespace {

TEST_F(BinEditorTest, BothPanelsPaintTheExampleSet) {
  ASSERT_TRUE(editor_->LoadBinFile(ExampleBinSetPath(kProgramFolder)));
  editor_->SetLanguageCode(QStringLiteral("ENG"));
  editor_->sgBinTlbMouseUp(3, 1);
  editor_->sgElpsTlbMouseUp(2, 1);
  grid("sgBinTlb")->setCurrentCell(0, 0);
  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  if (!folder.isEmpty()) QDir().mkpath(folder);

  struct Panel {
    bool ellipses;
    const char* grid;
    const char* file;
  };
  for (const Panel panel :
       {Panel{false, "sgBinTlb", "bin-editor.png"}, Panel{true, "sgElpsTlb", "ellipse-editor.png"}}) {
    SCOPED_TRACE(panel.file);
    editor_->ShowEllipsePanel(panel.ellipses);
    editor_->show();
    const QImage shot = editor_->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(657, 488) * shot.devicePixelRatio());
    QTableWidget* table = grid(panel.grid);
    // The first row's Del cell, where the dialog shows it: black around its box.
    const QRect del = table->visualRect(table->model()->index(0, 1));
    const QPoint corner = table->viewport()->mapTo(editor_.get(), del.topLeft() + QPoint(1, 1));
    EXPECT_EQ(shot.pixelColor(corner * shot.devicePixelRatio()), QColor(Qt::black));
    // Every row of the set is on screen, the last one too.
    const QRect last = table->visualRect(table->model()->index(table->rowCount() - 1, 0));
    EXPECT_TRUE(table->viewport()->rect().contains(last)) << table->rowCount();
    if (!folder.isEmpty()) {
      EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + QLatin1String(panel.file)));
    }
    editor_->hide();
  }
}

}  // namespace
}  // namespace orva::testing
