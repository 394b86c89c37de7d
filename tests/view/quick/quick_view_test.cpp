// The quick views: the BASIC items and values, the CRI bars, the polar plot and the GAI point.
// With ORVA_SHOTS_DIR set the pictures of the panels are kept there.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <iterator>

#include "app/ini/ini_file.h"
#include "app/settings/settings_file.h"
#include "tests/app/support/app_test_support.h"
#include "view/quick/cri_polar_plot.h"
#include "view/quick/frm_basic.h"
#include "view/quick/frm_cri.h"
#include "view/quick/frm_cri_polar.h"
#include "view/quick/frm_gai.h"
#include "view/quick/frm_quick_view.h"
#include "view/record_table/sp_exp_bset.h"
#include "view/record_table/sp_exp_cds.h"

namespace orva::testing {
namespace {

TSPTankQItem* addEntry(TSPTankQMgr& tank) {
  auto result = ColourResultCreate();
  result->cct = 4012;
  result->yxy[1] = 0.3805f;
  result->yxy[2] = 0.3768f;
  result->dominantWavelength = 581.4f;
  result->peakWavelength = 603.0f;
  result->illuminance = 512.25f;
  result->ra = 82.5f;
  for (int i = 0; i < 15; ++i) result->ri[i] = 60.0f + 2.0f * static_cast<float>(i);
  result->ri[8] = -40.0f;
  result->gai = 135.0f;
  return tank.AddMeasurement(*result, u"TZ", u"S1");
}

QStringList valueTexts(const TfrmBasic& basic) {
  QStringList texts;
  for (int i = 0; i < TfrmBasic::kItems; ++i) texts << basic.valueLabel(i)->text();
  return texts;
}

class QuickViewTest : public ::testing::Test {
 protected:
  QuickViewTest() {
    view_.resize(420, 420);
    view_.Init(&tank_, nullptr);
    view_.show();
  }
  IniFile settings() const { return IniFile(settingsFilePath()); }

