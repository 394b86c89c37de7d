/*
 * Lets the user put measurement items into a page's numbered slots and stores the result in the
 * settings file. SetPage loads the slots from the page's section, FillAvailable fills the list to
 * pick from, and the right, up and down buttons then change only the texts of the slot list, so
 * nothing is written before Commit. Those texts are the working state: names are cut back out of
 * them when they are moved or saved. Each way of closing shown here ends with QDialog::Accepted,
 * so the caller learns the outcome from TakeCommitted and not from the dialog's result.
 */
#include "view/record_table/sp_exp_bset.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "app/language/caption_rules.h"
#include "app/language/language_files.h"
#include "app/settings/settings_file.h"
#include "app/ui/window_placement.h"
#include "data/items/column_name.h"
#include "view/record_table/column_setup_lists.h"

namespace orva {
namespace {

// Slot texts are " n. " and the item name; the name is kept to the field it is stored in.
constexpr int kSlotPrefixLength = 4;
constexpr int kSlotNameLength = 30;

constexpr int kShortSlotListHeight = 177;
constexpr int kLongSlotListHeight = 260;
constexpr int kMoveButtonGap = 14;

constexpr QRect kAvailableList(8, 8, 420, 300);
constexpr QRect kSlotList(480, 8, 170, kShortSlotListHeight);
constexpr QSize kButtonSize(36, 36);
constexpr QSize kClientSize(660, 366);
constexpr QPoint kCommandsTopLeft(200, 320);
constexpr int kCommandWidth = 100;
constexpr int kCommandGap = 10;

// Slots count from 0 but are shown from 1: slot 0 with the name "A" gives " 1. A".
QString SlotText(int slot, const QString& name) {
  return QStringLiteral(" %1. ").arg(slot + 1) + name.left(kSlotNameLength);
}

// The reverse of SlotText: skipping the four prefix characters of " 1. A" gives "A".
QString SlotName(const QListWidgetItem* slot) { return slot->text().mid(kSlotPrefixLength, kSlotNameLength); }

// Takes the lowest selected row, whatever order the list reports them in; -1 means nothing is
// selected.
int FirstSelectedRow(const QListWidget* list) {
  int first = -1;
  for (const QListWidgetItem* item : list->selectedItems()) {
    const int row = list->row(item);
    if (first < 0 || row < first) first = row;
  }
  return first;
}

void SelectOnly(QListWidget* list, int row) {
  list->clearSelection();
  list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

// Null marks a page without a title, at which SetPage stops.
const char* CaptionKeyOf(int page) {
  switch (page) {
    case kColumnSetupBasic:
      return "BASIC_SETUP";
    case kColumnSetupLog:
    case kColumnSetupPhotonFlux:
      return "LOG_SETUP";
    case kColumnSetupBin:
      return "BIN_SETUP";
    case kColumnSetupChecker:
      return "CHECKER_SETUP";
    default:
      return nullptr;
  }
}

}  // namespace

// The pair is made on first use and lives until the program ends, so the reference a dialog keeps
// stays valid.
ColumnSetupClicks& ProgramColumnSetupClicks() {
  static ColumnSetupClicks clicks;
  return clicks;
}

// ownPrompts_ is filled only when no prompts are given, and prompts_ then refers to it; this works
// because ownPrompts_ is declared, and so initialised, before prompts_. Prompts and clicks passed
// in are only referred to and must outlive the dialog.
TSpExpBSet::TSpExpBSet(QWidget* owner, UserPrompts* prompts, QString languageFilePath,
                       ColumnSetupClicks* clicks)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      ownPrompts_(prompts ? nullptr : std::make_unique<QtUserPrompts>(this)),
      prompts_(prompts ? *prompts : *ownPrompts_),
      languageCode_(QLatin1String(kDefaultLanguageCode)),
      clicks_(clicks ? *clicks : ProgramColumnSetupClicks()) {
  nameComponent(this, QStringLiteral("SpExpBSet"), "TSpExpBSet");
  languageFile_.load(languageFilePath.isEmpty() ? defaultLanguageFilePath() : languageFilePath);
  setFixedSize(kClientSize);

  slbAll_ = components_.add(new QListWidget(this), QStringLiteral("slbAll"), "TsListBox");
  slbAll_->setGeometry(kAvailableList);
  // Three columns, filled downwards, more to the right.
  slbAll_->setFlow(QListView::TopToBottom);
  slbAll_->setWrapping(true);
  slbAll_->setResizeMode(QListView::Adjust);
  slbAll_->setUniformItemSizes(true);
  // (420 - 8) / 3 gives 137 pixels a column, so three columns take 411 of the list's 420.
  slbAll_->setGridSize(QSize((kAvailableList.width() - 8) / 3, 18));
  slbBasic_ = components_.add(new QListWidget(this), QStringLiteral("slbBasic"), "TsListBox");
  connect(slbAll_, &QListWidget::clicked, this, &TSpExpBSet::slbAllClick);
  connect(slbBasic_, &QListWidget::clicked, this, &TSpExpBSet::slbBasicClick);

  QToolButton* right = addButton("ssbRight", "TsSpeedButton", QString(), QStyle::SP_ArrowRight);
  right->setGeometry(QRect(QPoint(kAvailableList.right() + 9, 100), kButtonSize));
  QToolButton* left = addButton("ssbLeft", "TsSpeedButton", QString(), QStyle::SP_ArrowLeft);
  left->setGeometry(QRect(QPoint(kAvailableList.right() + 9, 146), kButtonSize));
  ssbUp_ = addButton("ssbUp", "TsSpeedButton", QString(), QStyle::SP_ArrowUp);
  ssbDown_ = addButton("ssbDown", "TsSpeedButton", QString(), QStyle::SP_ArrowDown);
  QToolButton* commit =
      addButton("tbCommit", "TToolButton", QStringLiteral("Commit"), QStyle::SP_DialogApplyButton);
  QToolButton* cancel =
      addButton("tbCancel", "TToolButton", QStringLiteral("Cancel"), QStyle::SP_DialogCancelButton);
  // The two buttons sit side by side from the design's place and grow with their captions.
  auto* commands = new QWidget(this);
  auto* row = new QHBoxLayout(commands);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kCommandGap);
  // SetFixedSize keeps the holder at the layout's size hint, so it widens when SetPage puts longer
  // captions on the buttons.
  row->setSizeConstraint(QLayout::SetFixedSize);
  for (QToolButton* button : {commit, cancel}) {
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumWidth(kCommandWidth);
    button->setFixedHeight(kButtonSize.height());
    row->addWidget(button);
  }
  commands->move(kCommandsTopLeft);

