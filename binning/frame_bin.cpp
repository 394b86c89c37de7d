#include "binning/frame_bin.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/language/caption_rules.h"
#include "app/language/language_files.h"
#include "app/ui/slider_switch.h"
#include "binning/bin_editor.h"
#include "binning/page_caption_rules.h"
#include "data/items/item_dictionary.h"
#include "data/items/shown_value.h"
#include "data/items/number_separators.h"
#include "view/cie/cie_diagram_image.h"
#include "view/cie/sp_exp_cie.h"
#include "view/record_table/sp_exp_bset.h"

namespace orva {
namespace {

const CaptionRules& binPageCaptionRules() {
  static const CaptionRules rules = binningPageCaptionRules({
      {QStringLiteral("TsGroupBox"), {}, {}, false, {nameCaption("TsGroupBox")}},
      {QStringLiteral("TsRadioButton"),
       {QStringLiteral("srbFIT"), QStringLiteral("srbABS")},
       {},
       false,
       {nameHint("TsRadioButton")}},
      {QStringLiteral("TsRadioButton"),
       {},
       {},
       false,
       {nameCaption("TsRadioButton"), nameHint("TsRadioButton")}},
      {QStringLiteral("TMenuItem"), {}, {}, false, {nameCaption("TMenuItem"), nameHint("TMenuItem")}},
      {QStringLiteral("TsTrackBar"), {}, {}, false, {nameHint("TsTrackBar")}},
      {QStringLiteral("TsTimePicker"), {}, {}, false, {nameHint("TsTimePicker")}},
      {QStringLiteral("TsMemo"), {}, {}, false, {nameHint("TsMemo")}},
      {QStringLiteral("TsPanel"), {QStringLiteral("spLogV")}, {}, false, {nameHint("TsPanel")}},
      {QStringLiteral("TsSlider"),
       {},
       {},
       false,
       {{CaptionTarget::OffCaption, QStringLiteral(".SliderCaptionOff"), true, QStringLiteral("TsSlider Off")},
        {CaptionTarget::OnCaption, QStringLiteral(".SliderCaptionOn"), true, QStringLiteral("TsSlider On")},
        nameHint("TsSlider")}},
  });
  return rules;
}

QString programFolderOr(QString folder) {
  return folder.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(folder);
}

}  // namespace

TframeBin::TframeBin(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
                     std::uint8_t* passSound, std::int32_t* averagingCount, UserPrompts* prompts,
                     FileChooser* files, QString programFolder, DeviceUpload upload)
    : SingleMeterPage(owner, QStringLiteral("frameBin"), "TframeBin", language, languageFile, averagingCount,
                      prompts, files),
      programFolder_(programFolderOr(std::move(programFolder))),
      upload_(std::move(upload)),
      passSound_(passSound) {
  build();
  cie1931_ = std::make_unique<TSpExpCIE>(imgCIE1931_->size(), CieMode::Cie1931, programFolder_);
  cie1976_ = std::make_unique<TSpExpCIE>(imgCIE1976_->size(), CieMode::Cie1976, programFolder_);
  imgCIE1931_->setPainter(cie1931_.get());
  imgCIE1976_->setPainter(cie1976_.get());
  plCIE1976_->hide();
  binEditor_ = new TBinEdt(owner, &this->prompts(), languageFile_.path());
  queue_.SetModelMask(modelMask);
  columnSetup_ = new TSpExpBSet(this, &this->prompts(), languageFile_.path());
  columnSetup_->hide();
  meter_.illuminance = 0;
  FillExposureList();
  meter_.illuminance = 1;
  LoadQuantities(1);
  sbtnLoadBinDevice_->hide();
  settingsProblemsFromNowOn();
}

TframeBin::~TframeBin() {
  imgCIE1931_->setPainter(nullptr);
  imgCIE1976_->setPainter(nullptr);
}

QToolButton* TframeBin::addSpeedButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = components_.add(new QToolButton(parent), QLatin1String(name), "TsSpeedButton");
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

void TframeBin::build() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildToolbar());
  auto* body = new QHBoxLayout;
  layout->addLayout(body, 1);
  body->addWidget(buildResults());
  body->addWidget(buildDiagrams(), 1);
}

