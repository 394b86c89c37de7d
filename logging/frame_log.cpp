// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"
#include "logging/frame_log.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <utility>

#include "app/language/caption_rules.h"
#include "app/language/sp_lang.h"
#include "app/ui/slider_switch.h"
#include "app/ui/typed_combo.h"
#include "logging/log_settings.h"

namespace orva {
namespace {

// Builds the logging page and brings it to its starting state; the measuring run and the file work
// are reached through the handlers connected here. The constructor settles on prompts and clock,
// then BuildControls makes the widgets and their connections, and Init sets the run state and
// creates the engine and the chart manager, which need those widgets. Later a meter comes in
// through SetDevice and texts through LoadLanguage. Signals and eventFilter carry the user's input
// to the handlers, and logRunning keeps changes of the run settings away from a run that is going.
const QStringList kYItems = {"0",   "0.1", "0.2", "0.3",  "0.4",  "0.5",  "0.6",   "0.7",   "0.8",   "0.9",
                             "1",   "2",   "5",   "10",   "20",   "50",   "100",   "200",   "500",   "1000",
                             "2000", "5000", "10000", "20000", "50000", "100000", "200000", "500000"};

// Swatch colours of the ten quantities.
const std::array<QColor, 10> kSwatches = {QColor(0x8F, 0xC3, 0x1F), QColor(0xEB, 0x68, 0x77), QColor(0xFF, 0xF4, 0x5C),
                                          QColor(0x88, 0xAB, 0xDA), QColor(0xF3, 0x98, 0x00), QColor(0, 128, 0),
                                          QColor(255, 0, 255),      QColor(255, 255, 0),      QColor(0, 0, 255),
                                          QColor(128, 0, 0)};

// The table is built on the first call and shared by later ones, so nothing is constructed at
// program start. The class strings are those given to components_.add in BuildControls, not Qt
// class names; a control added under another string is not met by these entries.
const CaptionRules& logPageCaptionRules() {
  // A key the language file lacks leaves the framework class's name.
  static const CaptionRules rules = {
      {QStringLiteral("TGroupBox"), {}, {}, false, {nameCaption("TGroupBox")}},
      {QStringLiteral("TsGroupBox"), {}, {}, false, {nameCaption("TsGroupBox")}},
      {QStringLiteral("TsComboBox"), {}, {}, false, {nameHint("TsComboBox Caption")}},
      {QStringLiteral("TsSpeedButton"),
       {},
       {},
       false,
       {nameCaption("TsSpeedButton", true), nameHint("TsSpeedButton")}},
      {QStringLiteral("TsButton"), {}, {}, false, {nameCaption("TsButton"), nameHint("TsButton")}},
      {QStringLiteral("TButton"), {}, {}, false, {nameCaption("TButton"), nameHint("TButton")}},
      {QStringLiteral("TLabel"),
       {},
       {"lblStartTime", "lblStopTime", "lblInterval", "lblTotal", "lLogV", "lblRemain"},
       false,
       {nameCaption("TLabel", true)}},
      // Other windows give the names sLabel1 ... to labels of their own.
      {QStringLiteral("TsLabel"), {"sLabel"}, {}, false, {prefixedOwnCaption("frameLog.")}},
      {QStringLiteral("TsLabel"), {}, {}, true, {nameCaption("TsLabel")}},
      {QStringLiteral("TsCheckBox"), {"sSaveDataInst"}, {}, false, {ownCaption(), ownHint()}},
      {QStringLiteral("TsRadioButton"), {"srbFIT", "srbABS"}, {}, false, {nameHint("TsRadioButton")}},
      {QStringLiteral("TsRadioButton"),
       {},
       {},
       false,
       {nameCaption("TsRadioButton"), nameHint("TsRadioButton")}},
      {QStringLiteral("TMenuItem"), {}, {}, false, {nameCaption("TMenuItem"), nameHint("TMenuItem")}},
      {QStringLiteral("TsTrackBar"), {}, {}, false, {nameHint("TsTrackBar")}},
      {QStringLiteral("TsTimePicker"), {}, {}, false, {nameHint("TsTimePicker")}},
      {QStringLiteral("TsPanel"), {"spLogV"}, {}, false, {nameHint("TsPanel")}},
  };
  return rules;
}

}  // namespace

// services is moved into services_ first, and prompts_ and clock_ are then read from the member,
// not from the emptied parameter. This relies on services_ being declared before both in the
// class, since members are initialized in the order of declaration.
TframeLog::TframeLog(QWidget* owner, TlogReportForm* reportForm, TSpLang* language, const IniFile& languageFile,
                     std::uint8_t* modelMask, LogPageServices services)
    : PageFrame(owner, {}, QStringLiteral("frameLog"), "TframeLog", language, languageFile),
      reportForm_(reportForm),
      modelMask_(modelMask),
      services_(std::move(services)),
      prompts_(services_.prompts),
      clock_(services_.clock ? services_.clock : &platform::systemClock()) {
  // ownPrompts_ owns the fallback dialogs, while prompts_ is a plain pointer to whichever object
  // is in use. Prompts handed in by the caller are not owned and must live as long as the page
  // uses them.
  if (!prompts_) {
    ownPrompts_ = std::make_unique<QtLogPagePrompts>(this);
    prompts_ = ownPrompts_.get();
  }
  // The queue gets the mask before Init builds the chart manager on that same queue.
  queue_.SetModelMask(modelMask_);
  // The controls must exist before Init, which hands chartWidget_ to the chart manager, reads
  // cbCount and shows the panels; until BuildControls has run, these pointers are null.
  BuildControls();
  Init();
  // Set last, so that whatever Init reads is still handled under LeaveToOwner and the user is not
  // told twice about one settings file.
  settingsProblems_ = FileProblems::Report;
}

// Shuts down in order: the log file first, then the chart manager, then the engine.
TframeLog::~TframeLog() {
  CloseLogFile();
  // The chart manager takes its series off the chart before the chart goes.
  chart_.reset();
  // The engine is told to quit while its object still exists; scheduler_ frees it after this body
  // has ended.
  if (scheduler_) ChkTankQQuit(*scheduler_);
}

// Without a language object the key itself comes back, so a message box still shows something that
// names the message.
QString TframeLog::Msg(const char* key) const {
  return language_ ? language_->GetMsg(QString::fromLatin1(key)) : QString::fromLatin1(key);
}

void TframeLog::Box(const char* titleKey, const char* textKey) { prompts_->box(Msg(titleKey), Msg(textKey)); }

// Replaces the dialog that came with the services, so the owner can supply it after the page is
// built.
void TframeLog::SetColumnSetup(std::function<bool(int, std::uint8_t, std::int32_t)> dialog) {
  services_.columnSetup = std::move(dialog);
}

// Lays out settings and counts on the left and the chart with its controls on the right. Each
// control goes through components_.add with a name and a class string, by which LoadLanguage later
// finds its caption. The starting values are mostly set before the connections at the end, so
// filling a list or checking a button here does not run a handler.
void TframeLog::BuildControls() {
  auto* page = new QHBoxLayout(this);
  auto* side = new QVBoxLayout;
  page->addLayout(side);
  auto* right = new QVBoxLayout;
  page->addLayout(right, 1);

  const auto button = [this](const char* name, const QString& caption, bool checkable) {
    auto* b = components_.add(new QToolButton(this), QString::fromLatin1(name), "TsSpeedButton");
    b->setText(caption);
    b->setCheckable(checkable);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(64, 44);
    return b;
  };
  // A QComboBox that is not editable returns null from lineEdit(). The connections below that use
  // lineEdit() must therefore name boxes built with true here; cbLogunit and cbLogTotalUnit are
  // built with false.
  const auto combo = [this](const char* name, bool editable) {
    auto* c = components_.add(new QComboBox(this), QString::fromLatin1(name), "TsComboBox");
    if (editable) makeTypedEditable(c);
    return c;
  };
  // The class string decides which caption rules can apply: the fixed captions are added as
  // TsLabel, while the labels that show values keep the default TLabel.
  const auto label = [this](const char* name, const QString& caption, const char* vclClass = "TLabel") {
    return components_.add(new QLabel(caption, this), QString::fromLatin1(name), vclClass);
  };

  auto* toolbar = new QGridLayout;
  side->addLayout(toolbar);
  tbtnLogGo = button("tbtnLogGo", QStringLiteral("Start\nLog"), true);
  tbtnLogStop = button("tbtnLogStop", QStringLiteral("Stop\nLog"), true);
  // No run is going when the page opens, so Stop is the button shown pressed.
  tbtnLogStop->setChecked(true);
  tbtnDeleteLog = button("tbtnDeleteLog", QStringLiteral("Delete\nLog"), false);
  tbtnSaveLog = button("tbtnSaveLog", QStringLiteral("Save\nLog"), false);
  tbtnLoadLog = button("tbtnLoadLog", QStringLiteral("Load\nLog"), false);
  tbtnLogAuto = button("tbtnLogAuto", QStringLiteral("Auto\nMode"), true);
  tbtnLogManual = button("tbtnLogManual", QStringLiteral("Manual\nMode"), true);
  tbtnLogAuto->setToolTip(QStringLiteral("Automatic Exposure Mode"));
  tbtnLogManual->setToolTip(QStringLiteral("Manual Exposure Mode"));
  toolbar->addWidget(tbtnLogGo, 0, 0);
  toolbar->addWidget(tbtnLogStop, 0, 1);
  toolbar->addWidget(tbtnDeleteLog, 0, 2);
  toolbar->addWidget(tbtnSaveLog, 1, 0);
  toolbar->addWidget(tbtnLoadLog, 1, 1);
  toolbar->addWidget(tbtnLogAuto, 2, 0);
  toolbar->addWidget(tbtnLogManual, 2, 1);
  auto* menu = new QMenu(tbtnSaveLog);
  nameComponent(menu, QStringLiteral("PopupMenu1"), "TPopupMenu");
  QAction* noSpec = components_.add(menu->addAction(QStringLiteral("save sp")), QStringLiteral("miLogNoSpecSave"), "TMenuItem");
  QAction* withSpec = components_.add(menu->addAction(QStringLiteral("save all data")), QStringLiteral("miLogGetSpecSave"), "TMenuItem");
  tbtnSaveLog->setMenu(menu);
  // With InstantPopup a press opens the menu at once, so the button needs no clicked handler.
  // Saving starts from the two actions, which end in SaveLog(false) and SaveLog(true).
  tbtnSaveLog->setPopupMode(QToolButton::InstantPopup);

  auto* settings = new QGridLayout;
  side->addLayout(settings);
  cbExpTime = combo("cbExpTime", true);
  cbExpTime->setToolTip(QStringLiteral("Exposure Time"));
  srbPeriod = components_.add(new QRadioButton(QStringLiteral(" Timer Mode"), this), QStringLiteral("srbPeriod"), "TsRadioButton");
  srbCount = components_.add(new QRadioButton(QStringLiteral(" Counter Mode"), this), QStringLiteral("srbCount"), "TsRadioButton");
  cbLogInterval = combo("cbLogInterval", true);
  cbLogInterval->setToolTip(QStringLiteral("the interval time between mesurement"));
  cbLogunit = combo("cbLogunit", false);
  lblInterval = label("lblInterval", QStringLiteral("2 sec"));
  spLogMode0 = components_.add(new QFrame(this), QStringLiteral("spLogMode0"), "TsPanel");
  spLogMode1 = components_.add(new QFrame(this), QStringLiteral("spLogMode1"), "TsPanel");
  // Controls added to this layout become children of spLogMode0, although they are created with
  // the page as parent. Showing or hiding the frame therefore takes the caption and both boxes
  // along.
  auto* mode0 = new QHBoxLayout(spLogMode0);
  mode0->setContentsMargins(0, 0, 0, 0);
  mode0->addWidget(label("sltotaltime", QStringLiteral("Total time :"), "TsLabel"));
  cbLogTotalValue = combo("cbLogTotalValue", true);
  cbLogTotalUnit = combo("cbLogTotalUnit", false);
  mode0->addWidget(cbLogTotalValue);
  mode0->addWidget(cbLogTotalUnit);
  // An older entry of the total time, kept hidden.
  stpPeriod = components_.add(new QTimeEdit(QTime(0, 1, 0), this), QStringLiteral("stpPeriod"), "TsTimePicker");
  stpPeriod->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  stpPeriod->setToolTip(QStringLiteral("the total time of measurement"));
  stpPeriod->hide();
  mode0->addWidget(stpPeriod);
  auto* mode1 = new QHBoxLayout(spLogMode1);
  mode1->setContentsMargins(0, 0, 0, 0);
  mode1->addWidget(label("sLabTotalCount", QStringLiteral("Count :"), "TsLabel"));
  cbCount = combo("cbCount", true);
  cbCount->addItems({"10", "20", "30", "50", "100", "200", "400", "500", "1000"});
  mode1->addWidget(cbCount);
  // The page starts in timer mode (mode_ 0, srbPeriod checked), so the counter panel starts
  // hidden.
  spLogMode1->hide();
  settings->addWidget(label("sLabel1", QStringLiteral("Exposure :"), "TsLabel"), 0, 0);
  settings->addWidget(cbExpTime, 0, 1, 1, 2);
  settings->addWidget(srbPeriod, 1, 0, 1, 2);
  settings->addWidget(srbCount, 1, 2);
  settings->addWidget(label("sLabel2", QStringLiteral("Interval :"), "TsLabel"), 2, 0);
  settings->addWidget(cbLogInterval, 2, 1);
  settings->addWidget(cbLogunit, 2, 2);
  settings->addWidget(spLogMode0, 3, 0, 1, 3);
  settings->addWidget(spLogMode1, 4, 0, 1, 3);
  sSaveDataInst = components_.add(new QCheckBox(QStringLiteral("Save temporary file"), this), QStringLiteral("sSaveDataInst"), "TsCheckBox");
  settings->addWidget(sSaveDataInst, 5, 0, 1, 3);

  auto* counts = new QGridLayout;
  side->addLayout(counts);
  // The value label is passed as the pointer stands at the call, so it must be created before its
  // row is added; lblInterval was made with the settings above.
  const auto valueRow = [&](int row, const char* captionName, const QString& caption, QLabel* value) {
    counts->addWidget(label(captionName, caption, "TsLabel"), row, 0);
    counts->addWidget(value, row, 1);
  };
  // The starting texts agree with the class defaults: 60 seconds at an interval of 5.0 seconds
  // give 12 results, and 60 seconds read 00:01:00.
  lblTotalCounts = label("lblTotalCounts", QStringLiteral("12"));
  lblRemainCounts = label("lblRemainCounts", QStringLiteral("12"));
  lblTotaltime = label("lblTotaltime", QStringLiteral("00:01:00"));
  lblRemain = label("lblRemain", QStringLiteral("00:01:00"));
  valueRow(0, "sLabel3", QStringLiteral("Interval"), lblInterval);
  valueRow(1, "sLabel4", QStringLiteral("Total counts"), lblTotalCounts);
  valueRow(2, "sLabel5", QStringLiteral("Remaining counts"), lblRemainCounts);
  valueRow(3, "sLabel6", QStringLiteral("Total time"), lblTotaltime);
  valueRow(4, "sLabel7", QStringLiteral("Remaining time"), lblRemain);
  lblStartTime = label("lblStartTime", QStringLiteral("00:00:00"));
  lblStopTime = label("lblStopTime", QStringLiteral("00:00:00"));
  // These two are in no layout, so if shown without being placed they would lie over the top left
  // corner of the page.
  lblStartTime->hide();
  lblStopTime->hide();
  side->addStretch(1);

  chartWidget_ = components_.add(new TrendChart(this), QStringLiteral("Chart2"), "TChart");
  right->addWidget(chartWidget_, 1);

  auto* below = new QHBoxLayout;
  right->addLayout(below);
  sModeSwitch = components_.add(new SliderSwitch(this), QStringLiteral("sModeSwitch"), "TsSlider");
  sModeSwitch->setOnCaption(QStringLiteral("mW/m2"));
  sModeSwitch->setOffCaption(QStringLiteral("umol"));
  // On stands for mW/m2, which matches panel_umol being hidden below. It is set before toggled is
  // connected, so sModeSwitchSliderChange does not run during the build.
  sModeSwitch->setChecked(true);
  below->addWidget(sModeSwitch);
  panel_milliWatts = components_.add(new QFrame(this), QStringLiteral("panel_milliWatts"), "TsPanel");
  panel_umol = components_.add(new QFrame(this), QStringLiteral("panel_umol"), "TsPanel");
  auto* milliWatts = new QHBoxLayout(panel_milliWatts);
  auto* umol = new QHBoxLayout(panel_umol);
  // Indexes run from 0 to 9 but names and handlers count from 1: n = 4 gives scbLogV5, the last in
  // the mW/m2 panel, and n = 5 gives scbLogV6, the first in the umol panel.
  for (int n = 0; n < 10; ++n) {
    QWidget* panel = n < 5 ? panel_milliWatts : panel_umol;
    const QString number = QString::number(n + 1);
    scbLogV[n] = components_.add(new QCheckBox(panel), QStringLiteral("scbLogV") + number, "TsCheckBox");
    scbLogV[n]->setChecked(true);
    spLogV[n] = components_.add(new QToolButton(panel), QStringLiteral("spLogV") + number, "TsPanel");
    spLogV[n]->setFixedSize(16, 16);
    // The colour is kept in swatch_ as well as in the style sheet, where name() writes it as text:
    // the first swatch becomes #8fc31f.
    swatch_[n] = kSwatches[n];
    spLogV[n]->setStyleSheet(QStringLiteral("background:%1; border:1px solid #777;").arg(swatch_[n].name()));
    lLogV[n] = components_.add(new QLabel(panel), QStringLiteral("lLogV") + number, "TLabel");
    QHBoxLayout* row = n < 5 ? milliWatts : umol;
    row->addWidget(scbLogV[n]);
    row->addWidget(spLogV[n]);
    row->addWidget(lLogV[n]);
    row->addSpacing(8);
    // clicked comes from the user and not from setChecked, so code can set these boxes without
    // calling the handler. n is captured by value because the loop variable is gone when the click
    // arrives.
    connect(scbLogV[n], &QCheckBox::clicked, this, [this, n] { scbLogVClick(n + 1); });
    connect(spLogV[n], &QToolButton::clicked, this, [this, n] { spLogVClick(n + 1); });
  }
  below->addWidget(panel_milliWatts, 1);
  below->addWidget(panel_umol, 1);
  panel_umol->hide();

  auto* axis = new QHBoxLayout;
  right->addLayout(axis);
  ssbLOGlist = button("ssbLOGlist", QStringLiteral("Items"), false);
  ssbMark = components_.add(new QToolButton(this), QStringLiteral("ssbMark"), "TsButton");
  ssbMark->setText(QStringLiteral("Marks"));
  ssbMark->setCheckable(true);
  srbFIT = components_.add(new QRadioButton(QStringLiteral("FIT"), this), QStringLiteral("srbFIT"), "TsRadioButton");
  srbABS = components_.add(new QRadioButton(QStringLiteral("ABS"), this), QStringLiteral("srbABS"), "TsRadioButton");
  srbFIT->setToolTip(QStringLiteral("Fit the data to include all data to chart"));
  srbABS->setToolTip(QStringLiteral("Set the fixed Y value to chart"));
  // Each pair of radio buttons decides on its own.
  auto* modeGroup = new QButtonGroup(this);
  modeGroup->addButton(srbPeriod);
  modeGroup->addButton(srbCount);
  auto* yGroup = new QButtonGroup(this);
  yGroup->addButton(srbFIT);
  yGroup->addButton(srbABS);
  // Checked only once grouped: until then every radio button of the page excludes the others.
  srbPeriod->setChecked(true);
  srbFIT->setChecked(true);
  cbLogtmMinValue = combo("cbLogtmMinValue", true);
  cbLogtmMaxValue = combo("cbLogtmMaxValue", true);
  cbLogtmMinValue->setToolTip(QStringLiteral("Set the min Y value to chart"));
  cbLogtmMaxValue->setToolTip(QStringLiteral("Set the max Y value to chart"));
  cbLogtmMinValue->addItems(kYItems);
  cbLogtmMaxValue->addItems(kYItems);
  cbLogtmHMaxValue = combo("cbLogtmHMaxValue", true);
  cbLogtmHMaxValue->addItems({"10", "20", "30", "40", "50", "100", "200", "250", "500", "1000", "2000", "3000", "5000", "10000", "20000"});
  // Index 1 is the entry 20, the same X window Init gives the chart through xWindow_; the two have
  // to be changed together.
  cbLogtmHMaxValue->setCurrentIndex(1);
  cbLogtmHMaxValue->setToolTip(QStringLiteral("Set the max X value to chart"));
  const auto trackBar = [this](const char* name, int maximum, const QString& hint) {
    auto* bar = components_.add(new QSlider(Qt::Horizontal, this), QString::fromLatin1(name), "TsTrackBar");
    bar->setRange(1, maximum);
    bar->setValue(1);
    bar->setToolTip(hint);
    bar->setMinimumWidth(80);
    return bar;
  };
  strbLogHRange = trackBar("strbLogHRange", 99, QStringLiteral("Zoom In/Out the X range of chart"));
  // With a range of 1 to 1 this slider has nowhere to go until its maximum is raised.
  strbLogHShift = trackBar("strbLogHShift", 1, QStringLiteral("Switch to other X areas"));
  // The X controls are kept hidden; the page sets them itself as the log grows.
  for (QWidget* x : std::initializer_list<QWidget*>{cbLogtmHMaxValue, strbLogHRange, strbLogHShift}) x->hide();
  // The order here is the order on the row, from left to right. The list type is written out
  // because the pointers are of different classes and no common type would be deduced. The hidden
  // X controls take no room while they stay hidden.
  for (QWidget* w : std::initializer_list<QWidget*>{ssbLOGlist, ssbMark, srbFIT, srbABS, cbLogtmMinValue, cbLogtmMaxValue,
                                                    cbLogtmHMaxValue, strbLogHRange, strbLogHShift}) {
    axis->addWidget(w);
  }
  axis->addStretch(1);

  TmrRemain = new QTimer(this);
  nameComponent(TmrRemain, QStringLiteral("TmrRemain"), "TTimer");
  // The timer is only prepared here, not started; once running it ticks ten times a second.
  TmrRemain->setInterval(100);
  connect(TmrRemain, &QTimer::timeout, this, &TframeLog::TmrRemainTimer);

  connect(tbtnLogGo, &QToolButton::clicked, this, &TframeLog::tbtnLogGoClick);
  connect(tbtnLogStop, &QToolButton::clicked, this, &TframeLog::tbtnLogStopClick);
  connect(tbtnDeleteLog, &QToolButton::clicked, this, &TframeLog::tbtnDeleteLogClick);
  connect(tbtnLoadLog, &QToolButton::clicked, this, &TframeLog::tbtnLoadLogClick);
  connect(noSpec, &QAction::triggered, this, &TframeLog::miLogNoSpecSaveClick);
  connect(withSpec, &QAction::triggered, this, &TframeLog::miLogGetSpecSaveClick);
  connect(ssbLOGlist, &QToolButton::clicked, this, &TframeLog::ssbLOGlistClick);
  connect(ssbMark, &QToolButton::clicked, this, &TframeLog::ssbMarkClick);
  connect(sModeSwitch, &SliderSwitch::toggled, this, &TframeLog::sModeSwitchSliderChange);
  connect(srbFIT, &QRadioButton::clicked, this, &TframeLog::srbFITClick);
  connect(srbABS, &QRadioButton::clicked, this, &TframeLog::srbABSClick);
  // activated reports a choice by the user, so setting the index from code does not come back into
  // these handlers. Typed text is taken on Enter through returnPressed.
  connect(cbLogtmMinValue, &QComboBox::activated, this, &TframeLog::cbLogtmMinValueCloseUp);
  connect(cbLogtmMaxValue, &QComboBox::activated, this, &TframeLog::cbLogtmMaxValueCloseUp);
  connect(cbLogtmMinValue->lineEdit(), &QLineEdit::returnPressed, this, &TframeLog::cbLogtmMinValueKeyDown);
  connect(cbLogtmMaxValue->lineEdit(), &QLineEdit::returnPressed, this, &TframeLog::cbLogtmMaxValueKeyDown);
  connect(cbLogtmHMaxValue, &QComboBox::activated, this, &TframeLog::cbLogtmHMaxValueCloseUp);
  connect(cbLogtmHMaxValue->lineEdit(), &QLineEdit::returnPressed, this, &TframeLog::cbLogtmHMaxValueKeyDown);
  // Unlike activated, valueChanged also answers code: a setValue or setRange that moves the slider
  // runs the handler at once.
  connect(strbLogHRange, &QSlider::valueChanged, this, &TframeLog::strbLogHRangeChange);
  connect(strbLogHShift, &QSlider::valueChanged, this, &TframeLog::strbLogHShiftChange);
  connect(srbPeriod, &QRadioButton::clicked, this, &TframeLog::srbPeriodClick);
  connect(srbCount, &QRadioButton::clicked, this, &TframeLog::srbCountClick);
  connect(tbtnLogAuto, &QToolButton::clicked, this, &TframeLog::tbtnLogAutoClick);
  connect(tbtnLogManual, &QToolButton::clicked, this, &TframeLog::tbtnLogManualClick);
  // Start disables the settings, and the box that had the focus then ends its editing and may
  // choose the list item typed into it: no change a run takes, which keeps the count it owes
  // and the settings it started with.
  const auto unlessRunning = [this](auto handler) {
    // logRunning is tested when the signal arrives, not when it is connected. The lambda takes no
    // arguments, so Qt drops the index that activated and currentIndexChanged carry.
    return [this, handler] {
      if (!logRunning) handler();
    };
  };
  connect(cbExpTime, &QComboBox::activated, this, unlessRunning([this] { cbExpTimeCloseUp(); }));
  // Enter reaches cbExpTimeKeyDown from here with true; other keys come from eventFilter with
  // false, so one key press does not call it twice.
  connect(cbExpTime->lineEdit(), &QLineEdit::returnPressed, this, unlessRunning([this] { cbExpTimeKeyDown(true); }));
  connect(cbLogInterval, &QComboBox::activated, this, unlessRunning([this] { cbLogIntervalCloseUp(); }));
  connect(cbLogInterval->lineEdit(), &QLineEdit::editingFinished, this, unlessRunning([this] { UpdateCounts(); }));
  // currentIndexChanged also fires when code refills the list or selects an entry. As Init runs
  // after these connections, a list it changes can already call IndexedChange.
  connect(cbLogInterval, &QComboBox::currentIndexChanged, this,
          unlessRunning([this] { IndexedChange(cbLogInterval, 1); }));
  connect(cbLogTotalValue, &QComboBox::currentIndexChanged, this,
          unlessRunning([this] { IndexedChange(cbLogTotalValue, 1); }));
  connect(cbLogTotalUnit, &QComboBox::currentIndexChanged, this,
          unlessRunning([this] { IndexedChange(cbLogTotalUnit, 2); }));
  connect(cbLogTotalValue->lineEdit(), &QLineEdit::returnPressed, this, unlessRunning([this] { UpdateCounts(); }));
  connect(cbLogTotalUnit, &QComboBox::activated, this, unlessRunning([this] { cbLogIntervalCloseUp(); }));
  connect(cbLogunit, &QComboBox::activated, this, unlessRunning([this] { cbLogunitChange(); }));
  connect(cbCount, &QComboBox::activated, this, unlessRunning([this] { UpdateCounts(); }));
  connect(cbCount->lineEdit(), &QLineEdit::editingFinished, this, unlessRunning([this] { cbCountExit(); }));
  connect(stpPeriod, &QTimeEdit::timeChanged, this, &TframeLog::stpPeriodChange);
  // The filter goes on after the six boxes exist, since each pointer is used here and eventFilter
  // compares the watched object with them.
  for (QComboBox* box : {cbLogtmMinValue, cbLogtmMaxValue, cbCount, cbLogunit, cbLogTotalUnit, cbExpTime})
    box->installEventFilter(this);
}

// Looks at key presses and focus changes before the box handles them, calls the matching handler
// and then passes the event on, so the box still reacts as usual.
bool TframeLog::eventFilter(QObject* watched, QEvent* event) {
  // Before the box moves its choice; a disabled box takes no keys.
  const auto* box = qobject_cast<QComboBox*>(watched);
  // The cast gives null for anything but a combo box. These calls do not go through unlessRunning;
  // the test for an enabled box does that work, as a started run has its settings disabled.
  if (event->type() == QEvent::KeyPress && box && box->isEnabled()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (box == cbLogunit) cbLogunitKeyDown();
    if (box == cbLogTotalUnit) cbLogTotalUnitKeyDown();
    // Enter has its own handling once the box has the text.
    if (box == cbExpTime && key != Qt::Key_Return && key != Qt::Key_Enter) cbExpTimeKeyDown(false);
  }
  if (event->type() == QEvent::FocusIn) {
    // The focus coming back from the box's own list or from another window is no entry.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // The Enter handlers note what a box holds so that a refused value can be put back. If the
    // user typed a bad limit, opened the list and closed it again, noting the text at that point
    // would make the bad limit the one to return to.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      if (watched == cbLogtmMinValue) cbLogtmMinValueEnter();
      if (watched == cbLogtmMaxValue) cbLogtmMaxValueEnter();
      if (watched == cbCount) cbCountEnter();
    }
  }
  return PageFrame::eventFilter(watched, event);
}

