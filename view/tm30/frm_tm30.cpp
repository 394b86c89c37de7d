/*
 * Runs the TM-30 page: it measures with the connected device or loads a file, keeps that one entry
 * current, and shows it as a vector graphic and four charts. Capture and loading both drop the old
 * entry, add a new one to the queue and pass it to ShowEntry, which refills every view. The vector
 * graphic is drawn into the canvas of ImgTM30, background first and vectors over it, and is
 * redrawn after a resize, a drag or a new entry. Saving and reports work from the current entry,
 * which belongs to the queue and is null when there is none.
 */
#include "view/tm30/frm_tm30.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "app/language/caption_rules.h"
#include "app/language/fixed_texts.h"
#include "app/language/read_refusal_text.h"
#include "app/language/sp_lang.h"
#include "app/tasks/measure_device.h"
#include "app/ui/typed_combo.h"
#include "data/files/file_extension.h"
#include "data/files/measure_file.h"
#include "data/items/number_format.h"
#include "data/items/number_separators.h"
#include "data/items/shown_value.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/sensor_head.h"
#include "view/shared/exposure_list.h"
#include "view/shared/page_dialogs.h"
#include "view/tm30/display_image.h"
#include "view/tm30/tm30_chart.h"
#include "view/tm30/tm30_colours.h"
#include "view/tm30/tm30_reports.h"