QWidget* TframeBin::buildToolbar() {
  auto* bar = components_.add(new QWidget(this), QStringLiteral("sPanel1"), "TsPanel");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);

  QToolButton* load = addSpeedButton(bar, "sbtnLoadBinFile", QStringLiteral("Load\nBIN"));
  auto* loadMenu = new QMenu(load);
  nameComponent(loadMenu, QStringLiteral("popBinLoad"), "TPopupMenu");
  QAction* loadBin = components_.add(loadMenu->addAction(QStringLiteral("BIN File")),
                                     QStringLiteral("miBinLoadBin"), "TMenuItem");
  QAction* loadView = components_.add(loadMenu->addAction(QStringLiteral("ORVA File")),
                                      QStringLiteral("miBinLoadMK"), "TMenuItem");
  connect(loadBin, &QAction::triggered, this, &TframeBin::miBinLoadBinClick);
  connect(loadView, &QAction::triggered, this, &TframeBin::miBinLoadMKClick);
  load->setMenu(loadMenu);
  load->setPopupMode(QToolButton::InstantPopup);
  row->addWidget(load);

  QToolButton* save = addSpeedButton(bar, "tbtnBinSaveData", QStringLiteral("Save\nBIN"));
  auto* saveMenu = new QMenu(save);
  nameComponent(saveMenu, QStringLiteral("popBinSave"), "TPopupMenu");
  QAction* saveData = components_.add(saveMenu->addAction(QStringLiteral("Save BIN Data")),
                                      QStringLiteral("miBinSaveData"), "TMenuItem");
  QAction* saveImage = components_.add(saveMenu->addAction(QStringLiteral("Save Result Image")),
                                       QStringLiteral("miBinSaveImage"), "TMenuItem");
  connect(saveData, &QAction::triggered, this, &TframeBin::miBinSaveDataClick);
  connect(saveImage, &QAction::triggered, this, &TframeBin::miBinSaveImageClick);
  save->setMenu(saveMenu);
  save->setPopupMode(QToolButton::InstantPopup);
  row->addWidget(save);

  addExposureControls(bar, "tbtnBinAuto", "tbtnBinManual", "cbBinExpTime");
  for (QToolButton* button : {autoButton(), manualButton()})
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  row->addWidget(autoButton());
  row->addWidget(manualButton());
  row->addWidget(exposureBox());

  QToolButton* editor = addSpeedButton(bar, "sbtnBinEditor", QStringLiteral("BIN \nEditor"));
  QToolButton* ellipses = addSpeedButton(bar, "sbtnBinEllipse", QStringLiteral("Ellipse Editor"));
  sbtnLoadBinDevice_ = addSpeedButton(bar, "sbtnLoadBinDevice", QStringLiteral("Import"));
  connect(editor, &QToolButton::clicked, this, [this] { OpenEditor(false); });
  connect(ellipses, &QToolButton::clicked, this, [this] { OpenEditor(true); });
  connect(sbtnLoadBinDevice_, &QToolButton::clicked, this, &TframeBin::sbtnLoadBinDeviceClick);
  row->addWidget(editor);
  row->addWidget(ellipses);
  row->addWidget(sbtnLoadBinDevice_);

  sMemoBin_ =
      components_.add(new QPlainTextEdit(QStringLiteral("Memo:"), bar), QStringLiteral("sMemoBin"), "TsMemo");
  sMemoBin_->setToolTip(QStringLiteral("Memo something here "));
  sMemoBin_->setMaximumHeight(56);
  row->addWidget(sMemoBin_, 1);
  QToolButton* capture = addSpeedButton(bar, "sbtnBinCapture", QStringLiteral("Capture   "));
  capture->setMinimumSize(110, 56);
  connect(capture, &QToolButton::clicked, this, &TframeBin::sbtnBinCaptureClick);
  row->addWidget(capture);

  // Test controls that the page never shows.
  sedtX_ = components_.add(new QLineEdit(bar), QStringLiteral("sedtX"), "TsEdit");
  sedtY_ = components_.add(new QLineEdit(bar), QStringLiteral("sedtY"), "TsEdit");
  auto* check = components_.add(new QToolButton(bar), QStringLiteral("sButton6"), "TsButton");
  check->setText(QStringLiteral("Check Bin"));
  auto* cross = components_.add(new QToolButton(bar), QStringLiteral("sbtnCross"), "TsButton");
  cross->setText(QStringLiteral("Cross"));
  auto* fitBin = components_.add(new QToolButton(bar), QStringLiteral("sbtnZoomFitBin"), "TsSpeedButton");
  connect(check, &QToolButton::clicked, this, &TframeBin::sButton6Click);
  connect(cross, &QToolButton::clicked, this, &TframeBin::sbtnCrossClick);
  connect(fitBin, &QToolButton::clicked, this, &TframeBin::sbtnZoomFitBinClick);
  for (QWidget* hidden : std::initializer_list<QWidget*>{sedtX_, sedtY_, check, cross, fitBin})
    hidden->hide();
  return bar;
}

