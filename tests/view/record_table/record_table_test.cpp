// The record table's rows: names without case, what each cell holds, refills, the row
// operations on missing names, the illuminance wording of the titles and the memo.
#include <gtest/gtest.h>

#include <QSortFilterProxyModel>

#include "record_fixture.h"
#include "view/record_table/sp_exp_cds.h"

namespace orva::testing {
namespace {

// Fills the record table from entries made by hand and checks its cells, titles and row
// operations. Value() gives what a cell stores, while data() and headerData() give what the grid
// shows, and several tests compare the two. Rows are found by name without case, and the
// operations on one name return 1 when they took effect and 0 when not. The fixture keeps each
// entry on the heap, so the reference entry() returns stays valid as more are added and a test can
// change an entry before handing it to Update().
class RecordTable : public ::testing::Test {
 protected:
  TSPTankQItem& entry(const EntryFields& fields) {
    entries_.push_back(MakeEntry(fields));
    return *entries_.back();
  }
  QString text(const QString& name, const char* field) const {
    return table_.Value(table_.RowOf(name), SpExpFieldIndex(QString::fromLatin1(field))).toString();
  }

  // Declared before the table and so destroyed after it; the entries outlive the table they
  // filled.
  std::vector<std::unique_ptr<TSPTankQItem>> entries_;
  TSpExpCDS table_{NumberSeparators{}};
};

// Pins fixed column numbers to their names, as the other tests and the view's constants address
// columns by number. A field inserted in the middle would shift those after it and fail here.
TEST(RecordFields, TableKeepsTheColumnsTheViewRelies) {
  EXPECT_EQ(kSpExpFields[kSpExpStateField].name, "State");
  EXPECT_EQ(kSpExpFields[kSpExpColorField].name, "Color");
  EXPECT_EQ(kSpExpFields[kSpExpMemoField].name, "Memo");
  // R1 and R15 are checked as the two ends of a run: 14 columns apart, 42 to 56, and 14 apart in
  // their ids, 0x8011 to 0x801F.
  EXPECT_EQ(kSpExpFields[42].name, "R1");
  EXPECT_EQ(kSpExpFields[42].id, 0x8011u);
  EXPECT_EQ(kSpExpFields[56].name, "R15");
  EXPECT_EQ(kSpExpFields[56].id, 0x801Fu);
  EXPECT_EQ(kSpExpFields[69].name, "IRR");
  EXPECT_EQ(kSpExpFields[69].size, 12);
  // Names compare without case; the tristimulus names keep their blank.
  EXPECT_EQ(SpExpFieldIndex(u"memo"), kSpExpMemoField);
  // The leading blank is what tells the tristimulus " X" from the chromaticity "x" once case is
  // ignored.
  EXPECT_EQ(SpExpFieldIndex(u" X"), 15);
  EXPECT_EQ(SpExpFieldIndex(u" y"), 16);
  EXPECT_EQ(SpExpFieldIndex(u"Z"), 17);
  EXPECT_EQ(SpExpFieldIndex(u"no such"), -1);
  // No two names are equal without case, so every name finds its own column.
  for (int field = 0; field < kSpExpFieldCount; ++field) {
    // The length is passed along because a string_view need not end in a null character.
    const std::string_view name = kSpExpFields[field].name;
    EXPECT_EQ(SpExpFieldIndex(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))), field);
  }
}

TEST_F(RecordTable, NamesDifferingOnlyInCaseAreOneRow) {
  EXPECT_EQ(table_.Add(entry({QStringLiteral("Lamp"), true, false, 0x0000FF, 5000})), 1);
  // The second Add is refused and overwrites nothing: the row keeps 5000K and the spelling "Lamp"
  // of the first.
  EXPECT_EQ(table_.Add(entry({QStringLiteral("LAMP"), true, false, 0x00FF00, 6500})), 0);
  EXPECT_EQ(table_.rowCount(), 1);
  EXPECT_EQ(text(QStringLiteral("lamp"), "CCT"), QStringLiteral("5000K"));
  EXPECT_EQ(text(QStringLiteral("lamp"), "Name"), QStringLiteral("Lamp"));
  EXPECT_EQ(table_.RowOf(u"LaMp"), 0);
}

