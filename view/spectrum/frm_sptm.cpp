/*
 * Builds the spectrum page: a bar of scale and peak controls above a chart, with a grid of marks
 * below it. The widgets are made in the constructor, but the TSpExpSptm that does the chart's work
 * comes only with the first Init that brings a queue, so handlers check for it before use. Clicks
 * on the scale buttons meet in scaleClick, which sets the scale, shows the current record again
 * and then places the peak mark, whose height depends on that scale. Init should come before
 * LoadLanguage, which reads the settings that Init stores.
 */
#include "view/spectrum/frm_sptm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <utility>

#include "app/language/caption_rules.h"
#include "app/language/sp_lang.h"
#include "app/ui/combo_enter.h"
#include "app/ui/slider_switch.h"
#include "app/ui/typed_combo.h"
#include "app/ui/user_prompts.h"
#include "data/queues/t_color_qcolor.h"
#include "data/queues/whole_wavelength.h"
#include "instrument/colour/spectrum_peak_width.h"
#include "instrument/text/text_routines.h"
#include "view/spectrum/spectrum_chart_widget.h"
#include "data/bins/bin_numbers.h"
#include "data/items/numeric_text.h"

namespace orva {
namespace {

const QString kMicromol = QStringLiteral("\u03BCmol");

// Paints the grid's cells as usual, then what the chart's bookkeeping adds to them.
class MarkGridDelegate final : public QStyledItemDelegate {
 public:
  // Holds a reference to the page's pointer, not the object: the delegate is installed while the
  // pointer is still null, and picks up the object once Init has made it.
  MarkGridDelegate(QObject* parent, const std::unique_ptr<TSpExpSptm>& sptm)
      : QStyledItemDelegate(parent), sptm_(sptm) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (sptm_) sptm_->GridDrawCell(*painter, index.column(), index.row(), option.rect);
  }