QWidget* TframeBin::buildResults() {
  auto* column = components_.add(new QWidget(this), QStringLiteral("sPanel2"), "TsPanel");
  auto* layout = new QVBoxLayout(column);
  column->setMinimumWidth(250);

  slbBinName_ = components_.add(new QLabel(QStringLiteral("No BIN File"), column),
                                QStringLiteral("slbBinName"), "TsLabel");
  QFont titleFont = slbBinName_->font();
  titleFont.setBold(true);
  slbBinName_->setFont(titleFont);
  layout->addWidget(slbBinName_);

  auto* result = components_.add(new QGroupBox(column), QStringLiteral("sgbBINResult"), "TsGroupBox");
  auto* resultLayout = new QVBoxLayout(result);
  slblBinName_ =
      components_.add(new QLabel(QStringLiteral("None"), result), QStringLiteral("slblBinName"), "TsLabel");
  QFont resultFont = slblBinName_->font();
  resultFont.setPointSize(16);
  resultFont.setBold(true);
  slblBinName_->setFont(resultFont);
  slblBinName_->setWordWrap(true);
  resultLayout->addWidget(slblBinName_);
  layout->addWidget(result);

  auto* data = components_.add(new QGroupBox(QStringLiteral("SPECTRUM DATA"), column),
                               QStringLiteral("sgbBIN"), "TsGroupBox");
  auto* grid = new QGridLayout(data);
  const char* designNames[] = {"CCT", "x", "y", "u'", "v'"};
  for (int n = 0; n < kQuantities; ++n) {
    names_[static_cast<std::size_t>(n)] = components_.add(new QLabel(QLatin1String(designNames[n]), data),
                                                          QStringLiteral("slName%1").arg(n + 1), "TsLabel");
    values_[static_cast<std::size_t>(n)] = components_.add(new QLabel(QStringLiteral("0"), data),
                                                           QStringLiteral("slValue%1").arg(n + 1), "TsLabel");
    values_[static_cast<std::size_t>(n)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(names_[static_cast<std::size_t>(n)], n, 0);
    grid->addWidget(values_[static_cast<std::size_t>(n)], n, 1);
  }
  auto* quantities = addSpeedButton(data, "ssbBINlist", QString());
  quantities->setToolTip(QStringLiteral("Set the BIN features"));
  quantities->setText(QStringLiteral("..."));
  connect(quantities, &QToolButton::clicked, this, &TframeBin::ssbBINlistClick);
  grid->addWidget(quantities, kQuantities, 1, Qt::AlignRight);
  layout->addWidget(data);

  sgbElps_ = components_.add(new QGroupBox(QStringLiteral("MacAdam Ellipse"), column),
                             QStringLiteral("sgbElps"), "TsGroupBox");
  auto* ellipse = new QHBoxLayout(sgbElps_);
  ellipse->addWidget(
      components_.add(new QLabel(QStringLiteral("SDCM"), sgbElps_), QStringLiteral("slbSDCM"), "TsLabel"));
  slSDCM_ = components_.add(new QLabel(QStringLiteral("0"), sgbElps_), QStringLiteral("slSDCM"), "TsLabel");
  ellipse->addWidget(slSDCM_);
  sgbElps_->hide();
  layout->addWidget(sgbElps_);
  layout->addStretch();
  return column;
}

QWidget* TframeBin::buildDiagrams() {
  auto* column = components_.add(new QWidget(this), QStringLiteral("sPanel4"), "TsPanel");
  auto* layout = new QVBoxLayout(column);
  auto* bar = new QHBoxLayout;
  layout->addLayout(bar);
  srbCIE1931_ = components_.add(new QRadioButton(QStringLiteral("CIE1931"), column),
                                QStringLiteral("srbCIE1931"), "TsRadioButton");
  srbCIE1976_ = components_.add(new QRadioButton(QStringLiteral("CIE1976"), column),
                                QStringLiteral("srbCIE1976"), "TsRadioButton");
  srbCIE1931_->setChecked(true);
  connect(srbCIE1931_, &QRadioButton::clicked, this, &TframeBin::srbCIE1931Click);
  connect(srbCIE1976_, &QRadioButton::clicked, this, &TframeBin::srbCIE1976Click);
  bar->addWidget(srbCIE1931_);
  bar->addWidget(srbCIE1976_);
  sslBinElps_ = components_.add(new SliderSwitch(column), QStringLiteral("sslBinElps"), "TsSlider");
  sslBinElps_->setOnCaption(QStringLiteral("BIN"));
  sslBinElps_->setOffCaption(QStringLiteral("Ellipse"));
  sslBinElps_->setChecked(true);
  connect(sslBinElps_, &SliderSwitch::clicked, this, &TframeBin::sslBinElpsSliderChange);
  bar->addWidget(sslBinElps_);
  slElpsStep_ =
      components_.add(new QLabel(QStringLiteral("Step"), column), QStringLiteral("slElpsStep"), "TsLabel");
  cbElpsStep_ = components_.add(new QComboBox(column), QStringLiteral("cbElpsStep"), "TsComboBox");
  for (int step = 1; step <= 11; ++step) cbElpsStep_->addItem(QString::number(step));
  cbElpsStep_->setCurrentIndex(2);
  connect(cbElpsStep_, &QComboBox::activated, this, &TframeBin::cbElpsStepCloseUp);
  slElpsStep_->hide();
  cbElpsStep_->hide();
  bar->addWidget(slElpsStep_);
  bar->addWidget(cbElpsStep_);
  bar->addStretch();
  struct Zoom {
    const char* name;
    const char* caption;
    void (TframeBin::*click)();
  };
  const Zoom zooms[] = {{"sbtnZoomIn", "+", &TframeBin::sbtnZoomInClick},
                        {"sbtnZoomOut", "-", &TframeBin::sbtnZoomOutClick},
                        {"sbtnZoomFit", "Fit", &TframeBin::sbtnZoomFitClick}};
  for (const Zoom& zoom : zooms) {
    QToolButton* button = addSpeedButton(column, zoom.name, QLatin1String(zoom.caption));
    connect(button, &QToolButton::clicked, this, zoom.click);
    bar->addWidget(button);
  }

  plCIE1931_ = components_.add(new QWidget(column), QStringLiteral("plCIE1931"), "TsPanel");
  plCIE1976_ = components_.add(new QWidget(column), QStringLiteral("plCIE1976"), "TsPanel");
  imgCIE1931_ = components_.add(new CieDiagramImage(plCIE1931_), QStringLiteral("imgCIE1931"), "TImage");
  imgCIE1976_ = components_.add(new CieDiagramImage(plCIE1976_), QStringLiteral("imgCIE1976"), "TImage");
  for (QWidget* panel : {plCIE1931_, plCIE1976_}) {
    panel->setMinimumSize(300, 300);
    panel->setAutoFillBackground(true);
    QPalette grey = panel->palette();
    grey.setColor(QPalette::Window, QColor(59, 59, 59));
    panel->setPalette(grey);
    panel->installEventFilter(this);
    layout->addWidget(panel, 1);
  }
  for (CieDiagramImage* image : {imgCIE1931_, imgCIE1976_}) {
    image->onMouseDown = [this, image](int x, int y) { painterOf(image)->BeginDrag(x, y); };
    image->onMouseMove = [this, image](int x, int y) { painterOf(image)->DragTo(x, y); };
    image->onMouseUp = [this, image](int, int) { painterOf(image)->EndDrag(); };
  }
  return column;
}

TSpExpCIE* TframeBin::painterOf(const CieDiagramImage* image) const {
  return image == imgCIE1931_ ? cie1931_.get() : cie1976_.get();
}

void TframeBin::fitImage(QWidget* panel, CieDiagramImage* image, TSpExpCIE* painter) {
  const int side = std::max(0, std::min(panel->width(), panel->height()) - 20);
  image->setGeometry((panel->width() - side) / 2, (panel->height() - side) / 2, side, side);
  if (painter) {
    painter->SetTargetSize(QSize(side, side));
    painter->Redraw();
  }
}

bool TframeBin::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == plCIE1931_) fitImage(plCIE1931_, imgCIE1931_, cie1931_.get());
    if (watched == plCIE1976_) fitImage(plCIE1976_, imgCIE1976_, cie1976_.get());
  }
  return SingleMeterPage::eventFilter(watched, event);
}