TEST_F(RecordTable, CellsComeFromTheEntry) {
  // A measured and shown entry, then a loaded file. The two differ in State, Save, Type and Time,
  // which the cases below check on both rows.
  table_.Add(entry({QStringLiteral("0001"), true, true, 0x123456, 6500, 0.3127f}));
  table_.Add(entry({QStringLiteral("0002_/data/lamp.txt"), false, false}));
  struct CellCase {
    const char* name;
    const char* field;
    QVariant value;
  };
  // The numbers show the rounding: illuminance 456.75 has one decimal and becomes 456.8, x keeps
  // four. Save is 1 only for the measured row.
  const CellCase cases[] = {
      {"0001", "State", true},
      {"0001", "Color", 0x123456u},
      {"0001", "Remove", 0},
      {"0001", "Save", 1},
      {"0001", "Saved", QStringLiteral("No")},
      {"0001", "Type", QStringLiteral("Data")},
      {"0001", "Model", QStringLiteral("M-100")},
      {"0001", "SN", QStringLiteral("12345678")},
      {"0001", "Time", QStringLiteral("2024/01/02_10:11:12")},
      {"0001", "Memo", QStringLiteral("memo")},
      {"0001", "CCT", QStringLiteral("6500K")},
      {"0001", "x", QStringLiteral("0.3127")},
      {"0001", "LUX", QStringLiteral("456.8")},
      {"0001", "I-Time", QStringLiteral("0 ms")},
      {"0002_/data/lamp.txt", "State", false},
      {"0002_/data/lamp.txt", "Save", 0},
      {"0002_/data/lamp.txt", "Type", QStringLiteral("File")},
      {"0002_/data/lamp.txt", "Time", QStringLiteral("null")},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.field);
    const QVariant value = table_.Value(table_.RowOf(QString::fromLatin1(c.name)),
                                        SpExpFieldIndex(QString::fromLatin1(c.field)));
    // Compared as text, so the variant types need not match: the colour 0x123456 is compared as
    // "1193046" and a state as "true" or "false".
    EXPECT_EQ(value.toString(), c.value.toString());
  }
  // The grid paints State and Color and writes no text under them; the tristimulus columns are
  // titled without blank.
  EXPECT_EQ(table_.data(table_.index(0, kSpExpStateField)).toString(), QString());
  EXPECT_EQ(table_.data(table_.index(0, kSpExpColorField)).toString(), QString());
  EXPECT_EQ(table_.headerData(15, Qt::Horizontal).toString(), QStringLiteral("X"));
  EXPECT_EQ(table_.headerData(16, Qt::Horizontal).toString(), QStringLiteral("Y"));
}