namespace orva {
namespace {

constexpr int kImageMargin = 19;
constexpr char kHueBinAxisTitle[] = "(j-1) x 22.5 \uFF1C Hue Angle Bin(j) \u2266 j x 22.5";
constexpr char kPdfFilter[] = "PDF files (*.pdf;)|*.pdf;";
const QColor kReferenceColour(0, 0, 255);
const QColor kTestColour(255, 0, 0);
const QColor kArrowColour(0, 255, 170);  // 0xAAFF00 as blue-green-red

// Built on the first call and kept from then on. The class names are those under which Build
// registers its tool buttons and menu entries.
const CaptionRules& Tm30CaptionRules() {
  static const CaptionRules rules = {
      {QStringLiteral("TsSpeedButton"),
       {},
       {QStringLiteral("tbtnRang"), QStringLiteral("tbtnCent"), QStringLiteral("sSpeed")},
       false,
       {nameCaption("TsSpeedButton", true)}},
      {QStringLiteral("TMenuItem"), {}, {}, false, {nameCaption("TMenuItem")}},
  };
  return rules;
}

// The pattern applies only to values that are not written with an exponent.
std::string Formatted(float value, const char* pattern) {
  const NumberSeparators separators = NumberSeparatorsOf(QLocale::system());
  if (WrittenWithExponent(value)) return ExponentText(value, separators);
  return FormatFloatPattern(value, pattern, separators);
}

// The text is placed into rich text as it stands, so it must not contain markup characters.
QLabel* LegendLabel(const QString& text, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(
      QStringLiteral("<span style=\"color:%1\">\u2501\u2501</span> %2").arg(colour.name(), text), parent);
  label->setTextFormat(Qt::RichText);
  return label;
}

}  // namespace

// The page makes its own dialogs only when none are passed in, and dialogs_ then refers to them,
// so ownDialogs_ must be declared before dialogs_ in the class. The sound flag and averaging count
// are kept as pointers and read at each capture; they may be null, otherwise they must outlive the
// page.
TfrmTM30::TfrmTM30(QWidget* /*owner*/, TSpLang* language, const IniFile& languageFile,
                   std::uint8_t* passSound, std::int32_t* averagingCount, PageDialogs* dialogs)
    : PageFrame(nullptr, {}, QStringLiteral("frmTM30"), "TfrmTM30", language, languageFile),
      ownDialogs_(dialogs ? nullptr : std::make_unique<QtPageDialogs>(this)),
      dialogs_(dialogs ? *dialogs : *ownDialogs_),
      passSound_(passSound),
      averagingCount_(averagingCount) {
  // The order matters: Build creates the widgets the later calls use, and the image needs its size
  // before LoadBackground fits the picture to it.
  Build();
  FitImage(sPanel2->width(), sPanel2->height(), *ImgTM30);
  LoadBackground(QCoreApplication::applicationDirPath() + QStringLiteral("/images/tm30image.jpg"));
  FillExposureList();
  // A level line at Rg 100 across the whole Rf axis, which runs from 50 to 100.
  chartRfRg->SetGuide({QPointF(50, 100), QPointF(100, 100)});
}

TfrmTM30::~TfrmTM30() = default;

// Creates the widgets in the order they appear on the page. Qt parents own them; components_ also
// records each under a name and class, which LoadLanguage uses to apply captions.
void TfrmTM30::Build() {
  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* tpTM30 = components_.add(new QWidget(this), QStringLiteral("tpTM30"), "TsPanel");
  pageLayout->addWidget(tpTM30);
  auto* column = new QVBoxLayout(tpTM30);

  auto* toolbar = new QHBoxLayout;
  column->addLayout(toolbar);
  const auto speedButton = [&](const char* name, const char* caption, const char* hint) {
    auto* button = components_.add(new QToolButton(tpTM30), QLatin1String(name), "TsSpeedButton");
    button->setText(QString::fromUtf8(caption));
    if (hint) button->setToolTip(QLatin1String(hint));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumSize(64, 44);
    toolbar->addWidget(button);
    return button;
  };
  connect(speedButton("sbtnLoadData", "Load\nData", nullptr), &QToolButton::clicked, this,
          &TfrmTM30::sbtnLoadDataClick);
  QToolButton* save = speedButton("sbtnSaveChk", "Save\nData", nullptr);
  // setMenu does not take ownership, so the menu is made a child of its button to be deleted with
  // it.
  PopupMenu1_ = new QMenu(save);
  nameComponent(PopupMenu1_, QStringLiteral("PopupMenu1"), "TPopupMenu");
  QAction* saveFile = components_.add(PopupMenu1_->addAction(QStringLiteral("save file")),
                                      QStringLiteral("tbtnTranSave"), "TMenuItem");
  QAction* saveReport = components_.add(PopupMenu1_->addAction(QStringLiteral("save report")),
                                        QStringLiteral("miLogSaveReport"), "TMenuItem");
  connect(saveFile, &QAction::triggered, this, &TfrmTM30::tbtnTranSaveClick);
  connect(saveReport, &QAction::triggered, this, &TfrmTM30::miLogSaveReportClick);
  save->setMenu(PopupMenu1_);
  // A press opens the menu at once, so the button itself has no click handler.
  save->setPopupMode(QToolButton::InstantPopup);
  connect(speedButton("sbtnCapture", "Capture", "Capture Data From SpectrumMeter"), &QToolButton::clicked,
          this, &TfrmTM30::sbtnCaptureClick);
  sbtnAuto_ = speedButton("sbtnAuto", "Auto\nMode", nullptr);
  sbtnManual_ = speedButton("sbtnManual", "Manual\nMode", nullptr);
  // The two buttons are not in an exclusive group; SetAutoMode keeps them opposite.
  for (QToolButton* mode : {sbtnAuto_, sbtnManual_}) mode->setCheckable(true);
  connect(sbtnAuto_, &QToolButton::clicked, this, &TfrmTM30::sbtnAutoClick);
  connect(sbtnManual_, &QToolButton::clicked, this, &TfrmTM30::sbtnManualClick);
  cbExpTime = components_.add(new QComboBox(tpTM30), QStringLiteral("cbExpTime"), "TsComboBox");
  makeTypedEditable(cbExpTime);
  cbExpTime->setToolTip(QStringLiteral("Exposure Time"));
  cbExpTime->setMinimumWidth(110);
  toolbar->addWidget(cbExpTime);
  toolbar->addStretch();

  auto* upper = new QHBoxLayout;
  column->addLayout(upper, 3);
  auto* vectorGroup = components_.add(new QGroupBox(QStringLiteral("TM30 Vector"), tpTM30),
                                      QStringLiteral("sGroupBox1"), "TsGroupBox");
  auto* vectorColumn = new QVBoxLayout(vectorGroup);
  sPanel2 = components_.add(new QWidget(vectorGroup), QStringLiteral("sPanel2"), "TsPanel");
  sPanel2->setMinimumSize(240, 240);
  // The panel has no layout for its image, so this filter is how the page learns that the image
  // must be fitted again.
  sPanel2->installEventFilter(this);
  ImgTM30 = components_.add(new DisplayImage(sPanel2), QStringLiteral("ImgTM30"), "TImage");
  ImgTM30->onMouseDown = [this](QPoint at) { ImgTM30MouseDown(at); };
  ImgTM30->onMouseMove = [this](QPoint at) { ImgTM30MouseMove(at); };
  ImgTM30->onMouseUp = [this](QPoint) { ImgTM30MouseUp(); };
  vectorColumn->addWidget(sPanel2, 1);
  auto* legend = new QHBoxLayout;
  legend->addStretch();
  legend->addWidget(components_.add(LegendLabel(QStringLiteral("ref"), kReferenceColour, vectorGroup),
                                    QStringLiteral("sLabel1"), "TsLabel"));
  legend->addWidget(components_.add(LegendLabel(QStringLiteral("test"), kTestColour, vectorGroup),
                                    QStringLiteral("sLabel2"), "TsLabel"));
  legend->addStretch();
  vectorColumn->addLayout(legend);
  upper->addWidget(vectorGroup, 1);

  auto* chartGroup = components_.add(new QGroupBox(QStringLiteral("TM30 Chart"), tpTM30),
                                     QStringLiteral("sGroupBox2"), "TsGroupBox");
  auto* chartColumn = new QVBoxLayout(chartGroup);
  auto* choices = new QHBoxLayout;
  chartColumn->addLayout(choices);
  const auto radio = [&](const char* name, const char* caption, void (TfrmTM30::*click)()) {
    auto* button = components_.add(new QRadioButton(QLatin1String(caption), chartGroup), QLatin1String(name),
                                   "TsRadioButton");
    connect(button, &QRadioButton::clicked, this, click);
    choices->addWidget(button);
    return button;
  };
  // setChecked does not emit clicked, so no handler runs here. The matching chart shows because it
  // is the first one added to the stack below.
  radio("rbRfRgPlot", "Rf Rg Plot", &TfrmTM30::rbRfRgPlotClick)->setChecked(true);
  radio("rbRfhj", "Rfh, j", &TfrmTM30::rbRfhjClick);
  radio("rbCS", "Chroma Shift", &TfrmTM30::rbCSClick);
  auto* marks = components_.add(new QToolButton(chartGroup), QStringLiteral("sButton1"), "TsButton");
  marks->setText(QStringLiteral("Marks"));
  connect(marks, &QToolButton::clicked, this, &TfrmTM30::sButton1Click);
  choices->addStretch();
  choices->addWidget(marks);

  charts = new QStackedWidget(chartGroup);
  chartRfRg = components_.add(new Tm30Chart(Tm30Chart::Style::Diamonds, Tm30Chart::Labels::Marks),
                              QStringLiteral("chartRfRg"), "TChart");
  chartRfRg->bottomAxis = {QStringLiteral("Rf"), false, 50.0, 100.0};
  chartRfRg->leftAxis = {QStringLiteral("Rg"), false, 60.0, 140.0};
  chartRfhj = components_.add(new Tm30Chart(Tm30Chart::Style::Bars, Tm30Chart::Labels::Marks),
                              QStringLiteral("chartRfhj"), "TChart");
  // Bars are placed from 1 upwards, so starting the axis at 0 keeps the first one clear of the
  // left edge.
  chartRfhj->bottomAxis = {QString::fromUtf8(kHueBinAxisTitle), false, 0.0, 17.0};
  chartRfhj->leftAxis = {QStringLiteral("Fidelity Index, Rfh,j"), false, 0.0, 100.0};
  chartCS = components_.add(new Tm30Chart(Tm30Chart::Style::Bars, Tm30Chart::Labels::Marks),
                            QStringLiteral("chartCS"), "TChart");
  chartCS->bottomAxis = {QString::fromUtf8(kHueBinAxisTitle), false, 0.0, 17.0};
  chartCS->leftAxis = {QStringLiteral("Change of Chroma"), true};
  // The three charts were created without a parent; adding them hands them to the stacked widget.
  for (Tm30Chart* chart : {chartRfRg, chartRfhj, chartCS}) charts->addWidget(chart);
  chartColumn->addWidget(charts, 1);
  upper->addWidget(chartGroup, 1);

  auto* sampleGroup = components_.add(new QGroupBox(QStringLiteral("Color Fidelity by Sample "), tpTM30),
                                      QStringLiteral("sGroupBox3"), "TsGroupBox");
  auto* sampleColumn = new QVBoxLayout(sampleGroup);
  Chart1 = components_.add(new Tm30Chart(Tm30Chart::Style::Bars, Tm30Chart::Labels::BottomAxis, sampleGroup),
                           QStringLiteral("Chart1"), "TChart");
  Chart1->leftAxis = {QStringLiteral("Fidelity Index, Rf"), true};
  sampleColumn->addWidget(Chart1);
  column->addWidget(sampleGroup, 2);
}

// Without a language object the key itself is returned, so messages still show some text.
QString TfrmTM30::GetMsg(const char* key) const {
  return language_ ? language_->GetMsg(QLatin1String(key)) : QLatin1String(key);
}

// The choice of exposures depends on the device and the illuminance setting, so the list is
// rebuilt, which also returns the page to automatic mode.
void TfrmTM30::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance) {
  meter_.set(std::move(device), illuminance, 0);
  FillExposureList();
}

