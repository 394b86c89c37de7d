#include "binning/frame_checker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "app/ini/ini_file.h"
#include "app/language/caption_rules.h"
#include "app/language/fixed_texts.h"
#include "app/language/language_files.h"
#include "app/settings/settings_file.h"
#include "binning/page_caption_rules.h"
#include "binning/verdict_marks.h"
#include "data/files/file_bytes.h"
#include "data/files/file_extension.h"
#include "data/files/file_text.h"
#include "data/items/item_dictionary.h"
#include "data/items/shown_value.h"
#include "data/items/number_separators.h"
#include "data/items/numeric_text.h"
#include "instrument/text/text_routines.h"
#include "view/record_table/sp_exp_bset.h"

namespace orva {
namespace {

const QString kSection = QStringLiteral("CHK_INFO");
constexpr int kMarkSide = 22;

QString rowName(const char* prefix, int n) { return QLatin1String(prefix) + QString::number(n); }

const CaptionRules& checkerCaptionRules() {
  static const CaptionRules rules = binningPageCaptionRules({
      {QStringLiteral("TsLabel"),
       {},
       {QStringLiteral("slName"), QStringLiteral("slValue"), QStringLiteral("sFea"), QStringLiteral("sVal")},
       true,
       {nameCaption("TsLabel")}},
      {QStringLiteral("TsMemo"), {}, {}, false, {nameHint("TsMemo")}},
  });
  return rules;
}

// A field of the result file stays within its cell and line.
std::string fileField(const QString& text) { return EncodeFieldText(text); }

}  // namespace

QString StripUnitLetters(const QString& text) {
  const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[K%nmu]")));
  return end < 0 ? text : text.left(end);
}

TframeChecker::TframeChecker(QWidget* owner, TSpLang* language, const IniFile& languageFile,
                             std::uint8_t* modelMask, std::uint8_t* passSound, std::uint8_t* failSound,
                             std::int32_t* averagingCount, UserPrompts* prompts, FileChooser* files)
    : SingleMeterPage(owner, QStringLiteral("frameChecker"), "TframeChecker", language, languageFile,
                      averagingCount, prompts, files),
      passSound_(passSound),
      failSound_(failSound) {
  build();
  queue_.SetModelMask(modelMask);
  Init();
  settingsProblemsFromNowOn();
}

TframeChecker::~TframeChecker() = default;

void TframeChecker::build() {
  auto* layout = new QVBoxLayout(this);
  auto* toolbar = new QHBoxLayout;
  layout->addLayout(toolbar);
  auto* save = components_.add(new QToolButton(this), QStringLiteral("sbtnSaveChk"), "TsSpeedButton");
  save->setText(QStringLiteral("Save\nResult"));
  connect(save, &QToolButton::clicked, this, &TframeChecker::sbtnSaveChkClick);
  toolbar->addWidget(save);
  addExposureControls(this, "tbtnChkAuto", "tbtnChkManual", "cbChkExpTime");
  toolbar->addWidget(autoButton());
  toolbar->addWidget(manualButton());
  toolbar->addWidget(exposureBox());
  sbtnChkLock_ = components_.add(new QToolButton(this), QStringLiteral("sbtnChkLock"), "TsSpeedButton");
  sbtnChkLock_->setText(QStringLiteral("Term\nLock"));
  connect(sbtnChkLock_, &QToolButton::clicked, this, &TframeChecker::sbtnChkLockClick);
  toolbar->addWidget(sbtnChkLock_);
  ssbCHKlist_ = components_.add(new QToolButton(this), QStringLiteral("ssbCHKlist"), "TsSpeedButton");
  ssbCHKlist_->setText(QStringLiteral("Setting"));
  connect(ssbCHKlist_, &QToolButton::clicked, this, &TframeChecker::ssbCHKlistClick);
  toolbar->addWidget(ssbCHKlist_);
  for (QToolButton* button : {save, autoButton(), manualButton(), sbtnChkLock_, ssbCHKlist_})
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  toolbar->addStretch();

  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  const char* headings[][2] = {{"slbFeature", "Feature"},
                               {"slbValue", "Value"},
                               {"slbResult", "Result"},
                               {"slbMin", "Min"},
                               {"slbMax", "Max"}};
  for (int column = 0; column < 5; ++column)
    grid->addWidget(components_.add(new QLabel(QLatin1String(headings[column][1]), this),
                                    QLatin1String(headings[column][0]), "TsLabel"),
                    0, column + 1);
  for (int n = 1; n <= kRows; ++n) {
    Row& row = rows_[static_cast<std::size_t>(n - 1)];
    row.check = components_.add(new QCheckBox(this), rowName("sChk", n), "TsCheckBox");
    row.feature = components_.add(new QLabel(this), rowName("sFea", n), "TsLabel");
    row.value = components_.add(new QLabel(QStringLiteral("0.0000"), this), rowName("sVal", n), "TsLabel");
    row.result = components_.add(new QLabel(this), rowName("sRes", n), "TsImage");
    row.minimum = components_.add(new QLineEdit(this), rowName("sMin", n), "TsEdit");
    row.maximum = components_.add(new QLineEdit(this), rowName("sMax", n), "TsEdit");
    setResultImage(row, kFailImage);
    connect(row.check, &QCheckBox::toggled, this, [this, n](bool checked) { SetRowVisible(n, checked); });
    connect(row.minimum, &QLineEdit::returnPressed, this, [this, n] { moveFocusTo(rows_[n - 1].maximum); });
    connect(row.maximum, &QLineEdit::returnPressed, this,
            [this, n] { moveFocusTo(rows_[static_cast<std::size_t>(n % kRows)].minimum); });
    for (QLineEdit* edit : {row.minimum, row.maximum}) edit->installEventFilter(this);
    QWidget* cells[] = {row.check, row.feature, row.value, row.result, row.minimum, row.maximum};
    for (int column = 0; column < 6; ++column) grid->addWidget(cells[column], n, column);
  }
  grid->setColumnStretch(2, 1);

  auto* bottom = new QHBoxLayout;
  layout->addLayout(bottom, 1);
  sMemoChk_ = components_.add(new QPlainTextEdit(QStringLiteral("Memo:"), this), QStringLiteral("sMemoChk"),
                              "TsMemo");
  bottom->addWidget(sMemoChk_, 1);
  auto* capture = components_.add(new QToolButton(this), QStringLiteral("sbtnChkCapture"), "TsSpeedButton");
  capture->setText(QStringLiteral("Capture"));
  capture->setMinimumSize(110, 60);
  connect(capture, &QToolButton::clicked, this, &TframeChecker::sbtnChkCaptureClick);
  bottom->addWidget(capture);
  auto* panel = components_.add(new QWidget(this), QStringLiteral("sPanel1"), "TsPanel");
  auto* panelLayout = new QVBoxLayout(panel);
  lbChkResult_ = components_.add(new QLabel(QStringLiteral("WAITING FOR START"), panel),
                                 QStringLiteral("lbChkResult"), "TLabel");
  QFont verdictFont = lbChkResult_->font();
  verdictFont.setPointSize(22);
  verdictFont.setBold(true);
  lbChkResult_->setFont(verdictFont);
  lbChkResult_->setAlignment(Qt::AlignCenter);
  panelLayout->addWidget(lbChkResult_);
  panel->setAutoFillBackground(true);
  QPalette dark = panel->palette();
  dark.setColor(QPalette::Window, QColor(40, 40, 40));
  dark.setColor(QPalette::WindowText, Qt::white);
  panel->setPalette(dark);
  layout->addWidget(panel);
  setLockedLook(true);
}

void TframeChecker::Init() {
  ClearDevice();
  FillExposureList();
  locked_ = 1;
  columnSetup_ = new TSpExpBSet(nullptr, &prompts(), languageFile_.path());
  columnSetup_->setParent(this, columnSetup_->windowFlags());
  columnSetup_->hide();
  meter_.illuminance = 1;
  LoadQuantities(1);
  LoadLimits();
  initialised_ = 1;
}

void TframeChecker::deviceChanged() {
  LoadQuantities(meter_.illuminance);
  FillExposureList();
}

void TframeChecker::LoadLanguage(const QString& code) {
  languageCode_ = code;
  applyCaptionRules(checkerCaptionRules(), components_, languageFile_, code);
}

void TframeChecker::setResultImage(Row& row, int image) {
  row.image = image;
  row.result->setPixmap(VerdictMark(image == kPassImage, kMarkSide));
}

void TframeChecker::setLockedLook(bool locked) {
  ssbCHKlist_->setEnabled(!locked);
  sbtnChkLock_->setToolTip(locked ? languageText(languageFile_, languageCode_,
                                                 QStringLiteral("M_CHK_TERMS_LOCKED"), QStringLiteral("lock"))
                                  : languageText(languageFile_, languageCode_,
                                                 QStringLiteral("M_CHK_TERMS_UNLOCKED"),
                                                 QStringLiteral("unlock")));
  sbtnChkLock_->setChecked(locked);
  for (Row& row : rows_) {
    row.check->setEnabled(!locked);
    for (QLineEdit* edit : {row.minimum, row.maximum}) edit->setReadOnly(locked);
  }
}

void TframeChecker::moveFocusTo(QLineEdit* target) {
  if (!target->isReadOnly() && target->isVisible()) target->setFocus();
}

bool TframeChecker::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && !edit->isReadOnly() && !IsNumberText(edit->text())) {
      prompts().showMessage(Text(kEnglishOnly));
      edit->setFocus();
    }
  }
  return SingleMeterPage::eventFilter(watched, event);
}

