/*
 * Takes each spectrum, measured or read from a file, down one path: it becomes an entry of queue_,
 * StoreEntry puts it into a row of table_ and rebuilds the transmittance chart, and the comparison
 * chart then gets a record of the same name. The mean on display is worked out afresh from table_,
 * by ShowRangeMean from the two range boxes or by ShowBandMean from the band. deviceStart_ is the
 * wavelength of index 0 for the range mean, so it has to be right before that mean is taken.
 * rangeMode_ decides whether the mouse moves the marks or the band.
 */
#include "view/transm/fr_transm.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <span>
#include <utility>

#include "app/language/caption_rules.h"
#include "app/language/fixed_texts.h"
#include "app/language/read_refusal_text.h"
#include "app/language/sp_lang.h"
#include "app/tasks/measure_device.h"
#include "app/ui/typed_combo.h"
#include "data/files/file_extension.h"
#include "data/items/number_separators.h"
#include "data/items/numeric_text.h"
#include "data/queues/t_color_qcolor.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/sensor_head.h"
#include "instrument/text/text_routines.h"
#include "view/shared/exposure_list.h"
#include "view/shared/page_dialogs.h"
#include "view/spectrum/sp_exp_sptm.h"
#include "view/spectrum/spectrum_chart_widget.h"
#include "view/spectrum/wavelength_color.h"