// The illuminance setting is kept although the device goes.
void TfrmTM30::ClearDevice() { SetDevice(nullptr, meter_.illuminance); }

void TfrmTM30::LoadLanguage(const QString& code) {
  applyCaptionRules(Tm30CaptionRules(), components_, languageFile_, code);
  // Remembered for reports, which use this code when there is no language object.
  languageCode_ = code;
}

// Refills the list and selects its default, so an earlier choice or typed text is lost. Without a
// device the list is the one for a device without microsecond exposure.
void TfrmTM30::FillExposureList() {
  const bool microseconds = meter_.device && meter_.device->microsecondExposure != 0;
  cbExpTime->clear();
  cbExpTime->addItems(ExposureItems(microseconds, meter_.illuminance));
  cbExpTime->setCurrentIndex(DefaultExposureItem(microseconds));
  SetAutoMode(true);
}

// Sets the buttons, the exposure box and the flag together, so they cannot disagree. setChecked
// emits no clicked signal, so the click handlers are not entered from here.
void TfrmTM30::SetAutoMode(bool on) {
  sbtnAuto_->setChecked(on);
  sbtnManual_->setChecked(!on);
  cbExpTime->setEnabled(!on);
  automatic_ = on ? 1 : 0;
}

std::int32_t TfrmTM30::GetExposureCode() const {
  // A typed text that is no item leaves no item chosen.
  const int chosen = cbExpTime->findText(cbExpTime->currentText());
  // For such a text findText gives -1 and itemText(-1) is empty, so the typed text is passed as
  // well.
  return ExposureCodeOf(automatic_ != 0, chosen, cbExpTime->itemText(chosen), cbExpTime->currentText());
}