// Gives the run state its starting values and creates the engine and chart manager. The order
// matters: the meter is cleared and its lists are filled before the counts are worked out, and
// what the boxes show is remembered after that.
void TframeLog::Init() {
  exposureValue_ = 100;
  scheduler_ = ChkTankQCreate(*clock_);
  // The chart manager is built on the page's own widget and queue, so both have to outlive it; the
  // destructor releases it first.
  chart_ = std::make_unique<TLogtm>(*chartWidget_, queue_);
  mode_ = 0;
  nextSample_ = 1;
  totalSeconds_ = 60;
  xWindow_ = 20;
  // xWindow_ and the chart manager each hold the window, so a change must reach both.
  chart_->SetXWindow(xWindow_);
  marks_ = false;
  yMode_ = 0;
  remainingCount_ = 10;
  logRunning = 0;
  // ClearDevice passes on the flag it finds in meter_, so the exposure list and quantities are
  // loaded with 0 in place. The 1 set further down applies to what reads the flag from then on.
  meter_.illuminance = 0;
  ClearDevice();
  // Set after ClearDevice, so the default replaces whatever filling the lists may have left, and
  // before UpdateCounts works with it.
  intervalSeconds_ = 5.0;
  ResetYRange();
  firstStart_ = true;
  firstResultPending_ = true;
  resultTaken_ = false;
  finished_ = 0;
  meter_.illuminance = 1;
  UpdateCounts();
  panel_milliWatts->show();
  panel_umol->hide();
  CloseLogFile();
  newFile_ = true;
  tempPath_.clear();
  connectionLost = 0;
  // Comes after the lists are filled and the counts updated, so the remembered choices are the
  // ones the boxes really show.
  RememberListIndexes();
  rememberedCount_ = cbCount->currentText();
  // True means the mW/m2 panel, the one shown above and the side on which the switch starts; the
  // three have to agree.
  ShowPanelSeries(true);
}