namespace orva {
namespace {

// A loaded row goes whole into its queue entry.
static_assert(kTransmitSpectrumPoints == kTransmitTablePoints);

constexpr char kRangeTooWide[] = "The meter's wavelength range is wider than this page holds.";
constexpr char kOutOfRange[] = "Out of range.";
constexpr char kExcelFilter[] = "Excel files (*.xls;)|*.xls;";
// The two fixed names serve both as queue keys and as record names on the comparison chart.
// Loading, ClearData and Capture find loaded spectra by them, so all of these must use the same
// constants.
constexpr char16_t kLoadTemplate[] = u"load_template";
constexpr char16_t kLoadInspection[] = u"load_inspection";
// The same as the last entry of FillWidthList. A larger entry there could be picked from the list
// but would be refused when typed.
constexpr int kLargestHalfWidth = 50;
constexpr int kDefaultCentre = 500;
// A band is drawn point by point only while its centre lies within 400 nm of the start.
constexpr int kBandDrawnSpan = 400;
constexpr int kNameCapacity = 19;
constexpr double kChartStart = 350.0;
// A TColor keeps red in its lowest byte, as the template's red 255 and the inspection's green
// 65280 show. So 0x00FFFF is yellow, red plus green, and 0xFFFF00 below is cyan, green plus blue.
constexpr TColor kMarkLineColour = 0x00FFFF;
constexpr TColor kBandPointColour = 0xFFFF00;
constexpr int kAreaTransparency = 35;
constexpr int kBandTransparency = 39;

// The rules are built on the first call and kept for the rest of the program, so the returned
// reference stays valid and each change of language uses the same list.
const CaptionRules& TransmCaptionRules() {
  static const CaptionRules rules = {
      {QStringLiteral("TsGroupBox"), {}, {}, false, {nameCaption("TsGroupBox")}},
      {QStringLiteral("TsSpeedButton"),
       {QStringLiteral("tbtnTranAuto"), QStringLiteral("tbtnTranManual")},
       {},
       false,
       {nameCaption("TsSpeedButton", true), ownHint()}},
      {QStringLiteral("TsComboBox"), {QStringLiteral("cbChkExpTime")}, {}, false, {ownHint()}},
      {QStringLiteral("TsEdit"), {QStringLiteral("sMemoBin")}, {}, false, {ownHint()}},
      {QStringLiteral("TsSpeedButton"),
       {},
       {QStringLiteral("tbtnRang"), QStringLiteral("tbtnCent")},
       false,
       {nameCaption("TsSpeedButton", true)}},
      {QStringLiteral("TsLabel"), {}, {QStringLiteral("transmit")}, false, {nameCaption("TsLabel")}},
      {QStringLiteral("TRadioButton"), {}, {}, false, {nameCaption("TRadioButton")}},
  };
  return rules;
}

int RoundedInt(const QString& text) {
  // utf16() gives a zero-terminated text inside the string itself. The pointer is good only while
  // text is unchanged, which holds for the length of this call.
  return WStrToRoundedInt(reinterpret_cast<const char16_t*>(text.utf16()));
}

// A whole number as StrToInt reads it: an optional sign and digits, nothing else.
std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  // toInt also clears ok for a number that does not fit an int, so 99999999999 is refused just as
  // 12.5 or an empty text is.
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

TfrTransm::TfrTransm(TSpLang* language, const IniFile& languageFile, std::uint8_t* passSound,
                     std::int32_t* averagingCount, PageDialogs* dialogs)
    : PageFrame(nullptr, {}, QStringLiteral("frTransm"), "TfrTransm", language, languageFile),
      ownDialogs_(dialogs ? nullptr : std::make_unique<QtPageDialogs>(this)),
      dialogs_(dialogs ? *dialogs : *ownDialogs_),
      passSound_(passSound),
      averagingCount_(averagingCount) {
  // Init fills the boxes and binds the painters to the chart models, so the widgets must exist by
  // then.
  Build();
  Init();
}

// Defined here because the header only forward-declares PageDialogs and TSpExpSptm. Destroying the
// unique_ptr members needs the complete types, which this file includes.
TfrTransm::~TfrTransm() = default;

void TfrTransm::Build() {
  auto* column = new QVBoxLayout(this);
  auto* toolbar = new QHBoxLayout;
  column->addLayout(toolbar);
  // Makes a named button, registers it in components_ under the name and class that the caption
  // rules look for, and puts it into the given layout. A null hint leaves the button without a
  // tooltip.
  const auto speedButton = [&](QWidget* parent, QBoxLayout* layout, const char* name, const char* caption,
                               const char* hint) {
    auto* button = components_.add(new QToolButton(parent), QLatin1String(name), "TsSpeedButton");
    button->setText(QString::fromUtf8(caption));
    if (hint) button->setToolTip(QLatin1String(hint));
    button->setMinimumSize(64, 40);
    layout->addWidget(button);
    return button;
  };
  tbtnTranAuto_ = speedButton(this, toolbar, "tbtnTranAuto", "Auto\nMode", "Automatic Exposure Mode");
  tbtnTranManual_ = speedButton(this, toolbar, "tbtnTranManual", "Manual\nMode", "Manual Exposure Mode");
  // No button group ties the two together; SetAutoMode does. A click on the mode already in force
  // unchecks its button first, and the handler then checks it again.
  for (QToolButton* mode : {tbtnTranAuto_, tbtnTranManual_}) mode->setCheckable(true);
  connect(tbtnTranAuto_, &QToolButton::clicked, this, &TfrTransm::tbtnTranAutoClick);
  connect(tbtnTranManual_, &QToolButton::clicked, this, &TfrTransm::tbtnTranManualClick);
  cbChkExpTime = components_.add(new QComboBox(this), QStringLiteral("cbChkExpTime"), "TsComboBox");
  // A combo box has a line edit only once it is editable, so this must come before the
  // returnPressed connection below. The same order is kept for cbwid.
  makeTypedEditable(cbChkExpTime);
  cbChkExpTime->setToolTip(QStringLiteral("Exposure Time"));
  cbChkExpTime->setMinimumWidth(110);
  connect(cbChkExpTime, qOverload<int>(&QComboBox::activated), this, &TfrTransm::cbChkExpTimeCloseUp);
  connect(cbChkExpTime->lineEdit(), &QLineEdit::returnPressed, this, &TfrTransm::cbChkExpTimeKeyDown);
  toolbar->addWidget(cbChkExpTime);
  connect(speedButton(this, toolbar, "tbtnTranSave", "Save\nResult", nullptr), &QToolButton::clicked, this,
          &TfrTransm::tbtnTranSaveClick);
  connect(speedButton(this, toolbar, "ssb_clear", "Clear Data", nullptr), &QToolButton::clicked, this,
          &TfrTransm::ssb_clearClick);
  connect(speedButton(this, toolbar, "sbtnLoadData", "Load file", nullptr), &QToolButton::clicked, this,
          &TfrTransm::sbtnLoadDataClick);
  toolbar->addStretch();

  auto* controls = new QHBoxLayout;
  column->addLayout(controls);
  auto* capture = components_.add(new QGroupBox(QStringLiteral("sgbCapture"), this),
                                  QStringLiteral("sgbCapture"), "TsGroupBox");
  auto* captureRow = new QHBoxLayout(capture);
  connect(speedButton(capture, captureRow, "tbtnTemplate", "Template  ", nullptr), &QToolButton::clicked,
          this, &TfrTransm::tbtnTemplateClick);
  connect(speedButton(capture, captureRow, "tbtnInspection", "Inspection", nullptr), &QToolButton::clicked,
          this, &TfrTransm::tbtnInspectionClick);
  controls->addWidget(capture);

  auto* range = components_.add(new QGroupBox(QStringLiteral("sgbRange"), this), QStringLiteral("sgbRange"),
                                "TsGroupBox");
  auto* rangeGrid = new QGridLayout(range);
  srbStatic_range = components_.add(new QRadioButton(QStringLiteral("TRadioButton"), range),
                                    QStringLiteral("srbStatic_range"), "TRadioButton");
  srbDynamic_move = components_.add(new QRadioButton(QStringLiteral("TRadioButton"), range),
                                    QStringLiteral("srbDynamic_move"), "TRadioButton");
  connect(srbStatic_range, &QRadioButton::clicked, this, &TfrTransm::srbStatic_rangeClick);
  connect(srbDynamic_move, &QRadioButton::clicked, this, &TfrTransm::srbDynamic_moveClick);
  edtwave_start = components_.add(new QLineEdit(range), QStringLiteral("edtwave_start"), "TsEdit");
  edtwave_end = components_.add(new QLineEdit(range), QStringLiteral("edtwave_end"), "TsEdit");
  edtCenter = components_.add(new QLineEdit(range), QStringLiteral("edtCenter"), "TsEdit");
  auto* rangeButtons = new QHBoxLayout;
  tbtnRangeSure_ = speedButton(range, rangeButtons, "tbtnRangeSure", "OK", nullptr);
  auto* centreButtons = new QHBoxLayout;
  tbtnCenterSure_ = speedButton(range, centreButtons, "tbtnCenterSure", "OK", nullptr);
  connect(tbtnRangeSure_, &QToolButton::clicked, this, &TfrTransm::tbtnRangeSureClick);
  connect(tbtnCenterSure_, &QToolButton::clicked, this, &TfrTransm::tbtnCenterSureClick);
  cbwid = components_.add(new QComboBox(range), QStringLiteral("cbwid"), "TsComboBox");
  makeTypedEditable(cbwid);
  connect(cbwid, qOverload<int>(&QComboBox::activated), this, &TfrTransm::cbwidCloseUp);
  connect(cbwid->lineEdit(), &QLineEdit::returnPressed, this, &TfrTransm::cbwidKeyDown);
  slCenter_ =
      components_.add(new QLabel(QStringLiteral("Center :"), range), QStringLiteral("slCenter"), "TsLabel");
  auto* slRadius =
      components_.add(new QLabel(QStringLiteral("TsLabel"), range), QStringLiteral("slRadius"), "TsLabel");
  rangeGrid->addWidget(srbStatic_range, 0, 0);
  rangeGrid->addWidget(edtwave_start, 0, 1);
  rangeGrid->addWidget(edtwave_end, 0, 2);
  rangeGrid->addLayout(rangeButtons, 0, 3);
  rangeGrid->addWidget(srbDynamic_move, 1, 0);
  rangeGrid->addWidget(slCenter_, 1, 1);
  rangeGrid->addWidget(edtCenter, 1, 2);
  rangeGrid->addLayout(centreButtons, 1, 3);
  rangeGrid->addWidget(slRadius, 2, 1);
  rangeGrid->addWidget(cbwid, 2, 2);
  controls->addWidget(range);

  auto* result = components_.add(new QGroupBox(QStringLiteral("sgbResult"), this),
                                 QStringLiteral("sgbResult"), "TsGroupBox");
  auto* resultRow = new QHBoxLayout(result);
  transmit_value = components_.add(new QLabel(QStringLiteral("0.00%"), result),
                                   QStringLiteral("transmit_value"), "TsLabel");
  QFont big = transmit_value->font();
  big.setPointSize(big.pointSize() + 10);
  big.setBold(true);
  transmit_value->setFont(big);
  resultRow->addWidget(transmit_value);
  controls->addWidget(result, 1);

  // Builds one framed chart with its axis titles. Both frames get stretch 1, so the two charts
  // share the spare height of the page equally.
  const auto chartGroup = [&](const char* group, const char* chart, const char* leftTitle) {
    auto* box =
        components_.add(new QGroupBox(QLatin1String(group), this), QLatin1String(group), "TsGroupBox");
    auto* layout = new QVBoxLayout(box);
    auto* area = components_.add(new SpectrumChartWidget(box), QLatin1String(chart), "TChart");
    area->setMinimumHeight(160);
    area->model().bottom.title = QStringLiteral("Wavelength (nm)");
    area->model().left.title = QLatin1String(leftTitle);
    layout->addWidget(area);
    column->addWidget(box, 1);
    return area;
  };
  Chart_compare = chartGroup("sgbTranSpectrum", "Chart_compare", "mWm-2");
  Chart_area = chartGroup("sgbTransmition", "Chart_area", "%");
  Chart_area->onMouseDown = [this](int x, int y) { Chart_areaMouseDown(x, y); };
  Chart_area->onMouseMove = [this](int x, int y) { Chart_areaMouseMove(x, y); };
  // The grid is never shown by this page, but both painters take a reference to one when they are
  // made in Init.
  StringGrid1 = components_.add(new QTableWidget(this), QStringLiteral("StringGrid1"), "TStringGrid");
  StringGrid1->hide();

  auto* status = new QHBoxLayout;
  column->addLayout(status);
  sMemoBin =
      components_.add(new QLineEdit(QStringLiteral("Memo:"), this), QStringLiteral("sMemoBin"), "TsEdit");
  sMemoBin->setToolTip(QStringLiteral("Memo something here "));
  status->addWidget(sMemoBin);
}

void TfrTransm::Init() {
  // A cancelled dialog returns an invalid colour. The caller's colour is then left as it was and
  // the result is false.
  const TSpExpSptm::ColourChooser chooseColour = [this](TColor& colour) {
    const QColor chosen = QColorDialog::getColor(QColorOf(colour), this);
    if (chosen.isValid()) colour = TColorOf(chosen);
    return chosen.isValid();
  };
  // Both painters work on the one queue and the one grid. queue_ is declared before them in the
  // class, so it is destroyed after them, and the chart widgets go later still, with the base
  // class.
  comparePainter_ = std::make_unique<TSpExpSptm>(Chart_compare->model(), *StringGrid1, chooseColour, queue_);
  areaPainter_ = std::make_unique<TSpExpSptm>(Chart_area->model(), *StringGrid1, chooseColour, queue_);
  Chart_compare->model().bottom.minimum = kChartStart;
  Chart_area->model().bottom.minimum = kChartStart;
  FillExposureList();
  FillWidthList();
  SpectrumChartModel& areaChart = Chart_area->model();
  areaSeries_ = areaChart.CreateSeries(ChartSeries::Kind::Area);
  // Stays switched off until StoreEntry has the first points for it.
  areaSeries_->active = false;
  areaSeries_->transparency = kAreaTransparency;
  // The percent axis is fixed at 0 to 100. The mark lines run from 0 to 100 and the band's points
  // lie at 100, so both fill the full height; other limits here would need the same change in
  // DrawMarkLine and DrawBand.
  areaChart.left.maximum = 100.0;
  areaChart.left.minimum = 0.0;
  areaChart.left.increment = 10.0;
  comparePainter_->scaleMode = ScaleMode::Fit;
  band_ = std::make_unique<TSpExpSptmArea>(areaChart);
  // The page keeps these pointers and uses them without a check from here on. They point at the
  // painter's own marks, so a mark dragged by the painter is seen here at once.
  startMark_ = areaPainter_->FindMark(QStringLiteral("Mark1"));
  endMark_ = areaPainter_->FindMark(QStringLiteral("Mark2"));
  startMark_->wavelength = 360;
  endMark_->wavelength = 760;
  band_->band().centre = kDefaultCentre;
  // The starting state is set by hand because setChecked below does not emit clicked, so
  // SetRangeMode does not run. The enabled states must match what SetRangeMode sets for the static
  // range.
  rangeMode_ = 0;
  cbwid->setEnabled(false);
  edtwave_start->setEnabled(true);
  edtwave_end->setEnabled(true);
  tbtnRangeSure_->setEnabled(true);
  edtCenter->setEnabled(false);
  tbtnCenterSure_->setEnabled(false);
  srbStatic_range->setChecked(true);
  edtwave_start->setText(QStringLiteral("360"));
  edtwave_end->setText(QStringLiteral("760"));
  deviceStart_ = 360;
  computed_ = 0;
}

QString TfrTransm::GetMsg(const char* key) const {
  // Without a language object the key itself is shown as the message.
  return language_ ? language_->GetMsg(QLatin1String(key)) : QLatin1String(key);
}

std::optional<int> TfrTransm::WholeNumberOrSay(const QString& text) {
  const std::optional<int> value = WholeNumber(text);
  if (!value) dialogs_.message(GetMsg("M_VIEW_INPUT_POSITIVE_INTEGER"));
  return value;
}

void TfrTransm::FillWidthList() {
  cbwid->clear();
  cbwid->addItems({QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20"),
                   QStringLiteral("50")});
  cbwid->setCurrentIndex(0);
  // setCurrentIndex does not emit activated, so the half width has to be taken over here. With the
  // first item it is 1, a band of three wavelengths: the centre and one on each side.
  halfWidth_ = RoundedInt(cbwid->itemText(0));
}

void TfrTransm::FillExposureList() {
  // With no meter the list is the one without microseconds.
  const bool microseconds = meter_.device && meter_.device->microsecondExposure != 0;
  cbChkExpTime->clear();
  cbChkExpTime->addItems(ExposureItems(microseconds, meter_.illuminance));
  cbChkExpTime->setCurrentIndex(DefaultExposureItem(microseconds));
  // Every refill goes back to automatic mode, so a change of meter does too. The mode must be set
  // before the next line, as the exposure code depends on it.
  SetAutoMode(true);
  exposureCode_ = GetExposureCode();
}

// Only switches the mode and the box; exposureCode_ keeps its value. Capture asks for the code
// again before measuring, so the new mode counts there.
void TfrTransm::SetAutoMode(bool on) {
  tbtnTranAuto_->setChecked(on);
  tbtnTranManual_->setChecked(!on);
  cbChkExpTime->setEnabled(!on);
  automatic_ = on ? 1 : 0;
}

std::int32_t TfrTransm::GetExposureCode() const {
  // A typed text that is no item leaves no item chosen.
  const int chosen = cbChkExpTime->findText(cbChkExpTime->currentText());
  return ExposureCodeOf(automatic_ != 0, chosen, cbChkExpTime->itemText(chosen), cbChkExpTime->currentText());
}

void TfrTransm::cbChkExpTimeCloseUp() { exposureCode_ = GetExposureCode(); }

void TfrTransm::cbChkExpTimeKeyDown() {
  const bool microseconds = meter_.device && meter_.device->microsecondExposure != 0;
  const std::optional<TypedExposure> typed =
      CheckTypedExposure(cbChkExpTime->currentText(), microseconds, meter_.illuminance);
  if (!typed) {
    // Choosing an item also rewrites the text in the box, so the refused text's replacement must
    // be set after it. exposureCode_ is not touched on this path.
    if (microseconds) cbChkExpTime->setCurrentIndex(DefaultExposureItem(true));
    cbChkExpTime->setEditText(RefusedExposureText(microseconds));
    dialogs_.message(GetMsg("M_VIEW_WRONG_EXPORE_TIME"));
    return;
  }
  cbChkExpTime->setEditText(typed->boxText);
  exposureCode_ = typed->code;
}

void TfrTransm::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance) {
  // A meter that does not fit is dropped before it is stored, and the rest runs as for no meter.
  // The start and end then stay as they were: after a meter of 380 to 780, ClearDevice leaves 380
  // and 780 in the boxes.
  if (device && !TransmitRangeFits(device->startWavelength, device->endWavelength)) {
    dialogs_.message(QLatin1String(kRangeTooWide));
    device.reset();
  }
  // The pointer is moved away here, so everything below has to read meter_.device and not device.
  meter_.set(std::move(device), illuminance, 0);
  if (meter_.device) {
    deviceStart_ = displayedStart_ = meter_.device->startWavelength;
    deviceEnd_ = displayedEnd_ = meter_.device->endWavelength;
  }
  startMark_->wavelength = deviceStart_;
  endMark_->wavelength = deviceEnd_;
  SetMarkLinesActive(srbStatic_range->isChecked());
  band_->band().series->active = !srbStatic_range->isChecked();
  edtwave_start->setText(QString::number(displayedStart_));
  edtwave_end->setText(QString::number(displayedEnd_));
  FillExposureList();
  // Must follow the setting of the two boxes, because RedrawRange takes the positions of the marks
  // from their text.
  RedrawRange();
}

void TfrTransm::ClearDevice() { SetDevice(nullptr, meter_.illuminance); }

void TfrTransm::LoadLanguage(const QString& code) {
  applyCaptionRules(TransmCaptionRules(), components_, languageFile_, code);
  // The caption rules name no chart, so the axis title is looked up on its own, with the English
  // title as the fallback. The model is changed directly and has to announce it through
  // NotifyChanged.
  const QString wavelength = languageText(languageFile_, code, QStringLiteral("M_WAVELENGTH_AXIS"),
                                          QStringLiteral("Wavelength (nm)"));
  for (SpectrumChartWidget* chart : {Chart_compare, Chart_area}) {
    chart->model().bottom.title = wavelength;
    chart->model().NotifyChanged();
  }
  languageCode_ = code;
}

void TfrTransm::RemoveEntry(const QString& name) {
  // Taken out of the queue, the entry and its result are freed here.
  queue_.Remove(name);
  comparePainter_->RemoveRecord(name);
}

void TfrTransm::tbtnTemplateClick() { Capture(templateName_, kTemplateColour, TransmitSide::Template); }

void TfrTransm::tbtnInspectionClick() {
  Capture(inspectionName_, kInspectionColour, TransmitSide::Inspection);
}

// Measures one side and replaces that side's earlier entry. name is the page's record of which
// entry belongs to the side: it is used to remove the old entry and gets the new name once the
// queue has made one.
void TfrTransm::Capture(QString& name, TColor colour, TransmitSide side) {
  // This copy of the shared pointer keeps the meter alive to the end of the capture, even if the
  // page is given another one while a message is open.
  const std::shared_ptr<DeviceContext> device = meter_.device;
  if (!device) {
    dialogs_.message(GetMsg("M_DEV_CONNECT_FIRST"));
    return;
  }
  if (!DevIsSensorConnected(device.get())) {
    dialogs_.message(Text(kSensorNotConnected));
    return;
  }
  // A loaded template means the page shows a file's table. All of it is cleared first, so that a
  // measured row is not set against a row from the file.
  if (queue_.Remove(kLoadTemplate)) {
    comparePainter_->RemoveRecord(QString::fromUtf16(kLoadTemplate));
    ClearData();
  }
  RemoveEntry(name);
  // Read again at each capture, since the mode or the text in the box may have changed without a
  // handler storing a new code.
  exposureCode_ = GetExposureCode();
  const std::unique_ptr<ColourResult> result = ColourResultCreate();
  if (!result) return;
  const std::string_view serial = DeviceTextView(device->serialNumber);
  // Without a shared count a single measurement is taken. The count is read through the pointer
  // each time, so a change made elsewhere takes effect at the next capture.
  const int averaging = averagingCount_ ? *averagingCount_ : 1;
  // A failed capture leaves the record as it was made: storing it would read as darkness.
  if (!MeasureDevice(DevMgrSlotOfDevice(*device), *result, automatic_ != 0,
                     static_cast<std::uint32_t>(exposureCode_), averaging, false)) {
    dialogs_.message(QLatin1String(kMeasurementFailed));
    return;
  }
  if (passSound_ && *passSound_) dialogs_.beep();
  // A string view need not end in a zero, so its length is passed along with it.
  const QString serialText = QString::fromLatin1(serial.data(), static_cast<qsizetype>(serial.size()));
  const std::string_view model = DeviceTextView(device->modelName.get());
  TSPTankQItem* entry = queue_.AddMeasurement(
      *result, QString::fromLatin1(model.data(), static_cast<qsizetype>(model.size())), serialText);
  if (!entry) return;
  entry->color = colour;
  name = entry->name.text().left(kNameCapacity);
  // The table comes before the chart: a spectrum the arrays cannot hold is taken out of the queue
  // again and gets no record, so the queue and the comparison chart agree.
  if (!StoreEntry(*entry, side)) {
    RemoveEntry(name);
    return;
  }
  comparePainter_->AddRecord(*entry);
  ShowRangeMean();
  // Over-exposure only brings a warning. The spectrum has already been stored and drawn, and it
  // stays.
  if (IsOverExposed(*result))
    dialogs_.warning(GetMsg("M_WARNING"), Text(kOverExposure).arg(serialText), true);
}

// Puts the entry's spectrum into the table row of its side and redraws the transmittance area from
// the points that come back. On false, area_ and the chart series are as before, and the caller
// must not add a record for the entry.
bool TfrTransm::StoreEntry(const TSPTankQItem& entry, TransmitSide side) {
  std::vector<TransmitPoint> points;
  if (!StoreSpectrum(table_, *entry.result, side, points)) {
    dialogs_.message(QLatin1String(kRangeTooWide));
    return false;
  }
  area_ = std::move(points);
  areaSeries_->Clear();
  areaSeries_->penVisible = false;
  // Each point gets its colour in the same pass. The two lists are matched by position, so one
  // must not grow without the other.
  for (const TransmitPoint& point : area_) {
    areaSeries_->points.emplace_back(point.wavelength, point.percent);
    areaSeries_->pointColours.push_back(WavelengthToColor(static_cast<float>(point.wavelength)));
  }
  areaSeries_->active = true;
  // Allows saving. ClearData does not take this back, so the save handler looks at the table as
  // well.
  computed_ = 1;
  areaPainter_->AttachSeries(areaSeries_);
  Chart_area->model().NotifyChanged();
  return true;
}

// Turns the two wavelengths into table indices by subtracting the start: with a start of 380, the
// range 400 to 700 becomes 20 to 320. The boxes are read and not the marks, so a caller that moves
// a mark must write the boxes first.
void TfrTransm::ShowRangeMean() {
  const int first = RoundedInt(edtwave_start->text()) - deviceStart_;
  const int last = RoundedInt(edtwave_end->text()) - deviceStart_;
  transmit_value->setText(MeanText(RangeMean(table_, first, last)));
}

void TfrTransm::ShowBandMean(int centre, int halfWidth) {
  const std::optional<float> mean = BandMean(table_, centre, halfWidth, deviceStart_, deviceEnd_);
  transmit_value->setText(MeanText(mean));
  // The box shows the band's own centre, not the argument, so the band has to be moved before this
  // is called. When there is no mean the box keeps its text.
  if (mean) edtCenter->setText(QString::number(band_->band().centre));
}

int TfrTransm::startMark() const { return startMark_->wavelength; }

int TfrTransm::endMark() const { return endMark_->wavelength; }

bool TfrTransm::markLinesActive() const { return startMark_->line->active && endMark_->line->active; }

void TfrTransm::SetMarkLinesActive(bool active) {
  startMark_->line->active = active;
  endMark_->line->active = active;
  Chart_area->model().NotifyChanged();
}

// Draws a vertical line over the full 0 to 100 and stores the wavelength in the mark, so that the
// line and the mark cannot differ. The old points are cleared first, as the line is always just
// these two.
void TfrTransm::DrawMarkLine(int wavelength, SptmMark& mark) {
  ChartSeries& line = *mark.line;
  line.active = true;
  line.Clear();
  line.points = {QPointF(wavelength, 0.0), QPointF(wavelength, 100.0)};
  line.penWidth = 2;
  line.colour = kMarkLineColour;
  mark.wavelength = wavelength;
  areaPainter_->AttachSeries(&line);
  Chart_area->model().NotifyChanged();
}

void TfrTransm::RedrawRange() {
  DrawMarkLine(RoundedInt(edtwave_start->text()), *startMark_);
  DrawMarkLine(RoundedInt(edtwave_end->text()), *endMark_);
  DrawBand(band_->band().centre, halfWidth_);
}

// With start 360, centre 500 and half width 5 the offset is 140, so eleven points from 495 to 505
// are added, followed by the two ends once more. With centre 300 the offset is -60, and only the
// ends 295 and 305 are added.
void TfrTransm::DrawBand(int centre, int halfWidth) {
  ChartSeries& series = *band_->band().series;
  series.Clear();
  const int offset = centre - deviceStart_;
  if (offset >= 0 && offset <= kBandDrawnSpan) {
    for (int x = centre - halfWidth; x <= centre + halfWidth; ++x) {
      series.points.emplace_back(x, 100.0);
      series.pointColours.push_back(kBandPointColour);
    }
  }
  series.points.emplace_back(centre - halfWidth, 100.0);
  series.points.emplace_back(centre + halfWidth, 100.0);
  series.penVisible = false;
  series.transparency = kBandTransparency;
  Chart_area->model().Attach(&series);
  Chart_area->model().NotifyChanged();
}

void TfrTransm::tbtnRangeSureClick() {
  if (!IsNumberAnsi(edtwave_end->text().toStdString())) {
    dialogs_.message(GetMsg("M_VIEW_INPUT_POSITIVE_INTEGER"));
    return;
  }
  const std::optional<int> end = WholeNumberOrSay(edtwave_end->text());
  if (!end) return;
  // An end outside the meter's range becomes the range's end; a start outside it becomes the
  // range's start further down. Either is corrected without a message, and the box shows the
  // corrected value.
  endMark_->wavelength = *end > deviceEnd_ || *end < deviceStart_ ? deviceEnd_ : *end;
  edtwave_end->setText(QString::number(endMark_->wavelength));
  if (!IsNumberAnsi(edtwave_start->text().toStdString())) {
    dialogs_.message(GetMsg("M_VIEW_INPUT_POSITIVE_INTEGER"));
    return;
  }
  const std::optional<int> start = WholeNumberOrSay(edtwave_start->text());
  if (!start) return;
  startMark_->wavelength = *start < deviceStart_ || *start > deviceEnd_ ? deviceStart_ : *start;
  edtwave_start->setText(QString::number(startMark_->wavelength));
  // The typed values are compared, not the corrected ones. With a range of 380 to 780, typing 700
  // and 300 gives the full range back, while 700 and 900 keeps 700 to 780. Either way the start
  // does not end up above the end.
  if (*start > *end) {
    startMark_->wavelength = deviceStart_;
    endMark_->wavelength = deviceEnd_;
    edtwave_start->setText(QString::number(deviceStart_));
    edtwave_end->setText(QString::number(deviceEnd_));
  }
  // Both calls read the boxes, so they come after the last correction.
  ShowRangeMean();
  RedrawRange();
}

void TfrTransm::SetRangeMode() {
  // Both radio buttons lead here. They share a parent and exclude each other, so the state of this
  // one is enough.
  const bool fixed = srbStatic_range->isChecked();
  rangeMode_ = fixed ? 0 : 1;
  cbwid->setEnabled(!fixed);
  edtwave_start->setEnabled(fixed);
  edtwave_end->setEnabled(fixed);
  tbtnRangeSure_->setEnabled(fixed);
  SetMarkLinesActive(fixed);
  band_->band().series->active = !fixed;
  tbtnCenterSure_->setEnabled(!fixed);
  edtCenter->setEnabled(!fixed);
  // The same table gives a different mean for the range and for the band, so the value is worked
  // out again for the mode just chosen.
  if (fixed) {
    ShowRangeMean();
  } else {
    slCenter_->setVisible(true);
    ShowBandMean(band_->band().centre, halfWidth_);
  }
}

void TfrTransm::tbtnCenterSureClick() {
  const std::optional<int> centre = WholeNumberOrSay(DigitsOnly(edtCenter->text()));
  if (!centre) return;
  // The whole band must lie within the range, not just its centre. With 380 to 780 and a half
  // width of 20, centres from 400 to 760 are taken; 390 is replaced by the default 500.
  const bool outside = *centre < deviceStart_ + halfWidth_ || *centre > deviceEnd_ - halfWidth_;
  edtCenter->setText(outside ? QString::number(kDefaultCentre) : DigitsOnly(edtCenter->text()));
  const std::optional<int> width = WholeNumberOrSay(cbwid->currentText());
  if (!width) return;
  halfWidth_ = *width;
  const int bandCentre = RoundedInt(edtCenter->text());
  // The band is moved first because ShowBandMean writes the band's centre back into the box. In
  // the other order the old centre would replace the one just typed.
  band_->MoveRangeMark(bandCentre, halfWidth_, deviceStart_);
  ShowBandMean(bandCentre, halfWidth_);
  DrawBand(bandCentre, halfWidth_);
}

void TfrTransm::cbwidCloseUp() {
  // A text that matches an item is taken from the list; other text is reduced by DigitsOnly before
  // it is read.
  const int chosen = cbwid->findText(cbwid->currentText());
  halfWidth_ =
      chosen >= 0 ? RoundedInt(cbwid->itemText(chosen)) : RoundedInt(DigitsOnly(cbwid->currentText()));
  ShowBandMean(band_->band().centre, halfWidth_);
  DrawBand(band_->band().centre, halfWidth_);
}

void TfrTransm::cbwidKeyDown() {
  bool isNumber = false;
  // A number too long even for this type is reported as no number, so it takes the same way out as
  // 0 or 70: the half width becomes 1 and a message follows.
  const qlonglong n = DigitsOnly(cbwid->currentText()).toLongLong(&isNumber);
  if (!isNumber || n > kLargestHalfWidth || n <= 0) {
    cbwid->setEditText(QStringLiteral("1"));
    halfWidth_ = 1;
    ShowBandMean(band_->band().centre, halfWidth_);
    DrawBand(band_->band().centre, halfWidth_);
    // The message comes last, when the box, the mean and the band already agree on the new width.
    dialogs_.message(QLatin1String(kOutOfRange));
    return;
  }
  cbwid->setEditText(QString::number(n));
  halfWidth_ = static_cast<int>(n);
  ShowBandMean(band_->band().centre, halfWidth_);
  DrawBand(band_->band().centre, halfWidth_);
}

// Empties the page for measured and loaded spectra alike, by trying all four names. The range, the
// marks, the band and the kept meter are not touched, nor are the table's start and end.
void TfrTransm::ClearData() {
  for (const QString& name : {templateName_, inspectionName_, QString::fromUtf16(kLoadTemplate),
                              QString::fromUtf16(kLoadInspection)})
    RemoveEntry(name);
  area_.clear();
  areaSeries_->Clear();
  Chart_area->model().NotifyChanged();
  std::fill(std::begin(table_.reference), std::end(table_.reference), 0.0f);
  std::fill(std::begin(table_.sample), std::end(table_.sample), 0.0f);
  std::fill(std::begin(table_.ratio), std::end(table_.ratio), 0.0f);
  transmit_value->setText(QStringLiteral("0.00%"));
}

void TfrTransm::tbtnTranSaveClick() {
  const QString filter = QLatin1String(kExcelFilter);
  // Nothing measured, or only cleared values: there is nothing to save.
  if (NoTransmittance(table_) || computed_ == 0) {
    dialogs_.message(GetMsg("M_BIN_SAVE_FAIL"));
    return;
  }
  const QString chosen = dialogs_.saveFile(filter);
  if (chosen.isEmpty()) return;
  // The extension is added before the question about replacing, so that the question is about the
  // file that will really be written.
  const QString path = WithFileExtension(chosen, QStringLiteral(".xls"));
  if (!MayReplaceFile(dialogs_, path, GetMsg("M_WARNING"), GetMsg("M_BIN_SAVE_OVERWRITE"))) return;
  const bool saved = SaveTransmitFile(path, table_.reference,
                                      table_.sample, table_.ratio, sMemoBin->text(), deviceStart_, deviceEnd_,
                                      NumberSeparatorsOf(QLocale::system()));
  dialogs_.message(GetMsg(saved ? "M_BIN_SAVE_DONE" : "M_BIN_SAVE_FAIL"));
}

void TfrTransm::sbtnLoadDataClick() {
  const QString path = dialogs_.openFile(QString());
  if (path.isEmpty()) return;
  // Read before anything is cleared: a file that is no table leaves the spectra on screen. A
  // table whose end is no meter's keeps the page's end.
  auto loaded = std::make_unique<TransmitTable>();
  loaded->end = deviceEnd_;
  if (const ReadRefusal why = ReadTransmitFile(path, *loaded); why.refused()) {
    const QString reason = ReadRefusalText(why, [this](const char* key) { return GetMsg(key); });
    dialogs_.warning(GetMsg("M_WARNING"), GetMsg("M_LOG_LOAD_WRONG_FILE") + QLatin1Char('\n') + reason,
                     false);
    return;
  }
  // Clearing sets the table's rows to zero, so it must come before the loaded table is copied in.
  ClearData();
  table_ = *loaded;
  // The file's range becomes the page's range. It has to be set before the rows are added, since
  // the new entries take it over, and before ShowRangeMean, which counts from the start: 400 in
  // the box is index 40 for a file starting at 360.
  deviceEnd_ = table_.end;
  deviceStart_ = table_.start;
  // Gives a row the same treatment as a capture: an entry in the queue, then the table and the
  // area, then the comparison chart. values must point at kTransmitSpectrumPoints floats.
  const auto addSide = [&](const float* values, float peak, TColor colour, const char16_t* name,
                           TransmitSide side) {
    const std::span<const float, kTransmitSpectrumPoints> row(values, kTransmitSpectrumPoints);
    TSPTankQItem* entry = queue_.AddSpectrum(row, colour, name, peak, deviceStart_, deviceEnd_);
    if (entry && StoreEntry(*entry, side)) comparePainter_->AddRecord(*entry);
  };
  // The rows are read from loaded and not from table_, because StoreEntry writes to table_ on the
  // way. Each successful call replaces the area, so the chart is left with the points of the last
  // one.
  addSide(loaded->reference, loaded->referencePeak, kTemplateColour, kLoadTemplate, TransmitSide::Template);
  addSide(loaded->sample, loaded->samplePeak, kInspectionColour, kLoadInspection, TransmitSide::Inspection);
  ShowRangeMean();
}

void TfrTransm::Chart_areaMouseDown(int x, int y) {
  if (rangeMode_ == 1)
    band_->ChartMouseDown(x, y, 1);
  else
    areaPainter_->ChartMouseDown(x, y, 2);
}

void TfrTransm::Chart_areaMouseMove(int x, int /*y*/) {
  if (rangeMode_ == 1) {
    // The band moves first, and its new centre is then read back for the mean and the box.
    band_->DragBand(x, halfWidth_, deviceStart_);
    ShowBandMean(band_->band().centre, halfWidth_);
    return;
  }
  areaPainter_->DragMarkToHundred(x);
  // The marks have just been moved by the painter. Their positions must reach the boxes before
  // ShowRangeMean, which reads only the boxes.
  edtwave_start->setText(QString::number(startMark_->wavelength));
  edtwave_end->setText(QString::number(endMark_->wavelength));
  ShowRangeMean();
}

}  // namespace orva