// Removes the entry from the queue by its name and clears the pointer at once, since the queue
// owns the item. The charts keep showing the old figures until the next ShowEntry.
void TfrmTM30::DropCurrentEntry() {
  if (current_ == nullptr) return;
  queue_.Remove(current_->name.text());
  current_ = nullptr;
}

// Measures once and files the result as the new current entry. The checks for a device and its
// sensor come before the old entry is dropped, so a refusal there leaves it in place; once the
// measurement has started, a failure leaves the page with no current entry.
void TfrmTM30::Capture() {
  // This local copy of the shared pointer keeps the device alive until the method ends, even if
  // the page's device is replaced in the meantime.
  const std::shared_ptr<DeviceContext> device = meter_.device;
  if (!device) {
    dialogs_.message(GetMsg("M_DEV_CONNECT_FIRST"));
    return;
  }
  const std::int32_t code = GetExposureCode();
  if (!DevIsSensorConnected(device.get())) {
    dialogs_.message(Text(kSensorNotConnected));
    return;
  }
  DropCurrentEntry();
  const std::unique_ptr<ColourResult> result = ColourResultCreate();
  if (!result) return;
  const std::string_view serial = DeviceTextView(device->serialNumber);
  const int averaging = averagingCount_ ? *averagingCount_ : 1;
  // A failed capture leaves the record as it was made: filing it would show zeros as a result.
  if (!MeasureDevice(DevMgrSlotOfDevice(*device), *result, automatic_ != 0, static_cast<std::uint32_t>(code),
                     averaging, false)) {
    dialogs_.message(QLatin1String(kMeasurementFailed));
    return;
  }
  // The length is passed explicitly because a string_view need not end in a zero.
  const QString serialText = QString::fromLatin1(serial.data(), static_cast<qsizetype>(serial.size()));
  const std::string_view model = DeviceTextView(device->modelName.get());
  current_ = queue_.AddMeasurement(
      *result, QString::fromLatin1(model.data(), static_cast<qsizetype>(model.size())), serialText);
  if (current_) {
    ShowEntry(*current_);
    if (passSound_ && *passSound_) dialogs_.beep();
  }
  // Checked on the measured result itself, so the warning appears even when no entry was added.
  if (IsOverExposed(*result))
    dialogs_.warning(GetMsg("M_WARNING"), Text(kOverExposure).arg(serialText), true);
}

