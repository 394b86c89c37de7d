// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"
#include "view/page/frm_view.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/language/caption_rules.h"
#include "app/language/sp_lang.h"
#include "app/ui/combo_enter.h"
#include "app/ui/typed_combo.h"
#include "instrument/device/device_manager.h"
#include "platform/clock.h"
#include "view/cie/frm_cie.h"
#include "view/record_table/frm_sp_data.h"
#include "view/quick/frm_quick_view.h"
#include "view/record_table/sp_exp_cds.h"
#include "view/spectrum/frm_sptm.h"
#include "view/page/view_continuous.h"
#include "view/page/view_continuous_host.h"
#include "view/page/view_exposure.h"
#include "view/page/view_files.h"
#include "view/page/view_files_dialogs.h"
#include "view/page/view_reports.h"
#include "view/page/view_prompts.h"

namespace orva {
namespace {

// At most 20 ticks a second, each looking for a finished engine cycle.
constexpr int kResultTimerMs = 50;
const QStringList kSampleFrequencies = {
    QStringLiteral("1024"),  QStringLiteral("2048"),  QStringLiteral("4096"),  QStringLiteral("8192"),
    QStringLiteral("10240"), QStringLiteral("16384"), QStringLiteral("20480"), QStringLiteral("32768"),
    QStringLiteral("40960"), QStringLiteral("65536"), QStringLiteral("81920"), QStringLiteral("102400")};
const QStringList kSampleCounts = {QStringLiteral("1024"), QStringLiteral("2048"),  QStringLiteral("4096"),
                                   QStringLiteral("8192"), QStringLiteral("16384"), QStringLiteral("32768"),
                                   QStringLiteral("65536")};
// One index serves both lists: item 3 is 8192 Hz in the first and 8192 samples in the second,
// which together span one second.
constexpr int kChosenSampleItem = 3;

// The layout takes content over as a child of box, whatever parent it had before.
QGroupBox* groupAround(QGroupBox* box, QWidget* content) {
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(content);
  return box;
}

}  // namespace

// The toolbar and panels must exist before Init, which fills the boxes and calls into all four
// sub-frames. ownPrompts_ is declared ahead of prompts_ so that the reference can bind to it when
// the setup brings no prompts.
TfrmView::TfrmView(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
                   std::uint8_t* passSound, std::int32_t* averagingCount, ViewSetup setup)
    : PageFrame(owner, {}, QStringLiteral("frmView"), "TfrmView", language, languageFile),
      modelMask_(modelMask),
      passSound_(passSound),
      averagingCount_(averagingCount),
      ownPrompts_(setup.prompts ? nullptr : std::make_unique<QtViewPrompts>(this, setup.windowPrompts)),
      prompts_(setup.prompts ? *setup.prompts : *ownPrompts_),
      windowPrompts_(setup.windowPrompts),
      clock_(setup.clock ? *setup.clock : platform::systemClock()),
      programFolder_(std::move(setup.programFolder)) {
  // -1 marks a position without a meter.
  deviceSlots_.fill(-1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  buildToolbar();
  buildPanels();
  Timer1 = new QTimer(this);
  nameComponent(Timer1, QStringLiteral("Timer1"), "TTimer");
  Timer1->setInterval(kResultTimerMs);
  connect(Timer1, &QTimer::timeout, this, &TfrmView::Timer1Timer);
  illuminance_ = 1;
  Init();
  InitFiles(setup.fileDialogs);
  LoadSplitterSizes();
  // buildToolbar leaves the sampling boxes and their labels hidden; they appear once Init has
  // filled them.
  slbsampfreq->show();
  cbSampleFreq->show();
  slbsampNum->show();
  cbSampleNum->show();
}

// The engine's threads end first; the sub-frames work on the queue, so they go before it.
TfrmView::~TfrmView() {
  // The engine is made on first use, so a page that never needed it has none to end.
  if (engine_) ChkTankQQuit(*engine_);
  reports_.reset();
  files_.reset();
  // Left to Qt, the sub-frames would be deleted by the base class destructor, after the queue_
  // member is gone. Deleting a child also takes it off its parent's list, so it is not deleted
  // twice.
  delete frmSptm1;
  delete frmSpData1;
  delete frmCIE1;
  delete frmQuickView1;
}

QToolButton* TfrmView::addSpeedButton(const char* name, const QString& caption) {
  auto* button = components_.add(new QToolButton(this), QLatin1String(name), "TsSpeedButton");
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setMinimumHeight(44);
  // Captions in the longer languages keep their room.
  button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  return button;
}

// Widgets stand from left to right in the order they are added to the bar, so moving a line here
// moves its control on screen.
void TfrmView::buildToolbar() {
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 2, 4, 2);
  bar->setSpacing(4);

  sbtnLoadData = addSpeedButton("sbtnLoadData", QStringLiteral("Load\nData"));
  sbtnSaveData = addSpeedButton("sbtnSaveData", QStringLiteral("Save\nData"));
  // With an instant popup a press opens the button's menu and triggers no action of the button,
  // hence these two have no clicked connection below.
  for (QToolButton* button : {sbtnLoadData, sbtnSaveData}) button->setPopupMode(QToolButton::InstantPopup);
  sbtnCapture = addSpeedButton("sbtnCapture", QStringLiteral("Capture"));
  QToolButton* continuous = addSpeedButton("sbtnConCapture", QStringLiteral("Continuous\nCapture"));
  continuous->setCheckable(true);
  sbtnConCapture = continuous;
  sbtnAuto = addSpeedButton("sbtnAuto", QStringLiteral("Auto\nMode"));
  sbtnManual = addSpeedButton("sbtnManual", QStringLiteral("Manual\nMode"));
  for (QToolButton* button : {sbtnAuto, sbtnManual}) button->setCheckable(true);
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{
           sbtnLoadData, sbtnSaveData, sbtnCapture, sbtnConCapture, sbtnAuto, sbtnManual})
    bar->addWidget(button);