void TframeBin::ResizeDiagrams() {
  fitImage(plCIE1931_, imgCIE1931_, cie1931_.get());
  fitImage(plCIE1976_, imgCIE1976_, cie1976_.get());
}

void TframeBin::deviceChanged() {
  FillExposureList();
  LoadQuantities(meter_.illuminance);
}

void TframeBin::LoadQuantities(std::uint8_t illuminance) {
  static const QStringList defaults = {QStringLiteral("CCT"), QStringLiteral("x"), QStringLiteral("y"),
                                       QStringLiteral("u'"), QStringLiteral("v'")};
  const std::optional<QStringList> names =
      loadQuantityNames(QStringLiteral("BIN_INFO"), defaults, illuminance);
  if (!names) return;
  for (int n = 0; n < kQuantities; ++n) names_[static_cast<std::size_t>(n)]->setText((*names)[n]);
}

void TframeBin::ShowValues(const TBinTankQItem& entry) {
  const NumberSeparators separators = NumberSeparatorsOf(QLocale::system());
  for (int n = 0; n < kQuantities; ++n) {
    QLabel* name = names_[static_cast<std::size_t>(n)];
    if (name->text() == QLatin1String("LUX") && meter_.illuminance == 0) name->setText(QStringLiteral("Lv"));
    if (name->text() == QLatin1String("Lv") && meter_.illuminance == 1) name->setText(QStringLiteral("LUX"));
    const std::string text = BinItemShownText(name->text(), entry, separators);
    values_[static_cast<std::size_t>(n)]->setText(text == kNotApplicableText
                                                      ? QStringLiteral("N/A")
                                                      : QString::fromStdString(text) + ItemUnitText(name->text()));
  }
}