  ScratchDataHome home_;
  TSPTankQMgr tank_;
  TfrmQuickView view_;
};

TEST_F(QuickViewTest, BasicShowsTheDefaultItemsWithValuesAndUnits) {
  EXPECT_EQ(view_.basic()->ItemNames(), (QStringList{"CCT", "x", "y", "LambdaD", "LambdaP"}));
  EXPECT_EQ(valueTexts(*view_.basic()), QStringList(5, QStringLiteral("0")));
  const TSPTankQItem* entry = addEntry(tank_);
  view_.ShowRecord(*entry, 1);
  EXPECT_EQ(valueTexts(*view_.basic()), (QStringList{"4012K", "0.3805", "0.3768", "581nm", "603nm"}));
  view_.basic()->Reset();
  view_.ShowRecordByName(QStringLiteral("no such entry"));
  EXPECT_EQ(valueTexts(*view_.basic()), QStringList(5, QStringLiteral("0")));
  view_.ShowRecordByName(entry->name);
  EXPECT_EQ(view_.basic()->valueLabel(0)->text(), QStringLiteral("4012K"));
}

// Whatever the item's format: a light without a CCT has no Duv, which reads -999.0000.
TEST_F(QuickViewTest, NotMeasuredShowsNaInEveryFormat) {
  IniFile ini(settingsFilePath());
  ASSERT_TRUE(ini.writeString(QStringLiteral("BASIC_INFO"), QStringLiteral("COLUMN1"), QStringLiteral("LambdaD")));
  ASSERT_TRUE(ini.writeString(QStringLiteral("BASIC_INFO"), QStringLiteral("COLUMN2"), QStringLiteral("CRI")));
  ASSERT_TRUE(
      ini.writeString(QStringLiteral("BASIC_INFO"), QStringLiteral("COLUMN3"), QStringLiteral("Duv")));
  view_.LoadBasicItems(1);
  EXPECT_EQ(view_.basic()->ItemNames().mid(0, 3), (QStringList{"LambdaD", "CRI", "Duv"}));
  TSPTankQItem* entry = addEntry(tank_);
  entry->result->dominantWavelength = NotMeasured;
  entry->result->ra = NotMeasured;
  entry->result->duv = NotMeasured;
  view_.ShowRecord(*entry, 1);
  for (int item = 0; item < 3; ++item)
    EXPECT_EQ(view_.basic()->valueLabel(item)->text(), QStringLiteral("N/A")) << item;
  entry->result->ra = -999.5f;
  view_.ShowRecord(*entry, 1);
  EXPECT_EQ(view_.basic()->valueLabel(1)->text(), QStringLiteral("-999.5"));
}

TEST_F(QuickViewTest, TheLuxFlagSwapsLuxAndLvInTheLabelsAndTheSettings) {
  IniFile ini(settingsFilePath());
  ASSERT_TRUE(ini.writeString(QStringLiteral("BASIC_INFO"), QStringLiteral("COLUMN2"), QStringLiteral("LUX")));
  view_.SetDevice(1, 0);
  EXPECT_EQ(view_.basic()->nameLabel(1)->text(), QStringLiteral("LUX"));
  view_.SetDevice(0, 0);
  EXPECT_EQ(view_.basic()->nameLabel(1)->text(), QStringLiteral("Lv"));
  EXPECT_EQ(settings().readString(QStringLiteral("BASIC_INFO"), QStringLiteral("COLUMN2"), {}), QStringLiteral("Lv"));
  EXPECT_EQ(view_.luxFlag(), 0);

  // A shown entry swaps the labels by its own flag, without touching the settings.
  const TSPTankQItem* entry = addEntry(tank_);
  view_.ShowRecord(*entry, 1);
  EXPECT_EQ(view_.basic()->nameLabel(1)->text(), QStringLiteral("LUX"));
  EXPECT_EQ(view_.basic()->valueLabel(1)->text().left(3), QStringLiteral("512"));
  EXPECT_EQ(settings().readString(QStringLiteral("BASIC_INFO"), QStringLiteral("COLUMN2"), {}), QStringLiteral("Lv"));
  view_.SetDevice(1, 1);
  EXPECT_EQ(settings().readString(QStringLiteral("BASIC_INFO"), QStringLiteral("COLUMN2"), {}), QStringLiteral("LUX"));
}

TEST_F(QuickViewTest, RefreshingTheBasicValuesOfAnUnknownNameShowsTheTextsForNoEntry) {
  view_.RefreshBasicValues(QStringLiteral("nothing"));
  EXPECT_EQ(view_.basic()->valueLabel(1)->text(), QStringLiteral("0.00000"));
}

TEST_F(QuickViewTest, ShowsOnePanelAtATimeAndTheTm30ChoiceShowsBasic) {
  const auto shown = [this] {
    QStringList names;
    for (const char* name : {"plBasic", "plCRI", "plGAI", "plCRI2"})
      if (view_.components().find<QWidget>(QLatin1String(name))->isVisible()) names << QLatin1String(name);
    return names;
  };
  EXPECT_EQ(shown(), QStringList{"plBasic"});
  view_.components().find<QRadioButton>(QStringLiteral("srbCRI"))->click();
  EXPECT_EQ(shown(), QStringList{"plCRI"});
  view_.components().find<QRadioButton>(QStringLiteral("srbCIR2"))->click();
  EXPECT_EQ(shown(), QStringList{"plCRI2"});
  view_.srbGAIClick();
  EXPECT_EQ(shown(), QStringList{"plGAI"});
  view_.fkClick();
  EXPECT_EQ(shown(), QStringList{"plBasic"});
  EXPECT_FALSE(view_.components().find<QWidget>(QStringLiteral("srbGAI"))->isVisible());
  EXPECT_FALSE(view_.components().find<QWidget>(QStringLiteral("fk"))->isVisible());
}

TEST_F(QuickViewTest, CriBarsCarryTheirLabelsColoursAndValuesAndResetToZero) {
  TfrmCRI& cri = *view_.cri();
  ASSERT_EQ(cri.bars().size(), 15u);
  const TSPTankQItem* entry = addEntry(tank_);
  view_.ShowRecord(*entry, 1);
  ASSERT_EQ(cri.bars().size(), 15u);
  EXPECT_EQ(cri.bars()[0].label, QStringLiteral("R1"));
  EXPECT_EQ(cri.bars()[0].colour, 0xA1BFF8u);
  EXPECT_EQ(cri.bars()[8].colour, 0x2800DCu);
  EXPECT_EQ(cri.bars()[14].label, QStringLiteral("R15"));
  EXPECT_EQ(cri.bars()[14].colour, 0xB9DCFDu);
  EXPECT_EQ(cri.bars()[8].value, -40.0f);
  EXPECT_EQ(cri.bars()[3].value, 66.0f);

  view_.srbCRIClick();
  const QImage shot = cri.grab().toImage();
  // R9's deep red bar runs left of the zero line; R1's salmon bar to its value.
  const QRect r9 = cri.barRect(8);
  EXPECT_LT(r9.left(), cri.valueColumn(0.0f));
  EXPECT_EQ(shot.pixelColor(r9.center() * shot.devicePixelRatio()), QColor(0xDC, 0x00, 0x28));
  const QRect r1 = cri.barRect(0);
  EXPECT_EQ(shot.pixelColor(r1.center() * shot.devicePixelRatio()), QColor(0xF8, 0xBF, 0xA1));
  EXPECT_NEAR(r1.right(), cri.valueColumn(60.0f), 1);

  cri.Reset();
  ASSERT_EQ(cri.bars().size(), 15u);
  for (int i = 0; i < 15; ++i) {
    EXPECT_EQ(cri.bars()[static_cast<std::size_t>(i)].value, 0.0f) << i;
    EXPECT_EQ(cri.bars()[static_cast<std::size_t>(i)].label, QStringLiteral("R%1").arg(i + 1));
    EXPECT_EQ(cri.bars()[static_cast<std::size_t>(i)].colour, TfrmCRI::kBarColours[i]);
  }
}

// Indices just under and at 100 are written whole right of their bars, at the panel's sizes.
TEST_F(QuickViewTest, CriBarValuesNearAHundredAreWrittenWholeInsideThePanel) {
  TSPTankQItem* entry = addEntry(tank_);
  for (int i = 0; i < 15; ++i) entry->result->ri[i] = i % 3 == 0 ? 100.0f : 99.0f - 0.1f * static_cast<float>(i);
  view_.ShowRecord(*entry, 1);
  view_.srbCRIClick();
  TfrmCRI& cri = *view_.cri();
  for (const int width : {420, 300, 220}) {
    view_.resize(width, 420);
    QApplication::processEvents();
    cri.grab();
    int values = 0;
    for (const PaintedText& text : cri.paintedTexts()) {
      EXPECT_TRUE(cri.rect().contains(text.extent)) << width << ": \"" << text.text.toStdString() << "\" is cut";
      const auto& ri = entry->result->ri;
      values += std::any_of(std::begin(ri), std::end(ri),
                            [&](float index) { return text.text == QString::number(index, 'f', 1); });
    }
    EXPECT_EQ(values, 15) << width;
  }
}

TEST(CriPolarVertices, LieOnTheirSpokesAndANegativeValueLiesBeyondTheCentre) {
  float ri[15];
  for (float& r : ri) r = 100.0f;
  const int side = 400;
  const int radius = static_cast<int>(200 * 0.7425f);  // 148
  auto full = CriPolarVertices(side, ri, 100.0f);
  // R1 at -67.5 degrees, R5 at 22.5, Ra at 270 (straight up).
  EXPECT_EQ(full[0], QPoint(static_cast<int>(200 + std::cos(-67.5 * M_PI / 180) * radius),
                            static_cast<int>(200 + std::sin(-67.5 * M_PI / 180) * radius)));
  EXPECT_NEAR(full[15].x(), 200, 1);
  EXPECT_EQ(full[15].y(), 200 - radius);
  for (const QPoint& vertex : full)
    EXPECT_NEAR(std::hypot(vertex.x() - 200, vertex.y() - 200), radius, 1.5);

  ri[8] = 40.0f;
  const QPoint plus = CriPolarVertices(side, ri, 100.0f)[8];
  ri[8] = -40.0f;
  const QPoint minus = CriPolarVertices(side, ri, 100.0f)[8];
  // Mirrored through the centre.
  EXPECT_NEAR(minus.x() - 200, 200 - plus.x(), 1);
  EXPECT_NEAR(minus.y() - 200, 200 - plus.y(), 1);

  // A vertex that would fall left of or above the picture comes back by its absolute value.
  ri[0] = -400.0f;  // R1's spoke points up and right: beyond the centre is down and left
  const auto mirrored = CriPolarVertices(side, ri, 400.0f);
  EXPECT_EQ(mirrored[15].y(), 4 * radius - 200) << "Ra straight up, 4 radii";
  EXPECT_EQ(mirrored[0].x(), -static_cast<int>(200 - std::cos(67.5 * M_PI / 180) * radius * 4));
  EXPECT_GT(mirrored[0].y(), 200);
}

TEST_F(QuickViewTest, ThePolarPlotDrawsTheVerticesOfTheShownEntry) {
  view_.srbCIR2Click();
  TTfrmCRI2& pie = *view_.criPie();
  const TSPTankQItem* entry = addEntry(tank_);
  view_.ShowRecord(*entry, 1);
  const QImage& picture = pie.picture();
  const int side = pie.pictureRect().width();
  ASSERT_EQ(pie.pictureRect().height(), side);
  ASSERT_GT(side, 100);
  const auto vertices = CriPolarVertices(side, entry->result->ri, entry->result->ra);
  for (const QPoint& vertex : vertices) EXPECT_EQ(picture.pixelColor(vertex), QColor(Qt::blue));
  // R9 at -40 lies across the centre from its spoke's direction (112.5 degrees, down-left).
  EXPECT_LT(vertices[8].y(), side / 2);
  EXPECT_GT(vertices[8].x(), side / 2);
}

TEST_F(QuickViewTest, GaiIsDrawnAt120For135AndRaIsNeverClamped) {
  TSPTankQItem* entry = addEntry(tank_);
  view_.ShowRecord(*entry, 1);
  ASSERT_TRUE(view_.gai()->point().has_value());
  EXPECT_EQ(*view_.gai()->point(), QPointF(82.5, 120.0));
  entry->result->gai = 95.0f;
  entry->result->ra = 104.0f;
  view_.ShowRecord(*entry, 1);
  EXPECT_EQ(*view_.gai()->point(), QPointF(104.0, 95.0));
  entry->result->ra = 96.0f;
  view_.ShowRecord(*entry, 1);
  view_.srbGAIClick();
  const QImage shot = view_.gai()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(view_.gai()->pixelOf({85, 85}) * shot.devicePixelRatio()), QColor(0xFF, 0x80, 0x80));
  EXPECT_EQ(shot.pixelColor((view_.gai()->pixelOf({96, 95}) + QPoint(2, 0)) * shot.devicePixelRatio()),
            QColor(0x80, 0xFF, 0x00));
  view_.gai()->Reset();
  EXPECT_FALSE(view_.gai()->point().has_value());
}

TEST_F(QuickViewTest, PanelsAsTheUserSeesThem) {
  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  if (!folder.isEmpty()) QDir().mkpath(folder);
  TSPTankQItem* entry = addEntry(tank_);
  entry->result->gai = 98.0f;
  view_.ShowRecord(*entry, 1);
  struct Panel {
    const char* radio;
    const char* file;
  };
  for (const Panel panel : {Panel{"srbBASIC", "quick-basic.png"}, Panel{"srbCRI", "quick-cri.png"},
                            Panel{"srbCIR2", "quick-cri-pie.png"}, Panel{"srbGAI", "quick-gai.png"}}) {
    if (QLatin1String(panel.radio) == QLatin1String("srbGAI"))
      view_.srbGAIClick();
    else
      view_.components().find<QRadioButton>(QLatin1String(panel.radio))->click();
    const QImage shot = view_.grab().toImage();
    EXPECT_EQ(shot.size(), view_.size() * shot.devicePixelRatio()) << panel.file;
    if (!folder.isEmpty()) {
      EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + QLatin1String(panel.file)));
    }
  }
  EXPECT_EQ(view_.basic()->valueLabel(0)->text(), QStringLiteral("4012K"));
}