 private:
  const std::unique_ptr<TSpExpSptm>& sptm_;
};

// A maximum the box accepts: a plain number, with a point or a comma, above 0; a dim spectrum
// peaks below 1.
std::optional<float> positiveNumber(const QString& text) {
  const std::optional<float> value = ReadPlainNumber(text.toStdString());
  // The negated comparison also turns away NaN, and isfinite turns away infinity.
  if (!value || !(*value > 0) || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// The table is built on the first call and kept for later ones.
const CaptionRules& frameCaptionRules() {
  static const CaptionRules rules = {
      {QStringLiteral("TsSlider"),
       {},
       {},
       false,
       {{CaptionTarget::OffCaption, QStringLiteral(".SliderCaptionOff"), true,
         QStringLiteral("TsSlider Off")},
        {CaptionTarget::OnCaption, QStringLiteral(".SliderCaptionOn"), true, QStringLiteral("TsSlider On")},
        nameHint("TsSlider")}},
      {QStringLiteral("TsLabel"),
       {QStringLiteral("sLabel1"), QStringLiteral("slbPeak")},
       {},
       false,
       {nameCaption("TsLabel")}},
      {QStringLiteral("TsCheckBox"), {}, {}, false, {nameHint("TsCheckBox"), nameCaption("TsCheckBox")}},
      {QStringLiteral("TsRadioButton"), {}, {}, false, {ownCaption(), ownHint()}},
      {QStringLiteral("TsSpeedButton"),
       {},
       {},
       false,
       {nameCaption("TsSpeedButton", true), nameHint("TsSpeedButton")}},
  };
  return rules;
}

}  // namespace

// prompts_ may refer to what ownPrompts_ holds, so ownPrompts_ has to be initialised first. A
// caller's own prompts are only referred to and must outlive the page.
TfrmSptm::TfrmSptm(QWidget* parent, UserPrompts* prompts, TSpExpSptm::ColourChooser colourDialog)
    : QWidget(parent),
      ownPrompts_(prompts ? nullptr : std::make_unique<QtUserPrompts>(this)),
      prompts_(prompts ? *prompts : *ownPrompts_),
      colourDialog_(std::move(colourDialog)) {
  nameComponent(this, QStringLiteral("frmSptm"), "TfrmSptm");
  if (!colourDialog_) {
    colourDialog_ = [this](TColor& colour) {
      const QColor chosen = QColorDialog::getColor(QColorOf(colour), this);
      // A cancelled dialog gives an invalid colour; the caller's colour then stays untouched and
      // false tells it so.
      if (!chosen.isValid()) return false;
      colour = TColorOf(chosen);
      return true;
    };
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto* bar = new QHBoxLayout;
  bar->setSpacing(5);

  // The group is exclusive by default, so checking one scale button releases the other two.
  auto* scaleGroup = new QButtonGroup(this);
  ssbREL_ = addScaleButton("ssbREL", "REL", &TfrmSptm::ssbRELClick);
  ssbFIT_ = addScaleButton("ssbFIT", "FIT", &TfrmSptm::ssbFITClick);
  ssbABS_ = addScaleButton("ssbABS", "ABS", &TfrmSptm::ssbABSClick);
  for (QToolButton* button : {ssbREL_, ssbFIT_, ssbABS_}) {
    scaleGroup->addButton(button);
    bar->addWidget(button);
  }
  // setChecked does not emit clicked, so no scale handler runs here.
  ssbREL_->setChecked(true);

  cbSptmMaxValue_ = components_.add(new QComboBox(this), QStringLiteral("cbSptmMaxValue"), "TsComboBox");
  makeTypedEditable(cbSptmMaxValue_);
  cbSptmMaxValue_->setMinimumContentsLength(7);
  // The filter catches the box gaining focus, which is when cbSptmMaxValueEnter saves its text.
  cbSptmMaxValue_->installEventFilter(this);
  onComboEnter(cbSptmMaxValue_, [this] { cbSptmMaxValueKeyDown(Qt::Key_Return); });
  // activated comes only from a user's choice, so filling the list in code does not set a maximum.
  connect(cbSptmMaxValue_, &QComboBox::activated, this, &TfrmSptm::cbSptmMaxValueCloseUp);
  bar->addWidget(cbSptmMaxValue_);

  srbMark_ = components_.add(new QRadioButton(QStringLiteral("Mark"), this), QStringLiteral("srbMark"), "TsRadioButton");
  // A lone radio button that is auto-exclusive could not be switched off again by a click; without
  // that it toggles the mark panel both ways.
  srbMark_->setAutoExclusive(false);
  connect(srbMark_, &QRadioButton::clicked, this, &TfrmSptm::srbMarkClick);
  bar->addWidget(srbMark_);
  cbMircomolchk_ = components_.add(new QCheckBox(kMicromol, this), QStringLiteral("cbMircomolchk"), "TsCheckBox");
  cbMircomolchk_->hide();
  connect(cbMircomolchk_, &QCheckBox::clicked, this, &TfrmSptm::cbMircomolchkClick);
  bar->addWidget(cbMircomolchk_);
  bar->addStretch();

  const auto addLabel = [&](const char* name, const char* text) {
    QLabel* label = components_.add(new QLabel(QLatin1String(text), this), QLatin1String(name), "TsLabel");
    bar->addWidget(label);
    return label;
  };
  sLabel1_ = addLabel("sLabel1", "Show Peak");
  sSliderShowPeak_ = components_.add(new SliderSwitch(this), QStringLiteral("sSliderShowPeak"), "TsSlider");
  connect(sSliderShowPeak_, &SliderSwitch::changing, this, &TfrmSptm::sSliderShowPeakChanging);
  bar->addWidget(sSliderShowPeak_);
  slbPeak_ = addLabel("slbPeak", "Peak:");
  slPeak_ = addLabel("slPeak", "");
  slbWidth_ = addLabel("slbWidth", "Width:");
  slWidth_ = addLabel("slWidth", "");
  column->addLayout(bar);

  Splitter1_ = components_.add(new QSplitter(Qt::Vertical, this), QStringLiteral("Splitter1"), "TsSplitter");
  Chart1_ = components_.add(new SpectrumChartWidget(Splitter1_), QStringLiteral("Chart1"), "TChart");
  Chart1_->onMouseDown = [this](int x, int y) { Chart1MouseDown(x, y); };
  Chart1_->onMouseMove = [this](int x, int y) { Chart1MouseMove(x, y); };
  plMark_ = components_.add(new QWidget(Splitter1_), QStringLiteral("plMark"), "TsPanel");
  auto* markColumn = new QVBoxLayout(plMark_);
  markColumn->setContentsMargins(0, 0, 0, 0);
  StringGrid1_ = components_.add(new QTableWidget(plMark_), QStringLiteral("StringGrid1"), "TStringGrid");
  StringGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1_->horizontalHeader()->hide();
  StringGrid1_->verticalHeader()->hide();
  StringGrid1_->setItemDelegate(new MarkGridDelegate(StringGrid1_, sptm_));
  // An item view receives its mouse presses on the viewport, so the filter goes there and not on
  // the grid.
  StringGrid1_->viewport()->installEventFilter(this);
  markColumn->addWidget(StringGrid1_);
  // When the page grows, the chart takes three parts of the added height and the mark grid one.
  Splitter1_->setStretchFactor(0, 3);
  Splitter1_->setStretchFactor(1, 1);
  plMark_->hide();
  column->addWidget(Splitter1_, 1);

  // Writes to the chart's model, so it has to follow the creation of Chart1_.
  SetAxisTitles(ScaleMode::Relative);
}

TfrmSptm::~TfrmSptm() = default;

QToolButton* TfrmSptm::addScaleButton(const char* name, const char* caption, void (TfrmSptm::*click)()) {
  auto* button = components_.add(new QToolButton(this), QLatin1String(name), "TsSpeedButton");
  button->setText(QLatin1String(caption));
  button->setCheckable(true);
  connect(button, &QToolButton::clicked, this, click);
  return button;
}

// The chart object is made once and kept: a later call with another queue does not replace it.
// Every call does turn the peak display off and take over the language settings, even when the
// queue is null.
void TfrmSptm::Init(TSPTankQMgr* tank, TSpLang* language, const IniFile* captionIni) {
  if (!sptm_ && tank != nullptr) {
    sptm_ = std::make_unique<TSpExpSptm>(Chart1_->model(), *StringGrid1_, colourDialog_, *tank);
    // Has to follow the creation of sptm_, because it also puts the chart on the relative scale.
    FillMaxValueList();
    plMark_->setVisible(srbMark_->isChecked());
  }
  showPeak_ = false;
  slbPeak_->hide();
  slbWidth_->hide();
  slPeak_->clear();
  slWidth_->clear();
  language_ = language;
  captionIni_ = captionIni;
}

// The peak is searched in the entry just added, without asking which entry is current.
void TfrmSptm::AddRecord(TSPTankQItem& entry) {
  if (!sptm_) return;
  sptm_->AddRecord(entry);
  SearchPeak(entry);
}

// Expects an entry with a result and a main spectrum, since both are dereferenced once the peak
// display is on. The old marks are hidden first, so none is left behind when the display is off.
void TfrmSptm::SearchPeak(const TSPTankQItem& entry) {
  if (!sptm_) return;
  sptm_->HidePeakMarks();
  if (!showPeak_) {
    slPeak_->clear();
    slbPeak_->hide();
    return;
  }
  PeakInfo info;
  SpecPeakFwhm(*entry.result->mainSpectrum, info);
  const float peak = info.peakWavelength;
  slPeak_->setText(QString::number(std::round(peak), 'f', 0));
  slbPeak_->show();
  // The mark's height follows the scale: 1 on the relative one, the axis maximum when fitted, and
  // on the absolute one the larger of the last fitted maximum and the box's value. With 35 fitted
  // and 20 in the box it is 35; with 50 in the box it is 50.
  double height = 1.0;
  if (sptm_->scaleMode == ScaleMode::Fit) height = sptm_->GetAxisMax();
  if (sptm_->scaleMode == ScaleMode::Absolute) height = std::max(sptm_->lastFittedMaximum, GetMaxValue());
  sptm_->SetMark(TSpExpSptm::kPeakMark, WholeWavelength(peak), height);
}

// Without caption settings only the unit's check box is written. Before Init has made the chart
// object, the captions and axis titles are set but the grid titles are left out.
void TfrmSptm::LoadLanguage(const QString& code) {
  if (captionIni_ != nullptr) {
    applyCaptionRules(frameCaptionRules(), components_, *captionIni_, code);
    const auto text = [&](const char* key, const QString& english) {
      return languageText(*captionIni_, code, key, english);
    };
    wavelengthTitle_ = text("M_WAVELENGTH_AXIS", QStringLiteral("Wavelength (nm)"));
    SetAxisTitles(sptm_ ? sptm_->scaleMode : ScaleMode::Relative);
    if (sptm_) {
      // The struct's initial texts serve as the fallbacks for missing keys.
      TSpExpSptm::GridTitles titles;
      titles.name = text("M_MARK_GRID_NAME", titles.name);
      titles.show = text("M_MARK_GRID_SHOW", titles.show);
      titles.colour = text("M_MARK_GRID_COLOR", titles.colour);
      titles.wavelength = text("M_MARK_GRID_WAVELENGTH", titles.wavelength);
      // The keys stand in the order of marks(), because the loop below pairs them by index.
      static const char* const kMarkKeys[TSpExpSptm::kMarkCount] = {
          "M_MARK_1",    "M_MARK_2",         "M_MARK_3",        "M_MARK_4",
          "M_MARK_PEAK", "M_MARK_HALF_WL_H", "M_MARK_HALF_WL_L"};
      for (std::size_t i = 0; i < titles.marks.size(); ++i)
        titles.marks[i] = text(kMarkKeys[i], sptm_->marks()[i].name);
      sptm_->SetGridTitles(std::move(titles));
    }
  }
  // Comes last because the caption rules cover check boxes too and may have given this one another
  // text.
  cbMircomolchk_->setText(kMicromol);
}

// Offers 10 to 90, 100 to 900, 1000 to 9000 and 10000 to 90000, then 100000: 37 items, of which
// index 1 is "20". The box starts disabled, as the scale starts out relative.
void TfrmSptm::FillMaxValueList() {
  cbSptmMaxValue_->clear();
  for (int power = 10; power <= 10000; power *= 10)
    for (int digit = 1; digit <= 9; ++digit) cbSptmMaxValue_->addItem(QString::number(digit * power));
  cbSptmMaxValue_->addItem(QStringLiteral("100000"));
  cbSptmMaxValue_->setCurrentIndex(1);
  if (sptm_) sptm_->SetRelativeScale();
  cbSptmMaxValue_->setEnabled(false);
}

void TfrmSptm::SetAxisTitles(ScaleMode mode) {
  SpectrumChartModel& chart = Chart1_->model();
  // Before Init there is no chart object, and the unit is taken as the non-photon one.
  const bool photon = sptm_ && sptm_->photon != 0;
  if (mode == ScaleMode::Relative)
    chart.left.title.clear();
  else
    chart.left.title = photon ? QStringLiteral("PPFD (\u03BCmolm-2s-1)") : QStringLiteral("mWm-2");
  chart.bottom.title = wavelengthTitle_;
  // Sent after both titles are in place, so the chart hears of them together.
  chart.NotifyChanged();
}

float TfrmSptm::GetMaxValue() const {
  // The index can still name the last chosen item after other text has been typed, so the item
  // counts only while its text equals the box's. With "20" chosen and "35" typed, the result is
  // 35.
  const int index = cbSptmMaxValue_->currentIndex();
  const QString text = cbSptmMaxValue_->currentText();
  if (index >= 0 && cbSptmMaxValue_->itemText(index) == text) return WideTextFloat(cbSptmMaxValue_->itemText(index));
  return WideTextFloat(text);
}

// The order matters: the scale is set before the record is shown again, and SearchPeak comes after
// both because it reads the scale mode and the axis maximum.
void TfrmSptm::scaleClick(ScaleMode mode) {
  if (!sptm_) return;
  sptm_->ClearArea();
  if (mode == ScaleMode::Relative) {
    sptm_->SetRelativeScale();
  } else if (mode == ScaleMode::Fit) {
    sptm_->FitScale();
  } else {
    const float value = GetMaxValue();
    sptm_->SetMaxValue(value);
    sptm_->SetAbsoluteScale(value);
  }
  // With no current entry the scale still changes, and there is simply nothing to show again.
  if (TSPTankQItem* current = sptm_->currentEntry) {
    sptm_->ShowRecord(current->name);
    SearchPeak(*current);
  }
  // The typed maximum is used by the absolute scale only.
  cbSptmMaxValue_->setEnabled(mode == ScaleMode::Absolute);
  SetAxisTitles(mode);
}

void TfrmSptm::ssbRELClick() {
  ssbREL_->setChecked(true);
  scaleClick(ScaleMode::Relative);
}

void TfrmSptm::ssbFITClick() {
  ssbFIT_->setChecked(true);
  scaleClick(ScaleMode::Fit);
}

void TfrmSptm::ssbABSClick() {
  ssbABS_->setChecked(true);
  scaleClick(ScaleMode::Absolute);
}

// Reads the chosen item by its index, not the edit text; a negative index means no item and is
// ignored.
void TfrmSptm::cbSptmMaxValueCloseUp(int index) {
  if (!sptm_ || index < 0) return;
  sptm_->SetMaxValue(WideTextFloat(cbSptmMaxValue_->itemText(index)));
}

void TfrmSptm::cbSptmMaxValueEnter() { savedMaxText_ = cbSptmMaxValue_->currentText(); }

// The Enter hook passes Key_Return; other keys are ignored. An accepted number goes straight to
// the chart, while a refused one brings a message and then the text saved when the box last gained
// focus.
void TfrmSptm::cbSptmMaxValueKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  if (const std::optional<float> value = positiveNumber(cbSptmMaxValue_->currentText())) {
    if (sptm_) sptm_->SetMaxValue(*value);
    return;
  }
  // Without a language object the message key itself is shown.
  const QString message = language_ ? language_->GetMsg(QStringLiteral("M_VIEW_INPUT_POSITIVE_INTEGER"))
                                    : QStringLiteral("M_VIEW_INPUT_POSITIVE_INTEGER");
  prompts_.showMessage(message);
  cbSptmMaxValue_->setEditText(savedMaxText_);
}

void TfrmSptm::cbMircomolchkClick() {
  if (!sptm_) return;
  // The flag has to change before the click handler runs, because SetAxisTitles picks the unit
  // from it. The curves are then refilled, and the marks are placed after them.
  sptm_->photon = cbMircomolchk_->isChecked() ? 1 : 0;
  if (ssbABS_->isChecked())
    ssbABSClick();
  else if (ssbFIT_->isChecked())
    ssbFITClick();
  else
    ssbRELClick();
  sptm_->RefillAll();
  sptm_->PlaceMarks();
}

void TfrmSptm::srbMarkClick() { plMark_->setVisible(srbMark_->isChecked()); }

void TfrmSptm::sSliderShowPeakChanging() {
  // With no current entry the flag still flips, and the next AddRecord acts on it.
  showPeak_ = !showPeak_;
  if (sptm_ && sptm_->currentEntry) SearchPeak(*sptm_->currentEntry);
}

void TfrmSptm::Chart1MouseDown(int x, int y) {
  if (sptm_) sptm_->ChartMouseDown(x, y, 2);
}

// A mark moves along the wavelength axis only, so y is dropped.
void TfrmSptm::Chart1MouseMove(int x, int) {
  if (sptm_) sptm_->DragMark(x);
}

void TfrmSptm::StringGrid1MouseDown(int x, int y) {
  if (sptm_) sptm_->GridMouseDown(x, y);
}

// Only listens: each event goes on to the base class, so the box still takes focus and the grid
// still handles its own press.
bool TfrmSptm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cbSptmMaxValue_ && event->type() == QEvent::FocusIn) cbSptmMaxValueEnter();
  // The box's events begin before the grid is made.
  if (event->type() == QEvent::MouseButtonPress && StringGrid1_ && watched == StringGrid1_->viewport()) {
    // The position is relative to the viewport, the same origin the grid's cells are laid out
    // from.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    StringGrid1MouseDown(at.x(), at.y());
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orva
