// The measurement view's panels in the main window: a window made larger before the view is
// first shown gives the diagram, like every other panel, its share of the room.
#include <QApplication>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "test_support.h"
#include "view/cie/frm_cie.h"
#include "view/page/frm_view.h"

namespace orva::testing {
namespace {

using ViewPanels = MainWindowTest;

struct PanelShares {
  double upper = 0;    // of the page's height: the spectrum chart and the diagram
  double diagram = 0;  // of the upper area's width
  int diagramSide = 0;
};

double firstShare(const QSplitter& splitter) {
  const QList<int> parts = splitter.sizes();
  return static_cast<double>(parts[0]) / (parts[0] + parts[1]);
}

TEST_F(ViewPanels, AWindowMadeLargerBeforeTheViewIsFirstShownGrowsTheDiagramWithTheOtherPanels) {
  // The captions the program ships with: the spectrum chart's toolbar is as wide as in use.
  writeLanguageFile(readFile(shippedLanguageFile()));
  const auto viewShownAt = [&](QSize windowSize) {
    auto form = makeForm();
    form->show();
    if (windowSize.isValid()) form->resize(windowSize);
    QApplication::processEvents();
    QTabBar* tabs = form->pcMain->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(form->pcMain->indexOf(form->fsVIEW)).center());
    QApplication::processEvents();
    const TfrmView& view = *form->frmView();
    PanelShares shares;
    shares.upper = firstShare(*view.Splitter1);
    shares.diagram = 1.0 - firstShare(*view.Splitter2);
    shares.diagramSide = view.frmCIE1->components().find<QWidget>(QStringLiteral("imgCIE1931"))->width();
    form->hide();
    return shares;
  };
  // The window as it starts is narrower than the spectrum chart's toolbar and the diagram need
  // side by side (they squeeze each other there); a little wider, every panel has its size.
  const PanelShares atStart = viewShownAt(QSize(1000, 742));
  const PanelShares larger = viewShownAt(QSize(1900, 1040));
  EXPECT_NEAR(larger.upper, atStart.upper, 0.03);
  EXPECT_NEAR(larger.diagram, atStart.diagram, 0.03);
  EXPECT_GT(larger.diagramSide, atStart.diagramSide * 1.3)
      << atStart.diagramSide << " -> " << larger.diagramSide;
}

}  // namespace
}  // namespace orva::testing