void TframeBin::LoadLanguage(const QString& code) {
  languageCode_ = code;
  applyCaptionRules(binPageCaptionRules(), components_, languageFile_, code);
  // The result in the new language, or that there is none yet.
  if (currentEntry_)
    Classify(*currentEntry_);
  else
    slblBinName_->setText(
        languageText(languageFile_, code, QStringLiteral("M_BIN_NO_RESULT"), QStringLiteral("None")));
}

void TframeBin::ssbBINlistClick() {
  columnSetup_->SetLanguageCode(languageCode_);
  columnSetup_->SetPage(3);
  columnSetup_->FillAvailable(3, meter_.illuminance, meter_.specialModel);
  columnSetup_->exec();
  if (!columnSetup_->TakeCommitted()) return;
  LoadQuantities(meter_.illuminance);
  if (currentEntry_) ShowValues(*currentEntry_);
}

void TframeBin::sslBinElpsSliderChange() {
  ellipseMode_ = ellipseMode_ == 0 ? 1 : 0;
  for (QWidget* widget : std::initializer_list<QWidget*>{slElpsStep_, cbElpsStep_, sgbElps_})
    widget->setVisible(ellipseMode_ == 1);
  onBothPainters([this](TSpExpCIE& painter) {
    painter.SetEllipseMode(ellipseMode_ == 1);
    painter.Redraw();
  });
}

void TframeBin::cbElpsStepCloseUp() {
  const int steps = cbElpsStep_->currentText().toInt();
  onBothPainters([this, steps](TSpExpCIE& painter) {
    painter.SetEllipseSteps(steps);
    painter.SetEllipseMode(ellipseMode_ == 1);
    painter.Redraw();
  });
}

void TframeBin::srbCIE1931Click() {
  plCIE1976_->hide();
  plCIE1931_->show();
}

void TframeBin::srbCIE1976Click() {
  plCIE1931_->hide();
  plCIE1976_->show();
}

void TframeBin::sbtnZoomInClick() {
  onVisiblePainters([](TSpExpCIE& painter) { painter.ZoomIn(); });
}

void TframeBin::sbtnZoomOutClick() {
  onVisiblePainters([](TSpExpCIE& painter) { painter.ZoomOut(); });
}

void TframeBin::sbtnZoomFitClick() {
  onVisiblePainters([](TSpExpCIE& painter) { painter.ZoomFit(); });
}

}  // namespace orva