void TfrmTM30::sbtnLoadDataClick() {
  const QString path = dialogs_.openFile(QString());
  // A cancelled dialog returns before the old entry is dropped.
  if (path.isEmpty()) return;
  // Dropped before the new file is read, so a refused file leaves the page without a current
  // entry.
  DropCurrentEntry();
  ReadRefusal why;
  current_ = queue_.AddFromFile(path, TSPTankQMgr::kReaderMode, &why);
  if (current_) {
    ShowEntry(*current_);
    return;
  }
  QString text = GetMsg("M_LOG_LOAD_WRONG_FILE");
  // The reader's reason goes on a second line when there is one; otherwise the general message
  // stands alone.
  if (why.refused()) text += QLatin1Char('\n') + ReadRefusalText(why, [this](const char* key) { return GetMsg(key); });
  dialogs_.warning(GetMsg("M_WARNING"), text, false);
}

// Each step replaces what its own view held, so nothing of the previous entry remains, even where
// the new one has no figures.
void TfrmTM30::ShowEntry(const TSPTankQItem& entry) {
  SetVectorPoints(entry);
  ShowRfRg(entry);
  ShowSamples(entry);
  ShowRfhj(entry);
  ShowChromaShift(entry);
}

void TfrmTM30::SetVectorPoints(const TSPTankQItem& entry) {
  const Tm30Block& tm30 = entry.result->tm30;
  // One index serves both arrays: a reference point and the test point of the same hue bin form
  // the two ends of one arrow.
  for (std::size_t i = 0; i < referencePoints_.size(); ++i) {
    referencePoints_[i] = {tm30.binDirection[i][0], tm30.binDirection[i][1]};
    testPoints_[i] = {tm30.normalisedTestPoint[i][0], tm30.normalisedTestPoint[i][1]};
  }
  // A light without rendering figures has no vectors, and no point at (0, 0).
  noVectors_ = !HasVectorGraphic(*entry.result);
  Redraw();
}

void TfrmTM30::ShowRfRg(const TSPTankQItem& entry) {
  const Tm30Block& tm30 = entry.result->tm30;
  chartRfRg->Clear();
  // The diamond needs both coordinates, so the chart stays empty when either figure is not shown.
  if (!IsItemShown(u"Rf", *entry.result) || !IsItemShown(u"Rg", *entry.result)) return;
  chartRfRg->Add({tm30.rf, tm30.rg, kReferenceColour,
                  QStringLiteral("(%1, %2)")
                      .arg(QString::fromStdString(Formatted(tm30.rf, "0")),
                           QString::fromStdString(Formatted(tm30.rg, "0")))});
}

void TfrmTM30::ShowSamples(const TSPTankQItem& entry) {
  Chart1->Clear();
  if (!HasRenderingFigures(*entry.result)) return;
  // Bars stand at positions from 0 while their names count from 1, so position 0 is CES1.
  for (int i = 0; i < kTm30Samples; ++i)
    Chart1->Add({static_cast<double>(i), entry.result->tm30.sampleFidelity[i],
                 Tm30Colour(kTm30SampleColours[static_cast<std::size_t>(i)]),
                 QStringLiteral("CES%1").arg(i + 1)});
}

void TfrmTM30::ShowRfhj(const TSPTankQItem& entry) {
  chartRfhj->Clear();
  if (!HasRenderingFigures(*entry.result)) return;
  // Bars stand at j + 1 to agree with the axis title, which counts bins from 1: bin 1 covers
  // angles from 0 to 22.5.
  for (int j = 0; j < kTm30HueBins; ++j) {
    const float value = entry.result->tm30.localFidelity[j];
    chartRfhj->Add({static_cast<double>(j + 1), value,
                    Tm30Colour(kTm30HueBinColours[static_cast<std::size_t>(j)]),
                    QString::fromStdString(Formatted(value, "0.0"))});
  }
}