void TframeChecker::LoadQuantities(std::uint8_t illuminance) {
  static const QStringList defaults = {QStringLiteral("LUX"), QStringLiteral("CCT"), QStringLiteral("CRI"),
                                       QStringLiteral("fc"),  QStringLiteral("x"),   QStringLiteral("y"),
                                       QStringLiteral("u'"),  QStringLiteral("v'")};
  const std::optional<QStringList> names = loadQuantityNames(kSection, defaults, illuminance);
  if (!names) return;
  for (int n = 0; n < kRows; ++n) rows_[static_cast<std::size_t>(n)].feature->setText((*names)[n]);
}

void TframeChecker::LoadLimits() {
  const QString path = settingsFilePath();
  if (path.isEmpty()) return;
  IniFile settings;
  if (!settings.load(path)) {
    tellSettingsUnreadable();
    return;
  }
  for (int n = 1; n <= kRows; ++n) {
    Row& row = rows_[static_cast<std::size_t>(n - 1)];
    const QString state =
        settings.readString(kSection, QStringLiteral("CHK%1STATE").arg(n), QStringLiteral("1"));
    row.minimum->setText(
        settings.readString(kSection, QStringLiteral("CHK%1MIN").arg(n), QStringLiteral("0")));
    row.maximum->setText(
        settings.readString(kSection, QStringLiteral("CHK%1MAX").arg(n), QStringLiteral("1")));
    row.check->setChecked(state == QLatin1String("1"));
    SetRowVisible(n, row.check->isChecked());
  }
}

