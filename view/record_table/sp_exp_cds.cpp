/*
 * Holds the record table behind the grid: one row of values per measurement, made from a queue
 * entry and found again by name. Add and Remove keep rows_ and foldedNames_ in step, index for
 * index, which the name search depends on. Type and Saved cells hold fixed words that data
 * translates when asked, so a language change rebuilds no row. Changes to cells and titles are
 * signalled to the attached views. The int results are 1 for done and 0 for a name not found or,
 * in Add, already present.
 */
#include "view/record_table/sp_exp_cds.h"

#include <QLatin1StringView>
#include <algorithm>
#include <string>
#include <utility>

#include "data/items/item_dictionary.h"
#include "data/items/shown_value.h"
#include "data/queues/bounded_text.h"

namespace orva {
namespace {

QString Latin1(std::string_view text) {
  return QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()));
}

// Positions in kSpExpFields of the columns RelabelLux retitles; reordering that table means
// changing these too.
constexpr int kLuxField = 12;
constexpr int kLuxPhotopicField = 33;
constexpr int kLuxScotopicField = 34;

}  // namespace

TSpExpCDS::TSpExpCDS(NumberSeparators separators, QObject* parent)
    : QAbstractTableModel(parent), separators_(separators) {
  for (int i = 0; i < kSpExpFieldCount; ++i) labels_[i] = Latin1(kSpExpFields[i].label);
}

// The text is formatted once and stored, so the cell is as current as the row's last Add or
// Update. The not-applicable text takes no unit.
void TSpExpCDS::SetValueCell(Row& row, const TSPTankQItem& entry, int field) const {
  const QString name = Latin1(kSpExpFields[field].name);
  const std::string value = ItemShownText(name, &entry, separators_);
  QString text = QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
  if (value != kNotApplicableText) text += ItemUnitText(name);
  row[field] = std::move(text);
}

// Update runs this too, so it sets Saved back to no and replaces an edited memo with the entry's
// own.
void TSpExpCDS::FillRow(Row& row, const TSPTankQItem& entry) {
  const bool measured = entry.measured != 0;
  row[kSpExpStateField] = entry.flags != 0;
  row[kSpExpColorField] = static_cast<uint>(entry.color);
  row[kSpExpRemoveField] = 0;
  // Save keeps the number itself, because the button appears only for 1, while Type treats any
  // nonzero value as measured.
  row[kSpExpSaveField] = entry.measured;
  row[kSpExpSavedField] = kSavedNo;
  row[kSpExpTypeField] = measured ? kTypeData : kTypeFile;
  row[kSpExpNameField] = entry.name.text();
  row[kSpExpModelField] = entry.model.text();
  row[kSpExpSnField] = entry.serial.text();
  row[kSpExpTimeField] = entry.timeText.text();
  row[kSpExpMemoField] = entry.memo.text();
  for (int field = kSpExpFirstValueField; field < kSpExpFieldCount; ++field) SetValueCell(row, entry, field);
  RelabelLux(entry.extendedModel != 0);
}

// The titles belong to the whole table, so the entry filled last decides them. Skipping equal
// labels avoids a header signal for each row that changes nothing.
void TSpExpCDS::RelabelLux(bool luminance) {
  const std::array<std::pair<int, QString>, 3> labels = {{
      {kLuxField, luminance ? QStringLiteral("Lv") : QStringLiteral("LUX")},
      {kLuxScotopicField, luminance ? QStringLiteral("Lv-Scotopic") : QStringLiteral("LUX-Scotopic")},
      {kLuxPhotopicField, luminance ? QStringLiteral("Lv-Photopic") : QStringLiteral("LUX-Photopic")},
  }};
  for (const auto& [field, label] : labels) {
    if (labels_[field] == label) continue;
    labels_[field] = label;
    emit headerDataChanged(Qt::Horizontal, field, field);
  }
}

