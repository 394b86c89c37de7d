/*
 * Shows the measured entries in a sortable grid below a bar with menus and font buttons. Records
 * go into the table made by Init, and a sorting proxy stands between it and the grid, so a click
 * on a title reorders the view and not the table. The constructor builds the widgets, but there
 * are no columns until Init has run; calls that need the table do nothing with it before then.
 * Language and font changes both end in fitColumns, since either can alter the width that titles
 * and cells need.
 */
#include "view/record_table/frm_sp_data.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <utility>

#include "app/ini/ini_file.h"
#include "app/language/caption_rules.h"
#include "app/language/language_files.h"
#include "view/record_table/sp_data_cell_delegate.h"
#include "view/record_table/sp_exp_cds.h"

namespace orva {
namespace {

// In pixels, while applyFont sets points: this size holds until a font button is first used.
constexpr int kStartFontPixels = 13;

const CaptionRules& spDataCaptionRules() {
  // Built on the first call and shared afterwards. The class names are those under which the
  // buttons and menu actions are registered in components_, so keep the two in step.
  static const CaptionRules rules = {
      {QStringLiteral("TsSpeedButton"),
       {},
       {},
       false,
       {nameCaption("TsSpeedButton", true), nameHint("TsSpeedButton")}},
      {QStringLiteral("TMenuItem"), {}, {}, false, {nameCaption("TMenuItem"), nameHint("TMenuItem")}},
  };
  return rules;
}

// A letter A with a triangle beside it, pointing up for the larger font, down for the smaller.
QIcon FontSizeIcon(bool larger) {
  QPixmap picture(20, 20);
  // A new QPixmap has undefined contents, so it must be cleared before anything is drawn on it.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(larger ? 16 : 11);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, 0, 13, 20), Qt::AlignCenter, QStringLiteral("A"));
  // Rows count downwards: the tip at 6 lies above the base at 12, while the other triangle has its
  // tip at 14 below a base at 8.
  const QPolygonF up({QPointF(13, 12), QPointF(19, 12), QPointF(16, 6)});
  const QPolygonF down({QPointF(13, 8), QPointF(19, 8), QPointF(16, 14)});
  painter.setBrush(Qt::black);
  painter.drawPolygon(larger ? up : down);
  return QIcon(picture);
}

}  // namespace

TfrmSpData::TfrmSpData(QWidget* owner) : QWidget(owner) {
  nameComponent(this, QStringLiteral("frmSpData"), "TfrmSpData");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* panel = components_.add(new QWidget(this), QStringLiteral("sPanel1"), "TsPanel");
  // The layout must be in place before the first addSpeedButton call, which adds its button to the
  // panel's layout; the call order is the order on the bar.
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  layout->addWidget(panel);

  QToolButton* edit = addSpeedButton(panel, "ssbEdit", QStringLiteral("State"));
  auto* editMenu = components_.add(new QMenu(this), QStringLiteral("pupEdit"), "TPopupMenu");
  S1 = components_.add(editMenu->addAction(QStringLiteral("Select All")), QStringLiteral("S1"), "TMenuItem");
  S2 = components_.add(editMenu->addAction(QStringLiteral("Select None")), QStringLiteral("S2"), "TMenuItem");
  edit->setMenu(editMenu);

  QToolButton* remove = addSpeedButton(panel, "ssbRemove", QStringLiteral("Remove"));
  auto* removeMenu = components_.add(new QMenu(this), QStringLiteral("pupRemove"), "TPopupMenu");
  miRemoveSelData = components_.add(removeMenu->addAction(QStringLiteral("Remove Selected Data")),
                                    QStringLiteral("miRemoveSelData"), "TMenuItem");
  miRemoveAllData = components_.add(removeMenu->addAction(QStringLiteral("Remove All Data")),
                                    QStringLiteral("miRemoveAllData"), "TMenuItem");
  remove->setMenu(removeMenu);
  // A click opens the menu at once, so these two buttons need no click handler of their own.
  for (QToolButton* button : {edit, remove}) button->setPopupMode(QToolButton::InstantPopup);

  QToolButton* fontUp = addSpeedButton(panel, "ssbFontUp", QString());
  QToolButton* fontDown = addSpeedButton(panel, "ssbFontDown", QString());
  fontUp->setIcon(FontSizeIcon(true));
  fontDown->setIcon(FontSizeIcon(false));
  connect(fontUp, &QToolButton::clicked, this, &TfrmSpData::ssbFontUpClick);
  connect(fontDown, &QToolButton::clicked, this, &TfrmSpData::ssbFontDownClick);
  row->addStretch(1);

  dbgTank = components_.add(new QTableView(this), QStringLiteral("dbgTank"), "TDBGrid");
  dsSPTank_ = components_.add(new QSortFilterProxyModel(this), QStringLiteral("dsSPTank"), "TDataSource");
  dsSPTank_->setSortCaseSensitivity(Qt::CaseInsensitive);
  // Rows are ordered by the cells' edit values, which can differ from the text on display.
  dsSPTank_->setSortRole(Qt::EditRole);
  dbgTank->setModel(dsSPTank_);
  dbgTank->setItemDelegate(new SpDataCellDelegate(dbgTank));
  dbgTank->setSelectionMode(QAbstractItemView::SingleSelection);
  dbgTank->setEditTriggers(QAbstractItemView::NoEditTriggers);
  dbgTank->setWordWrap(false);
  QHeaderView* titles = dbgTank->horizontalHeader();
  // Without clickable sections the header would not emit sectionClicked, and sorting by title
  // would stop working.
  titles->setSectionsClickable(true);
  titles->setHighlightSections(false);
  // Qt's own arrow stays off because the table marks the sorted title itself, through
  // SetTitleArrow.
  titles->setSortIndicatorShown(false);
  connect(titles, &QHeaderView::sectionClicked, this, &TfrmSpData::dbgTankTitleClick);
  // Qt holds the default row height at or above this minimum; the low value lets applyFont choose
  // the height from the font alone.
  dbgTank->verticalHeader()->setMinimumSectionSize(1);
  layout->addWidget(dbgTank, 1);

  QFont font = dbgTank->font();
  font.setPixelSize(kStartFontPixels);
  dbgTank->setFont(font);
  titles->setFont(font);
}

QToolButton* TfrmSpData::addSpeedButton(QWidget* panel, const char* name, const QString& caption) {
  auto* button = components_.add(new QToolButton(panel), QLatin1String(name), "TsSpeedButton");
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  panel->layout()->addWidget(button);
  return button;
}

void TfrmSpData::Init(TSPTankQMgr* queue, TSpLang* language, const IniFile* captionFile) {
  Init(queue, language, captionFile, NumberSeparatorsOf(QLocale::system()));
}

void TfrmSpData::Init(TSPTankQMgr* queue, TSpLang* language, const IniFile* captionFile,
                      NumberSeparators separators) {
  queue_ = queue;
  language_ = language;
  captionFile_ = captionFile;
  // A repeated call replaces the three pointers but keeps the first table with its records, and
  // with the separators it was made with.
  if (table_ != nullptr) return;
  table_ = components_.add(new TSpExpCDS(separators, this), QStringLiteral("cdsSPTank"), "TClientDataSet");
  dsSPTank_->setSourceModel(table_);
  // The grid gets its columns with the source model, so widths can be set only after that step.
  fitColumns();
}

// Before Init there is no table: the entry is not stored and the result is 0.
int TfrmSpData::AddRecord(const TSPTankQItem& entry) { return table_ ? table_->Add(entry) : 0; }

void TfrmSpData::LoadLanguage(const QString& code) {
  // The caption file arrives with Init, so a language chosen earlier has no effect and must be
  // loaded again afterwards.
  if (captionFile_ == nullptr) return;
  applyCaptionRules(spDataCaptionRules(), components_, *captionFile_, code);
  if (table_ == nullptr) return;
  // Indexed by field number, so the order must follow the first entries of kSpExpFields; a field
  // inserted there needs its key at the same place here.
  static const char* const kLabelKeys[kSpExpFirstValueField] = {
      "M_FIELD_STATE", "M_FIELD_COLOR", "M_FIELD_REMOVE", "M_FIELD_SAVE", "M_FIELD_SAVED", "M_FIELD_TYPE",
      "M_FIELD_NAME",  "M_FIELD_MODEL", "M_FIELD_SN",     "M_FIELD_TIME", "M_FIELD_MEMO"};
  const auto text = [&](const char* key, const QString& english) {
    return languageText(*captionFile_, code, key, english);
  };
  std::array<QString, kSpExpFirstValueField> labels;
  for (int field = 0; field < kSpExpFirstValueField; ++field)
    labels[static_cast<std::size_t>(field)] =
        text(kLabelKeys[field], QLatin1String(kSpExpFields[field].label));
  // Maps the table's own words for saved and type cells to those of the language.
  QHash<QString, QString> words;
  for (const auto& [word, key] :
       {std::pair{TSpExpCDS::kSavedYes, "M_CELL_YES"}, std::pair{TSpExpCDS::kSavedNo, "M_CELL_NO"},
        std::pair{TSpExpCDS::kTypeData, "M_CELL_DATA"}, std::pair{TSpExpCDS::kTypeFile, "M_CELL_FILE"}})
    words.insert(word, text(key, word));
  table_->SetLanguageTexts(labels, std::move(words));
  // Translated titles and words may be longer than the ones the columns were fitted to.
  fitColumns();
}

void TfrmSpData::ssbFontUpClick() {
  // At the limit a click changes nothing, so the size never passes kLargestFontSize.
  if (fontSize_ >= kLargestFontSize) return;
  ++fontSize_;
  applyFont();
}

void TfrmSpData::ssbFontDownClick() {
  if (fontSize_ <= kSmallestFontSize) return;
  --fontSize_;
  applyFont();
}

void TfrmSpData::applyFont() {
  QFont font = dbgTank->font();
  font.setPointSize(fontSize_);
  dbgTank->setFont(font);
  // Set before fitColumns, which measures the titles in the header's own font. The rows follow the
  // font as well: a font height of 20 gives rows of 26 pixels.
  dbgTank->horizontalHeader()->setFont(font);
  dbgTank->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
  fitColumns();
  dbgTank->viewport()->update();
}

// Each column as wide as its display width in digits, or its title or the widest word its cells
// can show when that is wider.
void TfrmSpData::fitColumns() {
  if (table_ == nullptr) return;
  const QFontMetrics cells(dbgTank->font());
  const QFontMetrics titles(dbgTank->horizontalHeader()->font());
  const int digit = cells.horizontalAdvance(QLatin1Char('0'));
  for (int field = 0; field < kSpExpFieldCount; ++field) {
    // With digits 8 pixels wide a field width of 10 asks for 80; a title of 95 pixels wins over
    // that, and with the 12 pixels of padding the column becomes 107 wide.
    const int width =
        std::max({kSpExpFields[field].width * digit, titles.horizontalAdvance(table_->Label(field)),
                  cells.horizontalAdvance(table_->WidestWord(field, cells))});
    // Overwrites any width the user has dragged, at each font or language change.
    dbgTank->setColumnWidth(field, width + 12);
  }
}

void TfrmSpData::dbgTankTitleClick(int field) {
  SetRowSelect(false);
  if (table_ == nullptr) return;
  // Clearing all arrows first leaves at most one title marked.
  table_->ClearTitleArrows();
  if (field < 0 || field >= kSpExpFieldCount) return;
  // One flag serves all columns and turns with each click. If it is 0, a click on one title sorts
  // ascending with the arrow down; the next click sorts descending with the arrow up, even on
  // another title.
  const bool descending = sortDescending_ == 1;
  dsSPTank_->sort(field, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  table_->SetTitleArrow(field, descending ? TSpExpCDS::TitleArrow::Up : TSpExpCDS::TitleArrow::Down);
  sortDescending_ = descending ? 0 : 1;
}

void TfrmSpData::SetRowSelect(bool on) {
  // Together with the single selection mode set in the constructor, this selects either one whole
  // row or one cell. A title click always goes back to cells.
  dbgTank->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TfrmSpData::SetEditing(bool on) {
  // The constructor starts with editing off. The state lives in the grid's triggers alone; there
  // is no separate flag to keep in step.
  dbgTank->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                              : QAbstractItemView::NoEditTriggers);
}

}  // namespace orva
