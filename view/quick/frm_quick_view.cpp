/*
 * Builds the quick view: a bar of radio buttons above four panels that share one area, of which
 * ShowPanel leaves one visible. Each new entry goes to all four panels, so switching between them
 * needs no reload. The names of the BASIC items come from the settings file and are read again
 * when the device flags change or the column setup is committed. Init supplies the tank and the
 * language, both kept as plain pointers; until then, looking up an entry by name finds nothing.
 */
#include "view/quick/frm_quick_view.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ini/ini_file.h"
#include "app/language/sp_lang.h"
#include "app/settings/settings_file.h"
#include "data/items/column_name.h"
#include "view/record_table/column_setup_lists.h"
#include "view/record_table/sp_exp_bset.h"
#include "view/record_table/sp_exp_fields.h"
#include "view/quick/frm_basic.h"
#include "view/quick/frm_cri.h"
#include "view/quick/frm_cri_polar.h"
#include "view/quick/frm_gai.h"

namespace orva {
namespace {

// Used for a slot whose COLUMN key is not in the settings file; the order is that of the slots.
const char* const kDefaultBasicItems[TfrmQuickView::kBasicItems] = {"CCT", "x", "y", "LambdaD", "LambdaP"};

// A panel of the frame holding one embedded frame that fills it.
QWidget* panelWith(QWidget* content, QWidget* parent) {
  auto* panel = new QWidget(parent);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  content->setParent(panel);
  layout->addWidget(content);
  return panel;
}

}  // namespace

TfrmQuickView::TfrmQuickView(QWidget* parent) : QWidget(parent) {
  nameComponent(this, QStringLiteral("frmQuickView"), "TfrmQuickView");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout;
  column->addLayout(bar);

  QRadioButton* basic = addRadio("srbBASIC", "BASIC", &TfrmQuickView::srbBASICClick);
  addRadio("srbCRI", "CRI", &TfrmQuickView::srbCRIClick);
  addRadio("srbCIR2", "CRI PIE", &TfrmQuickView::srbCIR2Click);
  QRadioButton* gai = addRadio("srbGAI", "GAI/CRI", &TfrmQuickView::srbGAIClick);
  QRadioButton* tm30 = addRadio("fk", "TM30", &TfrmQuickView::fkClick);
  // setChecked does not emit clicked, so no slot runs here; the ShowPanel call at the end of the
  // constructor brings up the matching panel.
  basic->setChecked(true);
  gai->hide();
  tm30->hide();
  // The bar's order is set here by name, so each name must be one registered by addRadio above.
  for (const char* name : {"srbBASIC", "srbCRI", "srbCIR2", "srbGAI", "fk"})
    bar->addWidget(components_.find<QWidget>(QLatin1String(name)));
  auto* list = components_.add(new QToolButton(this), QStringLiteral("ssbBASIClist"), "TsSpeedButton");
  list->setText(QStringLiteral("..."));
  list->setToolTip(QStringLiteral("Set the BASIC features"));
  connect(list, &QToolButton::clicked, this, &TfrmQuickView::ssbBASIClistClick);
  bar->addWidget(list);
  bar->addStretch();
  for (const auto& [name, caption] : {std::pair{"sButton1", "+"}, std::pair{"sButton2", "-"}, std::pair{"sButton3", "fit"}}) {
    auto* button = components_.add(new QToolButton(this), QLatin1String(name), "TsButton");
    button->setText(QLatin1String(caption));
    button->hide();
    bar->addWidget(button);
  }

  auto* panels = new QWidget(this);
  auto* stack = new QStackedLayout(panels);
  // In this mode the layout does not limit itself to showing one current page, which leaves
  // visibility to the hide and show calls of ShowPanel.
  stack->setStackingMode(QStackedLayout::StackAll);
  basic_ = new TfrmBasic;
  cri_ = new TfrmCRI;
  gai_ = new TfrmGAI;
  criPie_ = new TTfrmCRI2;
  plBasic_ = components_.add(panelWith(basic_, panels), QStringLiteral("plBasic"), "TsPanel");
  plCRI_ = components_.add(panelWith(cri_, panels), QStringLiteral("plCRI"), "TsPanel");
  plGAI_ = components_.add(panelWith(gai_, panels), QStringLiteral("plGAI"), "TsPanel");
  plCRI2_ = components_.add(panelWith(criPie_, panels), QStringLiteral("plCRI2"), "TsPanel");
  for (QWidget* panel : {plBasic_, plCRI_, plGAI_, plCRI2_}) stack->addWidget(panel);
  column->addWidget(panels, 1);
  ShowPanel(kBasicPanel);
  // 1 is also the starting value of luxFlag_, so the names fit the flag until SetDevice brings
  // another.
  LoadBasicItems(1);
}

QRadioButton* TfrmQuickView::addRadio(const char* name, const char* caption, void (TfrmQuickView::*click)()) {
  // All radio buttons get the frame as their parent, and Qt makes those with a common parent
  // exclusive: checking one unchecks the others.
  auto* radio = components_.add(new QRadioButton(QLatin1String(caption), this), QLatin1String(name), "TsRadioButton");
  connect(radio, &QRadioButton::clicked, this, click);
  return radio;
}

void TfrmQuickView::Init(TSPTankQMgr* tank, TSpLang* language) {
  tank_ = tank;
  language_ = language;
  if (language_) basic_->columnSetup()->UseLanguageFile(language_->languageFile().path());
  basic_->Reset();
  cri_->Reset();
  gai_->Reset();
}

void TfrmQuickView::SetDevice(std::uint8_t luxFlag, std::uint8_t specialModel) {
  luxFlag_ = luxFlag;
  specialModel_ = specialModel;
  LoadBasicItems(luxFlag);
}

void TfrmQuickView::ShowRecord(const TSPTankQItem& entry, std::uint8_t luxFlag) {
  // The BASIC panel alone takes the flag. It applies to this entry and does not change luxFlag_,
  // which ShowRecordByName and the column setup go on using.
  basic_->ShowRecord(entry, luxFlag);
  cri_->ShowRecord(entry);
  gai_->ShowRecord(entry);
  criPie_->ShowRecord(entry);
}

void TfrmQuickView::ShowRecordByName(const QString& name) {
  if (!tank_) return;
  if (const TSPTankQItem* entry = tank_->Find(name)) ShowRecord(*entry, luxFlag_);
}

void TfrmQuickView::ShowPanel(int n) {
  // Hiding all four first means the panel shown before need not be known. Numbers without a case,
  // kTm30Choice (3) among them, end at BASIC.
  for (QWidget* panel : {plBasic_, plCRI_, plGAI_, plCRI2_}) panel->hide();
  switch (n) {
    case kCriPanel:
      plCRI_->show();
      break;
    case kGaiPanel:
      plGAI_->show();
      break;
    case kCriPiePanel:
      plCRI2_->show();
      break;
    default:
      plBasic_->show();
  }
}

void TfrmQuickView::LoadBasicItems(std::uint8_t luxFlag) {
  const QString path = settingsFilePath();
  // Without a settings file the panel keeps the item names it has.
  if (path.isEmpty()) return;
  IniFile settings(path);
  const QString section = QStringLiteral("BASIC_INFO");
  QStringList names;
  for (int i = 0; i < kBasicItems; ++i) {
    const QString key = QStringLiteral("COLUMN%1").arg(i + 1);
    QString name = settings.readString(section, key, QLatin1String(kDefaultBasicItems[i]));
    // With flag 1 a stored "Lv" becomes "LUX", with flag 0 a stored "LUX" becomes "Lv". Any other
    // name or flag gives an empty string, which means no change and no write.
    const QString swapped = luxFlag == 1 && name == QLatin1String("Lv")    ? QStringLiteral("LUX")
                            : luxFlag == 0 && name == QLatin1String("LUX") ? QStringLiteral("Lv")
                                                                           : QString();
    if (!swapped.isEmpty()) {
      name = swapped;
      settings.writeString(section, key, name);
    }
    // The normalized name goes to the panel only; the file keeps the spelling it had, or the
    // swapped one.
    names << QString::fromStdString(NormalizeColumnName(name.toStdString()));
  }
  basic_->SetItemNames(names);
}

void TfrmQuickView::RefreshBasicValues(const QString& name) {
  basic_->ShowValues(tank_ ? tank_->Find(name) : nullptr);
}

void TfrmQuickView::ssbBASIClistClick() {
  TSpExpBSet& setup = *basic_->columnSetup();
  if (language_) setup.SetLanguageCode(language_->languageCode());
  setup.SetPage(kColumnSetupBasic);
  setup.FillAvailable(kColumnSetupBasic, luxFlag_, specialModel_);
  setup.exec();
  // exec returns when the dialog closes; without a commit neither the names nor the values are
  // touched.
  if (!setup.TakeCommitted()) return;
  LoadBasicItems(luxFlag_);
  const QAbstractItemModel* rows = recordGrid_ ? recordGrid_->model() : nullptr;
  if (rows == nullptr || rows->rowCount() == 0) return;
  const QModelIndex current = recordGrid_->currentIndex();
  // With no current cell the first row stands in; the check above has made sure that there is one.
  const int row = current.isValid() ? current.row() : 0;
  // The row number and the name come from the same model, so they belong together however that
  // model orders its rows. The name is then the key for the tank.
  RefreshBasicValues(rows->index(row, kSpExpNameField).data().toString());
}

void TfrmQuickView::srbBASICClick() { ShowPanel(kBasicPanel); }

void TfrmQuickView::srbCRIClick() { ShowPanel(kCriPanel); }

void TfrmQuickView::srbGAIClick() { ShowPanel(kGaiPanel); }

void TfrmQuickView::fkClick() { ShowPanel(kTm30Choice); }

void TfrmQuickView::srbCIR2Click() { ShowPanel(kCriPiePanel); }

}  // namespace orva