// Runs the BASIC list button; while its dialog is open, `inDialog` works it and must close it.
void runListButton(TfrmQuickView& view, const std::function<void(TSpExpBSet&)>& inDialog) {
  TSpExpBSet& setup = *view.basic()->columnSetup();
  bool ran = false;
  QTimer::singleShot(0, &setup, [&] {
    ran = true;
    inDialog(setup);
    if (setup.isVisible()) setup.tbCancelClick();
  });
  view.components().find<QToolButton>(QStringLiteral("ssbBASIClist"))->click();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(setup.isVisible());
}

// Puts the item into slot 0 of the dialog's BASIC page.
void putIntoFirstSlot(TSpExpBSet& setup, const QString& item) {
  auto* available = setup.components().find<QListWidget>(QStringLiteral("slbAll"));
  const QList<QListWidgetItem*> found = available->findItems(QStringLiteral("  ") + item, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  available->setCurrentItem(found.front(), QItemSelectionModel::ClearAndSelect);
  setup.components().find<QListWidget>(QStringLiteral("slbBasic"))->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
  setup.ssbRightClick();
}

TEST_F(QuickViewTest, TheListButtonOpensTheBasicSetupAndACommitShowsTheNewItemForTheGridsCurrentRow) {
  EXPECT_EQ(view_.components().find<QToolButton>(QStringLiteral("ssbBASIClist"))->toolTip(),
            QStringLiteral("Set the BASIC features"));
  TSPTankQItem* first = addEntry(tank_);
  TSPTankQItem* second = addEntry(tank_);
  second->result->ra = 91.5f;
  TSpExpCDS table(NumberSeparators{});
  table.Add(*first);
  table.Add(*second);
  QTableView grid;
  grid.setModel(&table);
  grid.setCurrentIndex(table.index(1, 0));
  view_.SetRecordGrid(&grid);
  view_.ShowRecord(*first, 1);

  // Cancel: nothing read again, nothing refreshed.
  runListButton(view_, [](TSpExpBSet& setup) {
    EXPECT_EQ(setup.page(), 1);
    putIntoFirstSlot(setup, QStringLiteral("CRI"));
    setup.tbCancelClick();
  });
  EXPECT_EQ(view_.basic()->ItemNames().front(), QStringLiteral("CCT"));
  EXPECT_EQ(view_.basic()->valueLabel(0)->text(), QStringLiteral("4012K"));

  runListButton(view_, [](TSpExpBSet& setup) {
    putIntoFirstSlot(setup, QStringLiteral("CRI"));
    setup.tbCommitClick();
  });
  EXPECT_EQ(settings().readString(QStringLiteral("BASIC_INFO"), QStringLiteral("COLUMN1"), {}), QStringLiteral("CRI"));
  EXPECT_EQ(view_.basic()->ItemNames(), (QStringList{"CRI", "x", "y", "LambdaD", "LambdaP"}));
  EXPECT_EQ(view_.basic()->valueLabel(0)->text(), QStringLiteral("91.5"));
}

TEST_F(QuickViewTest, ACommitWithAnEmptyGridOnlyReadsTheItemsAgain) {
  TSpExpCDS table(NumberSeparators{});
  QTableView grid;
  grid.setModel(&table);
  view_.SetRecordGrid(&grid);
  view_.SetDevice(0, 0);
  runListButton(view_, [](TSpExpBSet& setup) {
    // The lux flag of the last meter decides the wording the dialog offers.
    putIntoFirstSlot(setup, QStringLiteral("Lv"));
    setup.tbCommitClick();
  });
  EXPECT_EQ(view_.basic()->nameLabel(0)->text(), QStringLiteral("Lv"));
  EXPECT_EQ(view_.basic()->valueLabel(0)->text(), QStringLiteral("0"));
}

}  // namespace
}  // namespace orva::testing