// Takes over a share in the meter; a null device means there is none. meter_ is set first because
// the two calls after it take no arguments and can see the new meter only through the members.
void TframeLog::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance, std::int32_t specialModel) {
  meter_.set(std::move(device), illuminance, specialModel);
  FillExposureList();
  LoadQuantities();
}

void TframeLog::ClearDevice() { SetDevice(nullptr, meter_.illuminance, 0); }

// Keeps the language code and applies the caption rules to the registered controls, then overrides
// some of the results; the lines after applyCaptionRules would lose their effect if they ran
// before it.
void TframeLog::LoadLanguage(const QString& code) {
  languageCode_ = code;
  applyCaptionRules(logPageCaptionRules(), components_, languageFile_, code);
  // The TsComboBox rule covers these three boxes too and may give them a hint, so their tooltips
  // are emptied afterwards.
  cbLogunit->setToolTip({});
  cbLogTotalValue->setToolTip({});
  cbLogTotalUnit->setToolTip({});
  // The rules have no entry for TsSlider, so the units are written here and stay the same in each
  // language; they replace the plain captions from BuildControls.
  sModeSwitch->setOffCaption(QStringLiteral("\u03BCmolm-2s-1"));
  sModeSwitch->setOnCaption(QStringLiteral("mWm-2"));
}

}  // namespace orva