  // Every box made here shares the exposure handlers, the sampling and averaging boxes included. A
  // choice in one of those also computes the exposure code from cbExpTime again.
  const auto addBox = [&](const char* name) {
    auto* box = components_.add(new QComboBox(this), QLatin1String(name), "TsComboBox");
    makeTypedEditable(box);
    onComboEnter(box, [this] { cbExpTimeKeyDown(Qt::Key_Return); });
    // activated comes from the user's choice only; filling a box or setting its index in code does
    // not run the handler.
    connect(box, &QComboBox::activated, this, &TfrmView::cbExpTimeCloseUp);
    return box;
  };
  const auto addLabel = [&](const char* name, const char* text) {
    return components_.add(new QLabel(QLatin1String(text), this), QLatin1String(name), "TsLabel");
  };
  cbExpTime = addBox("cbExpTime");
  cbExpTime->setMinimumContentsLength(10);
  bar->addWidget(cbExpTime);
  slbsampfreq = addLabel("slbsampfreq", "Sampling Freq(Hz)");
  cbSampleFreq = addBox("cbSampleFreq");
  slbsampNum = addLabel("slbsampNum", "Sampling Number");
  cbSampleNum = addBox("cbSampleNum");
  // Each sampling box under its label, so that the toolbar fits a narrow window.
  for (const auto& [label, box] : {std::pair<QLabel*, QComboBox*>{slbsampfreq, cbSampleFreq},
                                   std::pair<QLabel*, QComboBox*>{slbsampNum, cbSampleNum}}) {
    label->hide();
    box->hide();
    auto* pair = new QVBoxLayout;
    pair->setSpacing(1);
    pair->addWidget(label);
    pair->addWidget(box);
    bar->addLayout(pair);
  }
  sSpeedButton2 = addSpeedButton("sSpeedButton2", QStringLiteral("Average\nCapture"));
  sComboBox1 = addBox("sComboBox1");
  // Item n sits at index n - 1, so index 0 means a single capture.
  for (int n = 1; n <= kMaxAveragedCaptures; ++n) sComboBox1->addItem(QString::number(n));
  sComboBox1->setCurrentIndex(0);
  // These two stay hidden until a special word typed into cbExpTime shows them, see
  // cbExpTimeKeyDown.
  for (QWidget* widget : std::initializer_list<QWidget*>{sSpeedButton2, sComboBox1}) {
    widget->hide();
    bar->addWidget(widget);
  }
  bar->addStretch(1);
  // The cast relies on the constructor having given the page a QVBoxLayout before this call.
  static_cast<QVBoxLayout*>(layout())->addLayout(bar);

  // clicked is used rather than toggled because setChecked does not emit it: the handlers can set
  // the buttons through SetAutoMode without being called again.
  connect(sbtnCapture, &QToolButton::clicked, this, &TfrmView::sbtnCaptureClick);
  connect(sbtnConCapture, &QAbstractButton::clicked, this, &TfrmView::sbtnConCaptureClick);
  connect(sbtnAuto, &QToolButton::clicked, this, &TfrmView::sbtnAutoClick);
  connect(sbtnManual, &QToolButton::clicked, this, &TfrmView::sbtnManualClick);
  connect(sSpeedButton2, &QToolButton::clicked, this, &TfrmView::sSpeedButton2Click);
}