// Names match without regard to case: "Lamp" finds "LAMP". Both sides must be folded the same way,
// or rows would not be found.
int TSpExpCDS::RowOf(QStringView name) const {
  const QString folded = name.toString().toCaseFolded();
  const auto found = std::find(foldedNames_.begin(), foldedNames_.end(), folded);
  return found == foldedNames_.end() ? -1 : static_cast<int>(found - foldedNames_.begin());
}

void TSpExpCDS::RowChanged(int row, int firstField, int lastField) {
  emit dataChanged(index(row, firstField), index(row, lastField));
}

int TSpExpCDS::Add(const TSPTankQItem& entry) {
  if (RowOf(entry.name.text()) >= 0) return 0;
  Row row;
  FillRow(row, entry);
  const int at = static_cast<int>(rows_.size());
  // The row is already complete here, so between begin and end only the two lists grow, and both
  // must.
  beginInsertRows(QModelIndex(), at, at);
  rows_.push_back(std::move(row));
  foldedNames_.push_back(entry.name.text().toCaseFolded());
  endInsertRows();
  return 1;
}

int TSpExpCDS::Update(const TSPTankQItem& entry) {
  const int row = RowOf(entry.name.text());
  if (row < 0) return 0;
  // foldedNames_ needs no change: the row was found by this name, so the new one differs at most
  // in case.
  FillRow(rows_[row], entry);
  RowChanged(row, 0, kSpExpFieldCount - 1);
  return 1;
}

int TSpExpCDS::Remove(QStringView name) {
  const int row = RowOf(name);
  if (row < 0) return 0;
  beginRemoveRows(QModelIndex(), row, row);
  rows_.erase(rows_.begin() + row);
  // The same index must leave both lists, or later names would lead to the wrong rows.
  foldedNames_.erase(foldedNames_.begin() + row);
  endRemoveRows();
  return 1;
}

int TSpExpCDS::SetColor(QStringView name, TColor colour) {
  const int row = RowOf(name);
  if (row < 0) return 0;
  rows_[row][kSpExpColorField] = static_cast<uint>(colour);
  RowChanged(row, kSpExpColorField, kSpExpColorField);
  return 1;
}

int TSpExpCDS::MarkSaved(QStringView name) {
  const int row = RowOf(name);
  if (row < 0) return 0;
  rows_[row][kSpExpSavedField] = kSavedYes;
  RowChanged(row, kSpExpSavedField, kSpExpSavedField);
  return 1;
}

int TSpExpCDS::SetState(QStringView name, bool state) {
  const int row = RowOf(name);
  if (row < 0) return 0;
  rows_[row][kSpExpStateField] = state;
  RowChanged(row, kSpExpStateField, kSpExpStateField);
  return 1;
}

QStringList TSpExpCDS::SetAllStates(bool state) {
  QStringList names;
  names.reserve(static_cast<qsizetype>(rows_.size()));
  for (Row& row : rows_) {
    row[kSpExpStateField] = state;
    names.append(row[kSpExpNameField].toString());
  }
  // One signal covers the whole column. An empty table sends none, since it has no valid last
  // index.
  if (!rows_.empty()) emit dataChanged(index(0, kSpExpStateField), index(rowCount() - 1, kSpExpStateField));
  return names;
}

QStringList TSpExpCDS::Names() const {
  QStringList names;
  names.reserve(static_cast<qsizetype>(rows_.size()));
  for (const Row& row : rows_) names.append(row[kSpExpNameField].toString());
  return names;
}

// An invalid QVariant marks a cell outside the table; data relies on this as its bounds check.
QVariant TSpExpCDS::Value(int row, int field) const {
  if (row < 0 || row >= rowCount() || field < 0 || field >= kSpExpFieldCount) return {};
  return rows_[row][field];
}

QString TSpExpCDS::Label(int field) const {
  return field >= 0 && field < kSpExpFieldCount ? labels_[field] : QString();
}