TEST_F(RecordTable, TheGridShowsTitlesAndWordsInTheUsersLanguageWhileTheCellsKeepTheirWords) {
  table_.Add(entry({QStringLiteral("0001"), true, true}));
  table_.Add(entry({QStringLiteral("0002_/data/lamp.txt"), false, false}));
  // One label for each column before the first quantity. Filling them with their own numbers makes
  // a label that lands on the wrong column show up, as the Memo check further down does.
  std::array<QString, kSpExpFirstValueField> labels;
  for (int field = 0; field < kSpExpFirstValueField; ++field)
    labels[static_cast<std::size_t>(field)] = QString::number(field);
  labels[kSpExpSaveField] = QStringLiteral("Speichern");
  labels[kSpExpRemoveField] = QStringLiteral("Entfernen");
  labels[kSpExpSavedField] = QStringLiteral("Gespeichert");
  // The second argument maps a cell's stored word to the one shown. "Yes" is not in it, which the
  // check after MarkSaved relies on.
  table_.SetLanguageTexts(labels, {{QStringLiteral("No"), QStringLiteral("Nein")},
                                   {QStringLiteral("Data"), QStringLiteral("Messung")},
                                   {QStringLiteral("File"), QStringLiteral("Datei")}});
  const auto shown = [&](int row, int field) { return table_.data(table_.index(row, field)).toString(); };
  EXPECT_EQ(shown(0, kSpExpSavedField), QStringLiteral("Nein"));
  // Only the display is translated; the stored word stays "No", so code that compares cell values
  // doesn't depend on the language.
  EXPECT_EQ(text(QStringLiteral("0001"), "Saved"), QStringLiteral("No"));
  EXPECT_EQ(shown(0, kSpExpTypeField), QStringLiteral("Messung"));
  EXPECT_EQ(shown(1, kSpExpTypeField), QStringLiteral("Datei"));
  // The grid makes the column as wide as the widest word it can show.
  const QFontMetrics metrics{QFont()};
  // Type can show Messung or Datei, and the wider in the given font is returned. Name has no fixed
  // words and gives an empty string.
  EXPECT_EQ(table_.WidestWord(kSpExpTypeField, metrics), QStringLiteral("Messung"));
  EXPECT_EQ(table_.WidestWord(kSpExpNameField, metrics), QString());
  // A word the language has nothing for shows as it is.
  EXPECT_EQ(table_.MarkSaved(u"0001"), 1);
  EXPECT_EQ(shown(0, kSpExpSavedField), QStringLiteral("Yes"));
  // The buttons the grid draws carry their columns' titles; only a measured row has a Save button.
  EXPECT_EQ(shown(0, kSpExpSaveField), QStringLiteral("Speichern"));
  // The second row is a loaded file, so its Save cell has no text, while Remove has one on both
  // rows.
  EXPECT_EQ(shown(1, kSpExpSaveField), QString());
  EXPECT_EQ(shown(1, kSpExpRemoveField), QStringLiteral("Entfernen"));
  EXPECT_EQ(table_.headerData(kSpExpSavedField, Qt::Horizontal).toString(), QStringLiteral("Gespeichert"));
  EXPECT_EQ(table_.Label(kSpExpMemoField), QString::number(kSpExpMemoField));
  // The quantities keep their names.
  EXPECT_EQ(table_.headerData(kSpExpFirstValueField, Qt::Horizontal).toString(), QStringLiteral("I-Time"));
}

TEST_F(RecordTable, UpdateRefillsAndSetsSavedBackToNo) {
  TSPTankQItem& lamp = entry({QStringLiteral("0001")});
  table_.Add(lamp);
  EXPECT_EQ(table_.MarkSaved(u"0001"), 1);
  EXPECT_EQ(text(QStringLiteral("0001"), "Saved"), QStringLiteral("Yes"));
  // Changes the entry after it was added; Update then brings the new value into the row.
  lamp.result->cct = 2700;
  EXPECT_EQ(table_.Update(lamp), 1);
  // A refill drops the saved mark, so MarkSaved has to come after the last Update for the row to
  // read "Yes".
  EXPECT_EQ(text(QStringLiteral("0001"), "Saved"), QStringLiteral("No"));
  EXPECT_EQ(text(QStringLiteral("0001"), "CCT"), QStringLiteral("2700K"));
}

TEST_F(RecordTable, OperationsOnAMissingNameChangeNothing) {
  table_.Add(entry({QStringLiteral("0001")}));
  // The entry exists but was never added, and Update doesn't add it: the name list below still
  // holds only 0001.
  EXPECT_EQ(table_.Update(entry({QStringLiteral("0002")})), 0);
  EXPECT_EQ(table_.Remove(u"0002"), 0);
  EXPECT_EQ(table_.SetColor(u"0002", 0xFFFFFF), 0);
  EXPECT_EQ(table_.MarkSaved(u"0002"), 0);
  EXPECT_EQ(table_.SetState(u"0002", true), 0);
  EXPECT_EQ(table_.Names(), QStringList{QStringLiteral("0001")});
  EXPECT_EQ(text(QStringLiteral("0001"), "Saved"), QStringLiteral("No"));

  // The same calls on a name that is there return 1 and change the cell, which shows that the
  // zeros above come from the missing name.
  EXPECT_EQ(table_.SetColor(u"0001", 0x00FF00), 1);
  EXPECT_EQ(table_.Value(0, kSpExpColorField).toUInt(), 0x00FF00u);
  EXPECT_EQ(table_.SetState(u"0001", true), 1);
  EXPECT_TRUE(table_.Value(0, kSpExpStateField).toBool());
  EXPECT_EQ(table_.Remove(u"0001"), 1);
  EXPECT_EQ(table_.rowCount(), 0);
  // Removing the same name again finds nothing and returns 0.
  EXPECT_EQ(table_.Remove(u"0001"), 0);
}