// Splitter1 stacks two rows: the spectrum beside the diagrams, then the records beside the quick
// view. A QSplitter takes in widgets in the order they are created with it as parent, so that
// order also fixes the indexes given to setStretchFactor.
void TfrmView::buildPanels() {
  Splitter1 = components_.add(new QSplitter(Qt::Vertical, this), QStringLiteral("Splitter1"), "TsSplitter");
  auto* upper = components_.add(new QWidget(Splitter1), QStringLiteral("Panel2"), "TsPanel");
  auto* upperRow = new QHBoxLayout(upper);
  upperRow->setContentsMargins(0, 0, 0, 0);
  Splitter2 =
      components_.add(new QSplitter(Qt::Horizontal, upper), QStringLiteral("Splitter2"), "TsSplitter");
  upperRow->addWidget(Splitter2);
  sgbSpectrum = components_.add(new QGroupBox(QStringLiteral("Spectrum"), Splitter2),
                                QStringLiteral("sgbSpectrum"), "TsGroupBox");
  frmSptm1 = new TfrmSptm(sgbSpectrum, windowPrompts_,
                          [this](TColor& colour) { return prompts_.chooseColour(colour); });
  frmSptm1->setObjectName(QStringLiteral("frmSptm1"));
  groupAround(sgbSpectrum, frmSptm1);
  auto* diagrams = components_.add(new QWidget(Splitter2), QStringLiteral("Panel4"), "TsPanel");
  auto* diagramColumn = new QVBoxLayout(diagrams);
  diagramColumn->setContentsMargins(0, 0, 0, 0);
  sGroupBox2 = components_.add(new QGroupBox(QStringLiteral("CIE1931/CIE1976"), diagrams),
                               QStringLiteral("sGroupBox2"), "TsGroupBox");
  frmCIE1 = new TfrmCIE(sGroupBox2, programFolder_);
  frmCIE1->setObjectName(QStringLiteral("frmCIE1"));
  groupAround(sGroupBox2, frmCIE1);
  diagramColumn->addWidget(sGroupBox2);
  // The spectrum is weighted 3 to 2 against the diagrams when the row is resized.
  Splitter2->setStretchFactor(0, 3);
  Splitter2->setStretchFactor(1, 2);

  auto* lower = components_.add(new QWidget(Splitter1), QStringLiteral("Panel5"), "TsPanel");
  auto* lowerRow = new QHBoxLayout(lower);
  lowerRow->setContentsMargins(0, 0, 0, 0);
  Splitter3 =
      components_.add(new QSplitter(Qt::Horizontal, lower), QStringLiteral("Splitter3"), "TsSplitter");
  lowerRow->addWidget(Splitter3);
  auto* data = components_.add(new QWidget(Splitter3), QStringLiteral("Panel3"), "TsPanel");
  auto* dataColumn = new QVBoxLayout(data);
  dataColumn->setContentsMargins(0, 0, 0, 0);
  sgbData =
      components_.add(new QGroupBox(QStringLiteral("Data"), data), QStringLiteral("sgbData"), "TsGroupBox");
  frmSpData1 = new TfrmSpData(sgbData);
  frmSpData1->setObjectName(QStringLiteral("frmSpData1"));
  groupAround(sgbData, frmSpData1);
  dataColumn->addWidget(sgbData);
  auto* quick = components_.add(new QWidget(Splitter3), QStringLiteral("Panel6"), "TsPanel");
  auto* quickColumn = new QVBoxLayout(quick);
  quickColumn->setContentsMargins(0, 0, 0, 0);
  frmQuickView1 = new TfrmQuickView(quick);
  frmQuickView1->setObjectName(QStringLiteral("frmQuickView1"));
  quickColumn->addWidget(frmQuickView1);
  Splitter3->setStretchFactor(0, 3);
  Splitter3->setStretchFactor(1, 1);
  Splitter1->setStretchFactor(0, 3);
  Splitter1->setStretchFactor(1, 2);
  // The toolbar is already in the page's layout, so the panels land beneath it.
  layout()->addWidget(Splitter1);

  QTableView* grid = frmSpData1->dbgTank;
  // A table view gets its mouse events on the viewport, and its row header has a viewport of its
  // own, so a filter on the grid itself would miss the clicks.
  grid->viewport()->installEventFilter(this);
  grid->verticalHeader()->viewport()->installEventFilter(this);
  // The event filter sees the button release before the view turns it into clicked, so
  // frmSpData1dbgTankMouseUp runs ahead of this handler.
  connect(grid, &QTableView::clicked, this,
          [this](const QModelIndex& index) { frmSpData1dbgTankCellClick(index.column()); });
  connect(frmSpData1->S1, &QAction::triggered, this, &TfrmView::frmSpData1S1Click);
  connect(frmSpData1->S2, &QAction::triggered, this, &TfrmView::frmSpData1S2Click);
  connect(frmSpData1->miRemoveSelData, &QAction::triggered, this, &TfrmView::frmSpData1miRemoveSelDataClick);
  connect(frmSpData1->miRemoveAllData, &QAction::triggered, this, &TfrmView::frmSpData1miRemoveAllDataClick);
}