void TframeChecker::SaveLimits() {
  const QString path = settingsFilePath();
  if (path.isEmpty()) return;
  std::vector<IniEntry> entries;
  for (int n = 1; n <= kRows; ++n)
    entries.push_back({QStringLiteral("CHK%1STATE").arg(n),
                       rows_[static_cast<std::size_t>(n - 1)].check->isChecked() ? QStringLiteral("1")
                                                                                 : QStringLiteral("0")});
  for (int n = 1; n <= kRows; ++n)
    entries.push_back(
        {QStringLiteral("CHK%1MIN").arg(n), rows_[static_cast<std::size_t>(n - 1)].minimum->text()});
  for (int n = 1; n <= kRows; ++n)
    entries.push_back(
        {QStringLiteral("CHK%1MAX").arg(n), rows_[static_cast<std::size_t>(n - 1)].maximum->text()});
  IniFile settings(path);
  settings.writeStrings(kSection, entries);
}

bool TframeChecker::LimitsValid() {
  for (Row& row : rows_) {
    const float minimum = WideTextFloat(row.minimum->text());
    const float maximum = WideTextFloat(row.maximum->text());
    if (!(minimum < maximum)) {
      row.minimum->setFocus();
      return false;
    }
  }
  return true;
}

void TframeChecker::SetRowVisible(int row, bool visible) {
  Row& r = rows_[static_cast<std::size_t>(row - 1)];
  for (QWidget* widget :
       {static_cast<QWidget*>(r.minimum), static_cast<QWidget*>(r.maximum), static_cast<QWidget*>(r.result)})
    widget->setVisible(visible);
}

void TframeChecker::sbtnChkLockClick() {
  if (locked_) {
    locked_ = 0;
    setLockedLook(false);
    return;
  }
  if (!LimitsValid()) {
    tell("M_CHK_MIN_MUST_LESS_MAX");
    sbtnChkLock_->setChecked(false);
    return;
  }
  SaveLimits();
  locked_ = 1;
  setLockedLook(true);
  if (meter_.device) Evaluate();
}

void TframeChecker::sbtnChkCaptureClick() {
  if (!locked_) return tell("M_CHK_CLICK_TERM_LOCK");
  if (!meter_.device) return tell("M_DEV_CONNECT_FIRST");
  Capture();
}

