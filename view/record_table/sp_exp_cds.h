#pragma once
// The measurement view's record table: one row per entry of the view's queue, found by the
// entry's name without regard to case, with the columns of kSpExpFields. The grid shows it
// through a sorting proxy; every operation here works on the table's own rows, whatever order
// the grid shows them in.
#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <array>
#include <vector>

#include "data/items/number_separators.h"
#include "data/queues/sp_tank_q_item.h"
#include "view/record_table/sp_exp_fields.h"

namespace orva {

class TSpExpCDS : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The sort mark a column title may end in.
  enum class TitleArrow { None, Up, Down };
  static constexpr char16_t kArrowUp[] = u"  \u25B2";
  static constexpr char16_t kArrowDown[] = u"  \u25BC";
  // The words the Saved and Type cells hold, whatever the language shows for them.
  static inline const QString kSavedYes = QStringLiteral("Yes");
  static inline const QString kSavedNo = QStringLiteral("No");
  static inline const QString kTypeData = QStringLiteral("Data");
  static inline const QString kTypeFile = QStringLiteral("File");

  explicit TSpExpCDS(NumberSeparators separators, QObject* parent = nullptr);

  // 1 when a row was appended; 0, changing nothing, when a row of that name is there already.
  int Add(const TSPTankQItem& entry);
  // 1 when the row of the entry's name was refilled (Saved goes back to "No"), else 0.
  int Update(const TSPTankQItem& entry);
  int Remove(QStringView name);
  int SetColor(QStringView name, TColor colour);
  int MarkSaved(QStringView name);
  int SetState(QStringView name, bool state);
  // Every row gets the state; the names of all rows in table order, for the caller to bring
  // its entries in line.
  QStringList SetAllStates(bool state);

  // The row of a name, compared without case; -1 when there is none.
  int RowOf(QStringView name) const;
  QStringList Names() const;
  // A cell's value: bool for State, TColor for Color, int for Remove and Save, text otherwise;
  // invalid for a bad row or field.
  QVariant Value(int row, int field) const;

  // The three illuminance columns' labels: "Lv", "Lv-Scotopic", "Lv-Photopic" for luminance
  // meters, "LUX", "LUX-Scotopic", "LUX-Photopic" otherwise. Every fill sets them by its entry.
  void RelabelLux(bool luminance);
  QString Label(int field) const;
  // What the grid shows in the user's language: the bookkeeping columns' labels (State to Memo)
  // and, by the word a cell holds, the words of the Saved and Type cells ("Yes", "No", "Data",
  // "File"). The cells keep their words.
  void SetLanguageTexts(const std::array<QString, kSpExpFirstValueField>& labels,
                        QHash<QString, QString> words);
  // The widest word a Saved or Type cell can show in the language; empty for other fields.
  QString WidestWord(int field, const QFontMetrics& metrics) const;
  // The title the grid shows: the label, then the column's sort mark.
  QString Title(int field) const;
  void SetTitleArrow(int field, TitleArrow arrow);
  void ClearTitleArrows();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // Display: the cell as text in the user's language, the Save and Remove cells the captions of
  // their buttons and the State and Color cells nothing (the grid paints them); edit: the typed
  // value, which the grid's sorting compares.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // Only Memo can be edited in the grid, and only as far as its size allows.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  using Row = std::array<QVariant, kSpExpFieldCount>;

  void FillRow(Row& row, const TSPTankQItem& entry);
  void SetValueCell(Row& row, const TSPTankQItem& entry, int field) const;
  void RowChanged(int row, int firstField, int lastField);

  NumberSeparators separators_;
  std::vector<Row> rows_;
  // The rows' names folded for the comparison without case, row by row.
  std::vector<QString> foldedNames_;
  std::array<QString, kSpExpFieldCount> labels_;
  QHash<QString, QString> words_;
  std::array<TitleArrow, kSpExpFieldCount> arrows_{};
};

}  // namespace orva