// Needs the sub-frames built. The queue gets the model mask before the sub-frames are given its
// address, and they go on using that address until the destructor deletes them.
void TfrmView::Init() {
  ClearDevices();
  FillExposureList();
  queue_.SetModelMask(modelMask_);
  const IniFile* captions = &languageFile_;
  frmSptm1->Init(&queue_, language_, captions);
  frmSpData1->Init(&queue_, language_, captions);
  frmCIE1->Init();
  frmQuickView1->Init(&queue_, language_);
  frmQuickView1->SetRecordGrid(frmSpData1->dbgTank);
  continuousCaptureRunning = 0;
  connectionLost = 0;
  currentEntry_ = nullptr;
  cbSampleFreq->addItems(kSampleFrequencies);
  cbSampleFreq->setCurrentIndex(kChosenSampleItem);
  cbSampleNum->addItems(kSampleCounts);
  cbSampleNum->setCurrentIndex(kChosenSampleItem);
  ResizeDiagrams();
}

TSpExpSptm* TfrmView::sptm() const { return frmSptm1->sptm(); }
TSpExpCDS* TfrmView::table() const { return frmSpData1->table(); }
TSpExpCIE* TfrmView::cie1931() const { return frmCIE1->cie1931(); }
TSpExpCIE* TfrmView::cie1976() const { return frmCIE1->cie1976(); }

// Null entries are skipped and the rest close up: for A, null, B the meter B gets position 1, and
// deviceSlots_[1] holds its slot. A position here is therefore not always an index into the
// caller's list.
void TfrmView::SetDevices(const DeviceList* devices, std::uint8_t illuminance, std::int32_t specialModel) {
  illuminance_ = illuminance;
  specialModel_ = specialModel;
  mixedUnits_ = false;
  devices_.clear();
  deviceSlots_.fill(-1);
  if (devices != nullptr) {
    // The limit counts list entries, null ones included, so a meter past the sixteenth entry is
    // left out even when earlier ones were empty.
    const std::size_t count = std::min<std::size_t>(devices->size(), kMaxDevices);
    for (std::size_t i = 0; i < count; ++i) {
      const std::shared_ptr<DeviceContext>& device = (*devices)[i];
      if (!device) continue;
      deviceSlots_[devices_.size()] = DevMgrSlotOfDevice(*device);
      // Comparing with the first kept meter is enough: if any two differ in unit, one of them
      // differs from the first.
      if (!devices_.empty() &&
          (device->microsecondExposure != 0) != (devices_.front()->microsecondExposure != 0))
        mixedUnits_ = true;
      devices_.push_back(device);
    }
  }
  // Without a meter the lux labels and the quick view keep their last setting.
  if (!devices_.empty()) {
    SetLuxLabels(illuminance);
    frmQuickView1->SetDevice(illuminance, static_cast<std::uint8_t>(specialModel));
  }
  // The unit may have changed with the meters, so the old exposure items no longer fit.
  FillExposureList();
}

void TfrmView::ClearDevices() { SetDevices(nullptr, illuminance_, 0); }

void TfrmView::SetLuxLabels(std::uint8_t illuminance) {
  // The table's flag runs the other way round: illuminance 0 passes true.
  if (TSpExpCDS* records = table()) records->RelabelLux(illuminance == 0);
}

// The first meter speaks for all of them; a list of mixed units is held to automatic mode by
// sbtnManualClick. No meter counts as not microsecond.
bool TfrmView::microsecondDevice() const {
  return !devices_.empty() && devices_.front()->microsecondExposure != 0;
}

void TfrmView::ResizeDiagrams() { frmCIE1->ResizeDiagrams(); }

QString TfrmView::GetMsg(const char* key) const {
  // Without a language object the key itself is shown, so a message never comes out blank for that
  // reason.
  if (language_) return language_->GetMsg(QLatin1String(key));
  return QString::fromLatin1(key);
}

void TfrmView::tell(const char* key) { prompts_.message(GetMsg(key)); }

