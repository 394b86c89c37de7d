/*
 * Drives the spectrum frame as a user would, by clicking its buttons, typing in its maximum box
 * and sending mouse events, then checks the chart model, the widgets and the recorded prompts. The
 * fixture writes a small language file, loads it as both message source and caption source, and
 * hands both to the frame with the measurement queue. Widgets are found by object name, so
 * renaming one breaks these tests. Tests that need a curve add one triangular spectrum peaking at
 * 550 nm.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "app/ini/ini_file.h"
#include "app/language/sp_lang.h"
#include "app/ui/slider_switch.h"
#include "tests/view/spectrum/spectrum_fixture.h"
#include "view/spectrum/frm_sptm.h"
#include "view/spectrum/spectrum_chart_widget.h"

namespace orva::testing {
namespace {

// The escaped \\n reaches the file as a backslash and an n, which LoadLanguage turns into a line
// break. Under ENG, ssbFIT and the slider's off caption have no key, which exercises the fallback
// texts.
constexpr char kLanguages[] =
    "[ENG]\n"
    "M_VIEW_INPUT_POSITIVE_INTEGER=Please enter a positive whole number.\n"
    "ssbREL.Caption=Rel\\nscale\n"
    "ssbREL.Hint=Relative scale\n"
    "sLabel1.Caption=Peak marker\n"
    "slPeak.Caption=must stay\n"
    "sSliderShowPeak.SliderCaptionOn=Shown\n"
    "[JPN]\n"
    "ssbFIT.Caption=Fit-J\n";

class FrmSptmTest : public ::testing::Test {
 protected:
  // The language file has to exist before the two readers open it, and both readers before Init,
  // which takes them by pointer.
  void SetUp() override {
    ASSERT_TRUE(writeFile(languagePath(), kLanguages));
    language_ = std::make_unique<TSpLang>(prompts_, languagePath());
    captions_.load(languagePath());
    frame_.resize(900, 600);
    frame_.Init(&tank_, language_.get(), &captions_);
  }
  QString languagePath() const { return home_.filePath(QStringLiteral("ORVAlang.ini")); }
  template <class T>
  T* find(const char* name) const {
    return frame_.components().find<T>(QLatin1String(name));
  }
  QComboBox* maxBox() const { return find<QComboBox>("cbSptmMaxValue"); }
  void enterInMaxBox(const QString& text) {
    maxBox()->setEditText(text);
    QTest::keyClick(maxBox(), Qt::Key_Return);
  }
  // The entry is queued and flagged as shown before it joins the chart, so that fitting the scale
  // counts it. The default shape has a result peak value of 3.0 and a spectrum scale of 2.5.
  TSPTankQItem& addEntry() {
    TSPTankQItem* entry = tank_.AddMeasurement(*ShapedResult({}), u"M-100", u"12345678");
    entry->flags = 1;
    frame_.AddRecord(*entry);
    return *entry;
  }
  const ChartAxis& leftAxis() const { return frame_.chart()->model().left; }

  ScratchDataHome home_;
  ScriptedPrompts prompts_;
  std::unique_ptr<TSpLang> language_;
  IniFile captions_;
  TSPTankQMgr tank_;
  // Declared last and so destroyed first, while the queue, captions and prompts it was given still
  // exist. Its colour callback returns false, as a cancelled dialog does.
  TfrmSptm frame_{nullptr, &prompts_, [](TColor&) { return false; }};
};

TEST_F(FrmSptmTest, StartsRelativeWithTheMaximumBoxFilledAndDisabled) {
  QComboBox* box = maxBox();
  // The list has nine steps per decade: index 0 is 10, 9 is 100, 18 is 1000 and 35 is 90000,
  // followed by 100000 at 36.
  ASSERT_EQ(box->count(), TfrmSptm::kMaxValueItems);
  EXPECT_EQ(box->itemText(0), QStringLiteral("10"));
  EXPECT_EQ(box->itemText(9), QStringLiteral("100"));
  EXPECT_EQ(box->itemText(18), QStringLiteral("1000"));
  EXPECT_EQ(box->itemText(35), QStringLiteral("90000"));
  EXPECT_EQ(box->itemText(36), QStringLiteral("100000"));
  EXPECT_EQ(box->currentText(), QStringLiteral("20"));
  EXPECT_FALSE(box->isEnabled());
  EXPECT_TRUE(find<QToolButton>("ssbREL")->isChecked());
  EXPECT_FALSE(find<QWidget>("cbMircomolchk")->isVisibleTo(&frame_));
  EXPECT_FALSE(find<QWidget>("plMark")->isVisibleTo(&frame_));
  EXPECT_EQ(frame_.chart()->model().bottom.title, QStringLiteral("Wavelength (nm)"));
  EXPECT_TRUE(leftAxis().title.isEmpty());
}

TEST_F(FrmSptmTest, ScaleButtonsSetTheAxisAndTheBoxFollowsOnlyAbs) {
  addEntry();
  find<QToolButton>("ssbABS")->click();
  EXPECT_DOUBLE_EQ(leftAxis().maximum, 21.0);
  EXPECT_TRUE(maxBox()->isEnabled());
  EXPECT_EQ(leftAxis().title, QStringLiteral("mWm-2"));
  // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
  // test has to emit it.
  maxBox()->setCurrentIndex(1);
  emit maxBox()->activated(1);  // closing the list on "20"
  EXPECT_DOUBLE_EQ(leftAxis().maximum, 20.0);

  find<QToolButton>("ssbFIT")->click();
  EXPECT_DOUBLE_EQ(leftAxis().maximum, 3.0);
  EXPECT_FALSE(maxBox()->isEnabled());
  find<QToolButton>("ssbREL")->click();
  EXPECT_DOUBLE_EQ(leftAxis().maximum, 1.0);
  EXPECT_TRUE(leftAxis().title.isEmpty());
}

TEST_F(FrmSptmTest, TheMaximumBoxTakesOnlyPositiveNumbers) {
  find<QToolButton>("ssbABS")->click();
  // The frame is not shown, so the box gets no focus event by itself. It receives this one while
  // it holds 20, the text that a refused entry must fall back to.
  QFocusEvent focusIn(QEvent::FocusIn);
  QCoreApplication::sendEvent(maxBox(), &focusIn);
  // A number needs digits on both sides of its separator, no minus sign or exponent, and a value
  // above zero. A comma also separates decimals, so 0,0 is refused as zero.
  for (const char* refused : {"abc", "", "0", "-5", "0,0", "-", ".5", "5.", "1e3", "2.5.1"}) {
    prompts_.messages.clear();
    enterInMaxBox(QString::fromLatin1(refused));
    ASSERT_EQ(prompts_.messages.size(), 1) << refused;
    EXPECT_EQ(prompts_.messages.front(), QStringLiteral("Please enter a positive whole number.")) << refused;
    EXPECT_EQ(maxBox()->currentText(), QStringLiteral("20")) << refused;
    EXPECT_DOUBLE_EQ(leftAxis().maximum, 21.0) << refused;
  }
  prompts_.messages.clear();
  enterInMaxBox(QStringLiteral("50"));
  EXPECT_TRUE(prompts_.messages.isEmpty());
  EXPECT_DOUBLE_EQ(leftAxis().maximum, 50.0);
  EXPECT_FLOAT_EQ(frame_.GetMaxValue(), 50.0f);
  // The ABS button runs the axis one past the box, 50 + 1 = 51, whereas a typed value becomes the
  // maximum itself.
  find<QToolButton>("ssbABS")->click();
  EXPECT_DOUBLE_EQ(leftAxis().maximum, 51.0);
  enterInMaxBox(QStringLiteral("0,25"));
  EXPECT_TRUE(prompts_.messages.isEmpty());
  EXPECT_DOUBLE_EQ(leftAxis().maximum, 0.25);
}

TEST_F(FrmSptmTest, ShowPeakMarksThePeakAtTheModesHeight) {
  TSPTankQItem& entry = addEntry();
  auto* slider = find<SliderSwitch>("sSliderShowPeak");
  TSpExpSptm& sptm = *frame_.sptm();
  const SptmMark* peak = sptm.FindMark(TSpExpSptm::kPeakMark);
  EXPECT_EQ(peak->shown, 0);

  slider->click();
  EXPECT_TRUE(frame_.showPeak());
  EXPECT_EQ(find<QLabel>("slPeak")->text(), QStringLiteral("550"));
  EXPECT_FALSE(find<QLabel>("slbPeak")->isHidden());
  EXPECT_EQ(peak->shown, 1);
  EXPECT_EQ(peak->wavelength, 550);
  EXPECT_EQ(peak->line->points.back().y(), 1.0);

  find<QToolButton>("ssbABS")->click();
  EXPECT_EQ(peak->line->points.back().y(), 20.0);  // the box's 20 over a fitted 0
  find<QToolButton>("ssbFIT")->click();
  EXPECT_EQ(peak->line->points.back().y(), 3.0);
  EXPECT_EQ(sptm.currentEntry, &entry);

  slider->click();
  EXPECT_EQ(peak->shown, 0);
  EXPECT_TRUE(find<QLabel>("slPeak")->text().isEmpty());
  EXPECT_TRUE(find<QLabel>("slbPeak")->isHidden());
}

TEST_F(FrmSptmTest, TheMarkButtonShowsTheGridAndItsClicksReachTheMarks) {
  addEntry();
  find<QRadioButton>("srbMark")->click();
  EXPECT_TRUE(find<QWidget>("plMark")->isVisibleTo(&frame_));
  frame_.show();
  QTableWidget* grid = frame_.grid();
  const QPoint showCell = grid->visualItemRect(grid->item(1, 2)).center();
  QMouseEvent press(QEvent::MouseButtonPress, showCell, grid->viewport()->mapToGlobal(showCell), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // Item views take mouse input through their viewport, and visualItemRect gives viewport
  // coordinates, so the press is sent there.
  QCoreApplication::sendEvent(grid->viewport(), &press);
  EXPECT_EQ(frame_.sptm()->FindMark(QStringLiteral("Mark2"))->shown, 1);
  // Row 4 is the first series row. Mark2 stands at 410 nm, 140 nm from the peak and outside the
  // triangle's half width of 100, hence zero.
  EXPECT_EQ(grid->item(4, 2)->text(), QStringLiteral("0.00000"));
  find<QRadioButton>("srbMark")->click();
  EXPECT_FALSE(find<QWidget>("plMark")->isVisibleTo(&frame_));
}

TEST_F(FrmSptmTest, LoadLanguageRecaptionsByClassAndLeavesOwnLabels) {
  frame_.LoadLanguage(QStringLiteral("ENG"));
  EXPECT_EQ(find<QToolButton>("ssbREL")->text(), QStringLiteral("Rel\nscale"));
  EXPECT_EQ(find<QToolButton>("ssbREL")->toolTip(), QStringLiteral("Relative scale"));
  EXPECT_EQ(find<QToolButton>("ssbFIT")->text(), QStringLiteral("TsSpeedButton"));
  EXPECT_EQ(find<QLabel>("sLabel1")->text(), QStringLiteral("Peak marker"));
  EXPECT_EQ(find<QLabel>("slbPeak")->text(), QStringLiteral("TsLabel"));
  // The language file does hold a caption for slPeak, but this label displays the peak wavelength
  // and must not take it.
  EXPECT_TRUE(find<QLabel>("slPeak")->text().isEmpty());
  auto* slider = find<SliderSwitch>("sSliderShowPeak");
  EXPECT_EQ(slider->onCaption(), QStringLiteral("Shown"));
  EXPECT_EQ(slider->offCaption(), QStringLiteral("TsSlider Off"));
  EXPECT_EQ(find<QWidget>("cbMircomolchk")->property("text").toString(), QStringLiteral("\u03BCmol"));
  frame_.LoadLanguage(QStringLiteral("JPN"));
  EXPECT_EQ(find<QToolButton>("ssbFIT")->text(), QStringLiteral("Fit-J"));
}

}  // namespace
}  // namespace orva::testing