TSPTankQItem* TframeChecker::Capture() {
  if (!initialised_ || !meter_.device) return nullptr;
  const std::unique_ptr<ColourResult> record = measure();
  if (!record) return nullptr;
  measuring_ = 1;
  TSPTankQItem* entry = queue_.AddMeasurement(*record, deviceModel(), deviceSerial());
  if (entry) {
    ShowEntry(*entry);
    lastEntry_ = entry;
    PlayVerdictSound(Evaluate());
  }
  measuring_ = 0;
  reportOverExposure(*record);
  return entry;
}

void TframeChecker::ShowEntry(const TSPTankQItem& entry) { ShowValues(entry); }

void TframeChecker::ShowValues(const TSPTankQItem& entry) {
  const NumberSeparators separators = NumberSeparatorsOf(QLocale::system());
  for (Row& row : rows_) {
    row.value->setText(QString::fromStdString(ItemShownText(row.feature->text(), &entry, separators)));
  }
}

bool TframeChecker::Evaluate() {
  const NumberSeparators separators = NumberSeparatorsOf(QLocale::system());
  bool pass = true;
  for (Row& row : rows_) {
    const float value = WideTextFloat(StripUnitLetters(row.value->text()));
    const float maximum = WideTextFloat(row.maximum->text());
    const float minimum = WideTextFloat(row.minimum->text());
    if (row.check->isChecked() && row.value->text() == QLatin1String("N/A")) {
      setResultImage(row, kFailImage);
      pass = false;
      continue;
    }
    if (row.check->isChecked()) {
      const bool inside = minimum <= value && value <= maximum;
      setResultImage(row, inside ? kPassImage : kFailImage);
      pass = pass && inside;
    }
    const QString name = row.feature->text();
    const std::string shown = ItemShownText(name, lastEntry_, separators);
    row.value->setText(QString::fromStdString(shown) + (shown == kNotApplicableText ? QString() : ItemUnitText(name)));
  }
  lbChkResult_->setText(pass ? QStringLiteral("P A S S") : QStringLiteral("F A I L"));
  QPalette palette = lbChkResult_->palette();
  palette.setColor(QPalette::WindowText, pass ? QColor(0, 255, 0) : QColor(255, 0, 0));
  lbChkResult_->setPalette(palette);
  return pass;
}

void TframeChecker::PlayVerdictSound(bool pass) {
  if (pass && passSound_ && *passSound_) prompts().beep();
  if (!pass && failSound_ && *failSound_)
    for (int i = 0; i < 3; ++i) prompts().beep();
}

void TframeChecker::ssbCHKlistClick() {
  if (!meter_.device) return tell("M_DEV_CONNECT_FIRST");
  columnSetup_->SetLanguageCode(languageCode_);
  columnSetup_->SetPage(4);
  columnSetup_->FillAvailable(4, meter_.illuminance, meter_.specialModel);
  columnSetup_->exec();
  if (columnSetup_->TakeCommitted()) LoadQuantities(meter_.illuminance);
  if (lastEntry_) ShowValues(*lastEntry_);
  Evaluate();
}

std::string TframeChecker::ResultFileText() const {
  std::string text = "Item\tValue\tMin\tMax\tResult\t\r\n";
  for (const Row& row : rows_) {
    if (!row.check->isChecked()) continue;
    for (const QString& field :
         {row.feature->text(), row.value->text(), row.minimum->text(), row.maximum->text()})
      text += fileField(field) + "\t";
    text += row.image == kPassImage ? "PASS\t\r\n" : "FAIL\t\r\n";
  }
  // Appended piece by piece: GCC 12 at -O3 takes "\n" + std::string for an overlapping copy.
  text += '\n';
  // Each line of the memo is a cell of its own to a spreadsheet: none may start a formula.
  const QStringList memo = sMemoChk_->toPlainText().split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < memo.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += FormulaSafeText(memo[i].toUtf8().toStdString());
  }
  text += "\r\n";
  return text;
}

void TframeChecker::sbtnSaveChkClick() {
  if (measuring_) return tell("M_DEV_WAIT_FOR_RESULT_TO_SAVE");
  const QString chosen = files().saveFileName(QStringLiteral("Excel files (*.xls;)|*.xls;"));
  if (chosen.isEmpty()) return;
  const QString path = WithFileExtension(chosen, QStringLiteral(".xls"));
  if (!mayReplace(path)) return;
  const std::string text = ResultFileText();
  tell(SaveFileBytes(path, text) ? "M_BIN_SAVE_DONE" : "M_BIN_SAVE_FAIL");
}

}  // namespace orva