  connect(right, &QToolButton::clicked, this, &TSpExpBSet::ssbRightClick);
  connect(ssbUp_, &QToolButton::clicked, this, &TSpExpBSet::ssbUpClick);
  connect(ssbDown_, &QToolButton::clicked, this, &TSpExpBSet::ssbDownClick);
  connect(commit, &QToolButton::clicked, this, &TSpExpBSet::tbCommitClick);
  connect(cancel, &QToolButton::clicked, this, &TSpExpBSet::tbCancelClick);
  // Must come after ssbUp_ and ssbDown_ are made, because placeSlotList moves them as well.
  placeSlotList(kShortSlotListHeight);
  new CentredPlacement(this, CentreOn::Owner);
}

TSpExpBSet::~TSpExpBSet() = default;

// The class name given here is what SetPage's caption rule selects on. The rule names only
// TToolButton, so it covers Commit and Cancel but not the arrow buttons, which are added as
// TsSpeedButton. The icon is a QStyle::StandardPixmap value.
QToolButton* TSpExpBSet::addButton(const char* name, const char* vclClass, const QString& caption, int icon) {
  auto* button = components_.add(new QToolButton(this), QLatin1String(name), vclClass);
  button->setText(caption);
  button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
  button->setIconSize(QSize(24, 24));
  return button;
}

// Only stores the code: messages use it from now on, but the title and button captions change at
// the next SetPage.
void TSpExpBSet::SetLanguageCode(const QString& code) { languageCode_ = code; }

void TSpExpBSet::UseLanguageFile(const QString& path) { languageFile_.load(path); }

QString TSpExpBSet::GetMsg(const char* key) const {
  return lookupMessage(languageFile_, languageCode_, QLatin1String(key));
}

void TSpExpBSet::tell(const char* key) const { prompts_.showMessage(GetMsg(key)); }

// A page without a title key returns before LoadSlots, so the slot list keeps what an earlier page
// put there.
void TSpExpBSet::SetPage(int page) {
  page_ = page;
  const char* captionKey = CaptionKeyOf(page);
  if (captionKey == nullptr) return;
  setWindowTitle(GetMsg(captionKey));
  static const CaptionRules kButtonCaptions = {
      {QStringLiteral("TToolButton"), {}, {}, false, {ownCaption()}},
  };
  applyCaptionRules(kButtonCaptions, components_, languageFile_, languageCode_);
  LoadSlots();
  placeSlotList(page == kColumnSetupChecker ? kLongSlotListHeight : kShortSlotListHeight);
}

// The move buttons hang under the list and follow its height: for 177 their top is 8 + 177 + 14 =
// 199, for 260 it is 282.
void TSpExpBSet::placeSlotList(int height) {
  slbBasic_->setGeometry(kSlotList.x(), kSlotList.y(), kSlotList.width(), height);
  const int buttonsTop = kSlotList.y() + height + kMoveButtonGap;
  ssbUp_->setGeometry(QRect(QPoint(kSlotList.x() + 20, buttonsTop), kButtonSize));
  ssbDown_->setGeometry(QRect(QPoint(kSlotList.x() + 40 + kButtonSize.width(), buttonsTop), kButtonSize));
}

void TSpExpBSet::LoadSlots() {
  const ColumnSetupSlots* setup = ColumnSetupSlotsOf(page_);
  const QString path = settingsFilePath();
  // Leaves before the list is cleared, so the slots shown stay as they were.
  if (setup == nullptr || path.isEmpty()) return;
  const IniFile settings(path);
  const QString section =
      QString::fromLatin1(setup->section.data(), static_cast<qsizetype>(setup->section.size()));
  slbBasic_->clear();
  // The page's defaults fix the number of slots. Keys count from 1, so slot 0 reads COLUMN1, with
  // the default of the same slot as fallback.
  for (int slot = 0; slot < static_cast<int>(setup->defaults.size()); ++slot) {
    const std::string_view fallback = setup->defaults[static_cast<std::size_t>(slot)];
    QString name =
        settings.readString(section, QStringLiteral("COLUMN%1").arg(slot + 1),
                            QString::fromLatin1(fallback.data(), static_cast<qsizetype>(fallback.size())));
    // On the log page a name containing "nm" is kept as stored; other names, defaults included, go
    // through NormalizeColumnName.
    const bool wavelengthItem = page_ == kColumnSetupLog && name.contains(QStringLiteral("nm"));
    if (!wavelengthItem) name = QString::fromStdString(NormalizeColumnName(name.toStdString()));
    slbBasic_->addItem(SlotText(slot, name));
  }
  SelectOnly(slbBasic_, 0);
}

void TSpExpBSet::FillAvailable(int page, int luxFlag, int specialModel) {
  // Commit writes to the section of the page stored last, so SetPage and FillAvailable must be
  // given the same page.
  page_ = page;
  const bool viewActive = viewActive_ != nullptr && *viewActive_ != 0;
  slbAll_->clear();
  // The two leading spaces are for display only; ssbRightClick trims them off before it compares
  // or stores the name.
  for (const QString& item : ColumnSetupItems(page, luxFlag, specialModel, viewActive))
    slbAll_->addItem(QStringLiteral("  ") + item);
  if (slbAll_->count() > 0) SelectOnly(slbAll_, 0);
}

// Reading clears the flag, so one Commit is reported once. Callers must ask after each run: reject
// leaves the flag alone, and an untaken Commit would still be reported after a later run closed
// that way.
bool TSpExpBSet::TakeCommitted() { return std::exchange(committed_, 0) != 0; }

void TSpExpBSet::slbAllClick() { clicks_.availableList = true; }

void TSpExpBSet::slbBasicClick() { clicks_.slotList = true; }

void TSpExpBSet::ssbRightClick() {
  // Pressing the button counts as a click in both lists, so Up and Down then accept the slot even
  // if only LoadSlots had selected it.
  slbAllClick();
  slbBasicClick();
  const int item = FirstSelectedRow(slbAll_);
  const int slot = FirstSelectedRow(slbBasic_);
  if (item < 0) {
    tell("M_SETUP_CHICK_LEFT_WINDOW");
    return;
  }
  if (slot < 0) {
    tell("M_SETUP_CHICK_RIGHT_WINDOW");
    return;
  }
  const QString name = slbAll_->item(item)->text().trimmed();
  // The search includes the chosen slot, so picking the name it already shows ends here with the
  // message too.
  for (int i = 0; i < slbBasic_->count(); ++i) {
    if (slbBasic_->item(i)->text().mid(kSlotPrefixLength) == name) {
      tell("M_SETUP_ITEM_ALREADY_EXIST");
      return;
    }
  }
  QListWidgetItem* chosen = slbBasic_->item(slot);
  // Only the name is replaced; the number belongs to the position and stays.
  chosen->setText(chosen->text().left(kSlotPrefixLength) + name.left(kSlotNameLength));
  // The selection steps on so that several items can be placed one after another; on the last slot
  // it stays put.
  if (slot < slbBasic_->count() - 1) {
    SelectOnly(slbBasic_, slot + 1);
    slbBasicClick();
  }
}

void TSpExpBSet::ssbUpClick() { MoveSlot(-1); }

void TSpExpBSet::ssbDownClick() { MoveSlot(1); }

// Swaps the names of the chosen slot and its neighbour while the numbers stay: moving the second
// of " 1. A" and " 2. B" up gives " 1. B" and " 2. A". At either end nothing moves and a message
// is shown.
void TSpExpBSet::MoveSlot(int step) {
  const int slot = clicks_.slotList ? FirstSelectedRow(slbBasic_) : -1;
  if (slot < 0) {
    tell("M_SETUP_CHICK_RIGHT_WINDOW");
    return;
  }
  const int neighbour = slot + step;
  if (neighbour < 0) {
    tell("M_SETUP_ITEM_ALREADY_FISRT");
    return;
  }
  if (neighbour >= slbBasic_->count()) {
    tell("M_SETUP_ITEM_ALREADY_LAST");
    return;
  }
  QListWidgetItem* chosen = slbBasic_->item(slot);
  QListWidgetItem* other = slbBasic_->item(neighbour);
  const QString chosenName = SlotName(chosen);
  chosen->setText(chosen->text().left(kSlotPrefixLength) + SlotName(other));
  other->setText(other->text().left(kSlotPrefixLength) + chosenName);
  // The selection follows the moved name, so pressing again carries it further.
  SelectOnly(slbBasic_, neighbour);
  slbBasicClick();
}

void TSpExpBSet::tbCommitClick() {
  const ColumnSetupSlots* setup = ColumnSetupSlotsOf(page_);
  const QString path = settingsFilePath();
  if (setup != nullptr && !path.isEmpty()) {
    IniFile settings(path);
    const QString section =
        QString::fromLatin1(setup->section.data(), static_cast<qsizetype>(setup->section.size()));
    // The list can hold fewer rows than the page has slots, for instance none when LoadSlots left
    // early; the smaller count keeps item() from returning null.
    const int count = std::min(static_cast<int>(setup->defaults.size()), slbBasic_->count());
    for (int slot = 0; slot < count; ++slot)
      settings.writeString(section, QStringLiteral("COLUMN%1").arg(slot + 1),
                           SlotName(slbBasic_->item(slot)));
  }
  committed_ = 1;
  done(QDialog::Accepted);
}

void TSpExpBSet::tbCancelClick() {
  // Cleared here so that an earlier Commit nobody has taken is not reported for this run.
  committed_ = 0;
  done(QDialog::Accepted);
}

// QDialog brings Escape and the window's close button here.
void TSpExpBSet::reject() { done(QDialog::Accepted); }

}  // namespace orva