void TfrmTM30::ShowChromaShift(const TSPTankQItem& entry) {
  chartCS->Clear();
  if (!HasRenderingFigures(*entry.result)) return;
  for (int j = 0; j < kTm30HueBins; ++j) {
    // Tested before the factor of 100, which would turn the not-measured value into an ordinary
    // looking number. The other bars keep their positions, so a gap shows the missing bin.
    if (!IsMeasuredValue(entry.result->tm30.localChromaShift[j])) continue;
    const float value = entry.result->tm30.localChromaShift[j] * 100.0f;
    chartCS->Add({static_cast<double>(j + 1), value,
                  Tm30Colour(kTm30HueBinColours[static_cast<std::size_t>(j)]),
                  QString::fromStdString(Formatted(value, "0.0")) + QLatin1Char('%')});
  }
}

// The largest centred square with an even side that leaves the margin. A panel of 300 by 260 gives
// 260 - 19 = 241, rounded down to 240, placed at (30, 10); very small panels give a side of 0.
QRect TfrmTM30::FittedImageRect(int w, int h) {
  const int side = std::max(0, (std::min(w, h) - kImageMargin) / 2 * 2);
  return QRect((w - side) / 2, (h - side) / 2, side, side);
}

void TfrmTM30::FitImage(int w, int h, DisplayImage& image) { image.Place(FittedImageRect(w, h)); }

void TfrmTM30::LoadBackground(const QString& path) {
  background_ = QImage(path);
  // Emptied because DrawBackground compares sizes only and would otherwise keep the old picture
  // when the new one scales to the same size.
  scaledBackground_ = QImage();
  view_.SetSizes(background_.isNull() ? ImgTM30->size() : background_.size(), ImgTM30->size());
  // A new picture starts without the shift left by earlier dragging.
  view_.Reset();
  Redraw();
}