void TfrmView::BeepIfEnabled() {
  // The shared flag is read at each beep, so a change of the setting counts at once; a null
  // pointer means silence.
  if (passSound_ && *passSound_) prompts_.beep();
}

// Exposure controls.

void TfrmView::FillExposureList() {
  const ExposureList list = exposureList(microsecondDevice(), illuminance_);
  cbExpTime->clear();
  cbExpTime->addItems(list.items);
  cbExpTime->setCurrentIndex(list.chosen);
  // A manual choice made from the old items is dropped.
  SetAutoMode(true);
}

// Both buttons are checkable and in no exclusive group, so a click on the one already down would
// release it. Setting the pair here keeps exactly one down and the exposure box enabled in manual
// mode only.
void TfrmView::SetAutoMode(bool on) {
  sbtnAuto->setChecked(on);
  sbtnManual->setChecked(!on);
  cbExpTime->setEnabled(!on);
  autoExposure_ = on ? 1 : 0;
}

std::int32_t TfrmView::GetExposureCode() const {
  // In an editable box the index stays on the old item while the user types. With "10" chosen and
  // the text changed to "15", the texts differ and chosen is false, so the text counts as typed.
  const bool chosen = cbExpTime->currentIndex() >= 0 &&
                      cbExpTime->currentText() == cbExpTime->itemText(cbExpTime->currentIndex());
  // The namespace is spelled out because the member exposureCode() would otherwise hide the free
  // function.
  return orva::exposureCode(autoExposure_ != 0, cbExpTime->currentText(), chosen, microsecondDevice());
}

void TfrmView::sbtnAutoClick() {
  // The mode goes first, since GetExposureCode reads autoExposure_.
  SetAutoMode(true);
  exposureCode_ = GetExposureCode();
  updateWorkerExposure();
}

void TfrmView::sbtnManualClick() {
  // One typed exposure cannot serve meters with different units. The click has already pressed the
  // Manual button, so automatic mode is set again to put the pair right; the exposure code stays
  // as it was.
  if (mixedUnits_) {
    SetAutoMode(true);
    tell("M_AUTOMODE_ONLY");
    return;
  }
  SetAutoMode(false);
  exposureCode_ = GetExposureCode();
  updateWorkerExposure();
}

void TfrmView::cbExpTimeKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  const TypedViewExposure typed = typedExposure(cbExpTime->currentText(), microsecondDevice(), illuminance_);
  // Two special words show or hide the averaged capture controls; the rest of the method then runs
  // as for any other text.
  if (typed.word == HiddenWord::ShowAveraged || typed.word == HiddenWord::HideAveraged) {
    const bool show = typed.word == HiddenWord::ShowAveraged;
    sSpeedButton2->setVisible(show);
    sComboBox1->setVisible(show);
  }
  // Choosing an item overwrites the edit text, so the index has to be set before the text.
  if (typed.chosenItem >= 0) cbExpTime->setCurrentIndex(typed.chosenItem);
  cbExpTime->setEditText(typed.boxText);
  exposureCode_ = typed.value;
  updateWorkerExposure();
  // The text and value of a refused entry are taken over too, and the message comes only after the
  // page and a running engine have them.
  if (!typed.accepted) tell("M_VIEW_WRONG_EXPORE_TIME");
}

void TfrmView::cbExpTimeCloseUp() {
  exposureCode_ = GetExposureCode();
  updateWorkerExposure();
}

// Only watches: every event goes on to the base class, so the grid still handles its own clicks.
bool TfrmView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    if (watched == frmSpData1->dbgTank->viewport()) frmSpData1dbgTankMouseUp(mouse->button(), at.x(), at.y());
    // A left click on the row header switches to selecting rows, but not during a continuous
    // capture or with an empty table.
    if (watched == frmSpData1->dbgTank->verticalHeader()->viewport() && mouse->button() == Qt::LeftButton &&
        continuousCaptureRunning == 0 && frmSpData1->table()->rowCount() > 0)
      frmSpData1->SetRowSelect(true);
  }
  return PageFrame::eventFilter(watched, event);
}

void TfrmView::showEvent(QShowEvent* event) {
  // The flag is atomic because the engine's threads read it while the page is shown and hidden on
  // this one.
  viewActive_ = true;
  PageFrame::showEvent(event);
  // Called on every show, not just the first, and after the base class has handled the event.
  placeSplitterSizes();
}

void TfrmView::hideEvent(QHideEvent* event) {
  // From here on, captures no longer count the view as the page on screen, though a running
  // continuous capture is not stopped.
  viewActive_ = false;
  PageFrame::hideEvent(event);
}

}  // namespace orva