// Only the columns before the first value field take new labels, so the titles set by RelabelLux
// survive. Their cells are signalled as well, because Save, Remove, Saved and Type show text in
// the chosen language.
void TSpExpCDS::SetLanguageTexts(const std::array<QString, kSpExpFirstValueField>& labels,
                                 QHash<QString, QString> words) {
  std::copy(labels.begin(), labels.end(), labels_.begin());
  words_ = std::move(words);
  emit headerDataChanged(Qt::Horizontal, 0, kSpExpFirstValueField - 1);
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, kSpExpFirstValueField - 1));
}

// Widths are measured on the translated words in the given font, so the word with the most letters
// need not win. Fields other than Saved and Type give an empty text.
QString TSpExpCDS::WidestWord(int field, const QFontMetrics& metrics) const {
  QStringList words;
  if (field == kSpExpSavedField) words = {kSavedYes, kSavedNo};
  if (field == kSpExpTypeField) words = {kTypeData, kTypeFile};
  QString widest;
  for (const QString& word : words) {
    const QString shown = words_.value(word, word);
    if (metrics.horizontalAdvance(shown) > metrics.horizontalAdvance(widest)) widest = shown;
  }
  return widest;
}

QString TSpExpCDS::Title(int field) const {
  if (field < 0 || field >= kSpExpFieldCount) return {};
  switch (arrows_[field]) {
    case TitleArrow::Up:
      return labels_[field] + QString::fromUtf16(kArrowUp);
    case TitleArrow::Down:
      return labels_[field] + QString::fromUtf16(kArrowDown);
    case TitleArrow::None:
      break;
  }
  return labels_[field];
}

void TSpExpCDS::SetTitleArrow(int field, TitleArrow arrow) {
  // An arrow already in place sends no signal, so ClearTitleArrows refreshes only the titles that
  // carried one.
  if (field < 0 || field >= kSpExpFieldCount || arrows_[field] == arrow) return;
  arrows_[field] = arrow;
  emit headerDataChanged(Qt::Horizontal, field, field);
}

void TSpExpCDS::ClearTitleArrows() {
  for (int field = 0; field < kSpExpFieldCount; ++field) SetTitleArrow(field, TitleArrow::None);
}

int TSpExpCDS::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and the cells of a table have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TSpExpCDS::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kSpExpFieldCount;
}

QVariant TSpExpCDS::data(const QModelIndex& index, int role) const {
  const QVariant& value = Value(index.row(), index.column());
  if (!value.isValid()) return {};
  // The stored value, untranslated: the delegate takes its tick, colour and Save test from here.
  if (role == Qt::EditRole) return value;
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case kSpExpStateField:
    case kSpExpColorField:
      // The delegate paints these two cells itself, so they show no text.
      return QString();
    case kSpExpSaveField:
      return value.toInt() == 1 ? labels_[kSpExpSaveField] : QString();
    case kSpExpRemoveField:
      return labels_[kSpExpRemoveField];
    case kSpExpSavedField:
    case kSpExpTypeField:
      // A word without a translation is shown as stored.
      return words_.value(value.toString(), value.toString());
    default:
      return value.toString();
  }
}

QVariant TSpExpCDS::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return Title(section);
  // The row titles are the grid's indicator column: no numbers.
  if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TSpExpCDS::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() == kSpExpMemoField) flags |= Qt::ItemIsEditable;
  return flags;
}

bool TSpExpCDS::setData(const QModelIndex& index, const QVariant& value, int role) {
  // flags offers only memo cells for editing, but setData can be called without asking it, so the
  // column is checked again.
  if (role != Qt::EditRole || !index.isValid() || index.column() != kSpExpMemoField ||
      index.row() >= rowCount())
    return false;
  // Longer input is cut to the size kSpExpFields gives the memo and still counts as accepted.
  rows_[index.row()][kSpExpMemoField] = CutToCapacity(value.toString(), kSpExpFields[kSpExpMemoField].size);
  RowChanged(index.row(), kSpExpMemoField, kSpExpMemoField);
  return true;
}

}  // namespace orva