void TfrmTM30::DrawBackground() {
  // Without a picture the background is a plain one the display's size.
  view_.SetSizes(background_.isNull() ? ImgTM30->size() : background_.size(), ImgTM30->size());
  if (!view_.Fit()) return;
  const QSize scaled = view_.ScaledSize();
  // Smooth scaling is costly, so the scaled picture is kept and made again only when its size
  // changes.
  if (scaledBackground_.size() != scaled) {
    if (background_.isNull()) {
      scaledBackground_ = QImage(scaled.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
      scaledBackground_.fill(Qt::white);
    } else {
      scaledBackground_ =
          background_.scaled(scaled.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
  }
  QPainter painter(&ImgTM30->canvas());
  // Clears the whole canvas first, which removes the old vectors wherever the picture does not
  // reach.
  painter.fillRect(ImgTM30->canvas().rect(), Qt::white);
  painter.drawImage(view_.Origin(), scaledBackground_);
}

// Draws over whatever the canvas holds, so the background must already be there. The grid appears
// even when the entry has no vectors.
void TfrmTM30::DrawVectors() {
  QPainter painter(&ImgTM30->canvas());
  const QSize display = view_.display();
  painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
  for (int k = 1; k <= 7; ++k) {
    const int x = Tm30VectorView::GridLine(k, view_.Width());
    const int y = Tm30VectorView::GridLine(k, view_.Height());
    painter.drawLine(x, 0, x, display.height());
    painter.drawLine(0, y, display.width(), y);
  }
  if (noVectors_) return;
  const auto point = [this](const std::array<float, 2>& p) { return view_.Map(p[0], p[1]); };
  for (std::size_t i = 0; i < referencePoints_.size(); ++i) {
    // The remainder leads from the last point back to the first, which closes both outlines.
    const std::size_t n = (i + 1) % referencePoints_.size();
    painter.setPen(QPen(kReferenceColour, 2));
    painter.drawLine(point(referencePoints_[i]), point(referencePoints_[n]));
    painter.setPen(QPen(kTestColour, 2));
    painter.drawLine(point(testPoints_[i]), point(testPoints_[n]));
    // The arrow runs from the reference point to the test point, with its wings at the test end.
    const QPoint p = point(referencePoints_[i]);
    const QPoint q = point(testPoints_[i]);
    painter.setPen(QPen(kArrowColour, 2));
    painter.drawLine(p, q);
    for (const QPoint& wing : Tm30VectorView::ArrowWings(p, q)) painter.drawLine(q, wing);
  }
}

// The two steps change the bitmap only; update() then asks Qt to show it.
void TfrmTM30::Redraw() {
  DrawBackground();
  DrawVectors();
  ImgTM30->update();
}

// Shifts the view by a pixel distance. The scaled picture does not change with it, so it is drawn
// again directly, without the fitting and scaling in DrawBackground.
void TfrmTM30::Pan(int dx, int dy) {
  view_.Pan(dx, dy);
  // This temporary painter ends with the statement, which matters because DrawVectors opens its
  // own on the same canvas and an image takes one painter at a time.
  QPainter(&ImgTM30->canvas()).drawImage(view_.Origin(), scaledBackground_);
  DrawVectors();
  ImgTM30->update();
}

void TfrmTM30::ImgTM30MouseDown(QPoint at) {
  dragging_ = true;
  lastMouse_ = at;
}

void TfrmTM30::ImgTM30MouseMove(QPoint at) {
  if (!dragging_) return;
  // The distance is counted from the previous move, not from the press: from (100, 80) to (104,
  // 77) the view shifts by 4 and -3. Storing the position afterwards keeps a stretch from being
  // counted twice.
  Pan(at.x() - lastMouse_.x(), at.y() - lastMouse_.y());
  lastMouse_ = at;
}

void TfrmTM30::ImgTM30MouseUp() { dragging_ = false; }

void TfrmTM30::sPanel2CanResize() {
  // Placing the image gives it a new white bitmap, so the redraw must follow.
  FitImage(sPanel2->width(), sPanel2->height(), *ImgTM30);
  Redraw();
}

bool TfrmTM30::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sPanel2 && event->type() == QEvent::Resize) sPanel2CanResize();
  // The event is passed on, so the panel still handles its own resize.
  return PageFrame::eventFilter(watched, event);
}

void TfrmTM30::rbRfRgPlotClick() { charts->setCurrentWidget(chartRfRg); }

void TfrmTM30::rbRfhjClick() { charts->setCurrentWidget(chartRfhj); }

void TfrmTM30::rbCSClick() { charts->setCurrentWidget(chartCS); }

void TfrmTM30::sButton1Click() {
  // Each chart switches its own state, including those not visible at the moment.
  for (Tm30Chart* chart : {chartRfhj, chartCS, chartRfRg}) chart->SetMarksVisible(!chart->marksVisible());
}

void TfrmTM30::tbtnTranSaveClick() {
  if (current_ == nullptr) {
    dialogs_.message(GetMsg("M_BIN_SAVE_FAIL"));
    return;
  }
  const QString chosen = dialogs_.saveFile(saveFilter_);
  if (chosen.isEmpty()) return;
  // The extension is settled before the question about replacing, so the question concerns the
  // file that will really be written.
  const QString path = WithFileExtension(chosen, QStringLiteral(".xls"));
  if (!MayReplaceFile(dialogs_, path, GetMsg("M_WARNING"), GetMsg("M_BIN_SAVE_OVERWRITE"))) return;
  const bool saved = SaveMeasureFile(path, *current_,
                                     NumberSeparatorsOf(QLocale::system()));
  dialogs_.message(GetMsg(saved ? "M_BIN_SAVE_DONE" : "M_BIN_SAVE_FAIL"));
}

// Starts a report run for the chosen name, asks about existing documents and then for the report's
// information, and prints two pages. A missing report service, a missing entry and a failed page
// all end in the same failure message.
void TfrmTM30::miLogSaveReportClick() {
  saveFilter_ = QLatin1String(kPdfFilter);
  const QString chosen = dialogs_.saveFile(saveFilter_);
  if (chosen.isEmpty()) return;
  std::unique_ptr<Tm30ReportRun> run =
      reports_
          ? reports_->StartRun(chosen, language_ ? language_->languageCode() : languageCode_, &languageFile_)
          : nullptr;
  // The pages are written both or neither: each document already there is asked about first.
  if (run && current_)
    for (const QString& document : run->Documents())
      if (!MayReplaceFile(dialogs_, document, GetMsg("M_WARNING"), GetMsg("M_BIN_SAVE_OVERWRITE"))) return;
  if (run) run->AskInformation();
  bool printed = false;
  if (run && current_) {
    // Both results are stored before they are combined, so the second page is attempted even when
    // the first one fails.
    const bool first = run->PrintFirstPage(*current_);
    const bool second = run->PrintSecondPage(*current_);
    printed = first && second;
  }
  dialogs_.message(GetMsg(printed ? "M_BIN_SAVE_DONE" : "M_BIN_SAVE_FAIL"));
}

}  // namespace orva