// The wording belongs to the table, not to a row: the entry added last decides it. Model flag 1
// turns the titles to Lv, and the next entry with 0 turns them back to LUX although the first row
// is still there.
TEST_F(RecordTable, EachFillSetsTheIlluminanceWordingOfTheWholeTable) {
  struct Wording {
    std::uint8_t extendedModel;
    const char* lux;
    const char* scotopic;
    const char* photopic;
  };
  int n = 0;
  for (const Wording w :
       {Wording{1, "Lv", "Lv-Scotopic", "Lv-Photopic"}, Wording{0, "LUX", "LUX-Scotopic", "LUX-Photopic"}}) {
    // Each round needs a new name, as Add refuses one that is already in the table.
    EntryFields fields{QString::number(n++)};
    fields.extendedModel = w.extendedModel;
    table_.Add(entry(fields));
    EXPECT_EQ(table_.Title(12), QLatin1String(w.lux));
    EXPECT_EQ(table_.Title(34), QLatin1String(w.scotopic));
    EXPECT_EQ(table_.Title(33), QLatin1String(w.photopic));
  }
  // The field names themselves stay.
  EXPECT_EQ(kSpExpFields[12].name, "LUX");
  EXPECT_EQ(table_.RowOf(u"0"), 0);
}

TEST_F(RecordTable, SetAllStatesChangesEveryRowUnderASortOnState) {
  // Even rows start ticked and odd ones not, so the sort has two groups to arrange and three of
  // the six rows already have the state set first.
  for (int i = 0; i < 6; ++i) table_.Add(entry({QString::number(i), true, i % 2 == 0}));
  QSortFilterProxyModel sorted;
  sorted.setSourceModel(&table_);
  // State has no display text, so sorting by the default display role would compare empty strings.
  sorted.setSortRole(Qt::EditRole);
  for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    sorted.sort(kSpExpStateField, order);
    for (const bool state : {true, false}) {
      // The proxy sorts again as states change, so rows can move during the call. A pass over the
      // sorted rows could skip some; the six names and the check of each sorted row would show
      // that.
      const QStringList names = table_.SetAllStates(state);
      EXPECT_EQ(names.size(), 6);
      for (int row = 0; row < sorted.rowCount(); ++row)
        EXPECT_EQ(sorted.index(row, kSpExpStateField).data(Qt::EditRole).toBool(), state) << row;
    }
  }
  // The names come in the table's own order, although the proxy is still sorted descending. Rows
  // that already had the state are counted too, as the size of 6 in the first round shows.
  EXPECT_EQ(table_.SetAllStates(true), (QStringList{"0", "1", "2", "3", "4", "5"}));
}

TEST_F(RecordTable, OnlyTheMemoIsEditableAndItIsCutToItsSize) {
  table_.Add(entry({QStringLiteral("0001")}));
  EXPECT_TRUE(table_.flags(table_.index(0, kSpExpMemoField)) & Qt::ItemIsEditable);
  EXPECT_FALSE(table_.flags(table_.index(0, kSpExpNameField)) & Qt::ItemIsEditable);
  // The refusal is in setData itself and not only in the flags, so a direct call can't rename a
  // row, by which the other operations find it.
  EXPECT_FALSE(table_.setData(table_.index(0, kSpExpNameField), QStringLiteral("other")));
  EXPECT_EQ(text(QStringLiteral("0001"), "Name"), QStringLiteral("0001"));
  // An overlong memo is accepted and cut, not refused: 300 characters go in, setData returns true
  // and 256 remain.
  EXPECT_TRUE(table_.setData(table_.index(0, kSpExpMemoField), QString(300, QLatin1Char('m'))));
  EXPECT_EQ(text(QStringLiteral("0001"), "Memo").size(), 256);
}

}  // namespace
}  // namespace orva::testing
