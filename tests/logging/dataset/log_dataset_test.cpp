// The log table: its layout, the values of an appended row, spectrum padding and the name rule.
#include "logging/log_dataset.h"

#include <gtest/gtest.h>

#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

// Looks the field up by name, so the value tests do not depend on column positions. An unknown
// name is reported and the read still goes on with -1.
double Field(const TLogCDS& table, int row, const char* name) {
  const int field = LogFieldIndex(QString::fromLatin1(name));
  EXPECT_GE(field, 0) << name;
  return table.Number(row, field);
}

QString TextField(const TLogCDS& table, int row, const char* name) {
  return table.Text(row, LogFieldIndex(QString::fromLatin1(name)));
}

// Builds a queue entry with a different value in nearly every quantity, so a value that lands in
// the wrong column is noticed. The spectrum runs from start to end in steps of 1 nm.
std::unique_ptr<TLogTankQItem> Entry(const QString& name, float start = 380, float end = 780) {
  auto entry = NewQueueEntry<TLogTankQItem>();
  entry->name = name;
  entry->model = u"M-100";
  entry->serial = u"12345678";
  entry->timeText = u"2024/05/17_13:45:09";
  entry->measured = 1;
  ColourResult& r = *entry->result;
  r.integrationTime = 250;
  r.yxy[1] = 0.3127F;
  r.yxy[2] = 0.329F;
  r.cct = 6504;
  r.illuminance = 812.5F;
  r.dominantWavelength = 589.7F;
  r.purity = 0.85F;
  r.gai = NotMeasured;
  r.ri[14] = 77;
  r.tm30.rf = 91;
  r.tm30.rg = 102;
  r.peakValue = 12.5F;
  r.xyz[2] = 900;
  r.gallilux = 3;
  SpectrumRecord& s = *r.mainSpectrum;
  s.start = start;
  s.end = end;
  // The cast drops the fraction: 380 to 780 gives 401 points, 400.6 to 700 gives 299 + 1 = 300.
  s.count = static_cast<int>(end - start) + 1;
  // A ramp from 1/count up to 1. No point is 0, so a 0 in the table can only be padding.
  for (int i = 0; i < s.count; ++i) s.values[i] = static_cast<float>(i + 1) / static_cast<float>(s.count);
  return entry;
}

TEST(LogFields, LayoutInOrder) {
  const auto& fields = LogFields();
  // 66 fixed columns, 0 to 65, and one for each nanometre from 350 to 780, which is 431 more.
  ASSERT_EQ(fields.size(), 497u);
  const struct {
    int position;
    const char* name;
    LogFieldType type;
    int size;
    bool required;
  } cases[] = {
      {0, "Id", LogFieldType::Integer, 0, true},       {1, "Type", LogFieldType::Text, 4, true},
      {2, "Name", LogFieldType::Text, 256, true},      {3, "Model", LogFieldType::Text, 16, true},
      {4, "SN", LogFieldType::Text, 8, true},          {5, "Time", LogFieldType::Text, 19, true},
      {6, "Memo", LogFieldType::Text, 256, false},     {7, "I-Time", LogFieldType::Integer, 0, true},
      {16, "CCT", LogFieldType::Float, 0, true},       {30, "IRR", LogFieldType::Float, 0, true},
      {31, "R1", LogFieldType::Float, 0, true},        {45, "R15", LogFieldType::Float, 0, true},
      {46, "LambdaP", LogFieldType::Float, 0, true},   {54, "PFD", LogFieldType::Float, 0, true},
      {55, "Short", LogFieldType::Integer, 0, true},   {56, "Long", LogFieldType::Integer, 0, true},
      {57, "XX", LogFieldType::Float, 0, true},        {65, "Gallilux", LogFieldType::Float, 0, true},
      {66, "350nm", LogFieldType::Float, 0, false},    {496, "780nm", LogFieldType::Float, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LogField& field = fields[static_cast<std::size_t>(c.position)];
    EXPECT_EQ(field.name, QString::fromLatin1(c.name));
    EXPECT_EQ(field.type, c.type);
    EXPECT_EQ(field.size, c.size);
    EXPECT_EQ(field.required, c.required);
    // The lookup by name must lead back to the same position, which also shows that no earlier
    // column has this name.
    EXPECT_EQ(LogFieldIndex(field.name), c.position);
  }
  EXPECT_EQ(LogFieldIndex(u"lux"), -1);  // names are exact
}

TEST(LogDataset, AppendedRowHoldsTheEntry) {
  TLogCDS table;
  auto live = Entry(QStringLiteral("0007"));
  ASSERT_TRUE(table.AppendRecord(*live, 7));
  auto loaded = Entry(QStringLiteral("0008"));
  // The measured flag alone decides the Type text: 1 gives Data, 0 gives File.
  loaded->measured = 0;
  ASSERT_TRUE(table.AppendRecord(*loaded, 8));
  ASSERT_EQ(table.RowCount(), 2);

  EXPECT_EQ(Field(table, 0, "Id"), 7);
  EXPECT_EQ(TextField(table, 0, "Type"), QStringLiteral("Data"));
  EXPECT_EQ(TextField(table, 1, "Type"), QStringLiteral("File"));
  EXPECT_EQ(TextField(table, 0, "Time"), QStringLiteral("2024/05/17_13:45:09"));
  EXPECT_EQ(TextField(table, 0, "SN"), QStringLiteral("12345678"));
  EXPECT_EQ(TextField(table, 0, "Memo"), QString());
  // Fractions carry the F suffix because the entry holds floats: the double 0.3127 would not equal
  // the widened float. LambdaD is cut, not rounded, from 589.7 to 589, and a quantity not measured
  // comes out as -999. Short and Long are the ends of the spectrum.
  const struct {
    const char* field;
    double value;
  } numbers[] = {
      {"I-Time", 250}, {"x", 0.3127F}, {"y", 0.329F},   {"CCT", 6504},  {"LUX", 812.5},
      {"LambdaD", 589}, {"Purity", 0.85F}, {"GAI", -999}, {"R15", 77},    {"Rf", 91},
      {"Rg", 102},      {"LambdaPV", 12.5}, {"Short", 380}, {"Long", 780}, {"Z", 900},
      {"Gallilux", 3},
  };
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(Field(table, 0, c.field), c.value);
  }
}

TEST(LogDataset, SpectrumFieldsArePaddedWithZero) {
  // Each point goes to the column of its whole nanometre. From 400.6 the first point lands in
  // 400nm and the 300th, at 699.6, in 699nm, so 700nm stays 0. From 300 the column 350nm takes
  // point 51 of 531, and the points outside 350 to 780 are dropped.
  const struct {
    const char* name;
    float start;
    float end;
    // Null where the spectrum reaches the edge of the table, so there is no padding on that side
    // to look at.
    const char* zeroBelow;
    const char* firstFilled;
    double firstValue;
    const char* lastFilled;
    const char* zeroAbove;
  } cases[] = {
      {"380 to 780", 380, 780, "379nm", "380nm", 1.0 / 401, "780nm", nullptr},
      {"400.6 to 700: the last point is 699.6 nm", 400.6F, 700, "399nm", "400nm", 1.0 / 300, "699nm", "700nm"},
      {"300 to 830, cut to the table", 300, 830, nullptr, "350nm", 51.0 / 531, "780nm", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TLogCDS table;
    auto entry = Entry(QStringLiteral("a"), c.start, c.end);
    ASSERT_TRUE(table.AppendRecord(*entry, 1));
    if (c.zeroBelow) {
      EXPECT_EQ(Field(table, 0, c.zeroBelow), 0);
    }
    // The first column is 0 exactly when the spectrum starts above 350 nm.
    EXPECT_EQ(Field(table, 0, "350nm") == 0, c.start > 350);
    // Compared as floats, since the ramp was computed in float and 1/401 has no exact value.
    EXPECT_FLOAT_EQ(static_cast<float>(Field(table, 0, c.firstFilled)), static_cast<float>(c.firstValue));
    EXPECT_GT(Field(table, 0, c.lastFilled), 0);
    if (c.zeroAbove) {
      EXPECT_EQ(Field(table, 0, c.zeroAbove), 0);
    }
  }
}

TEST(LogDataset, NamesAreUniqueIgnoringCase) {
  TLogCDS table;
  auto first = Entry(QStringLiteral("Lamp A"));
  auto same = Entry(QStringLiteral("Lamp A"));
  auto otherCase = Entry(QStringLiteral("lamp a"));
  auto other = Entry(QStringLiteral("Lamp B"));
  EXPECT_TRUE(table.AppendRecord(*first, 1));
  EXPECT_FALSE(table.AppendRecord(*same, 2));
  EXPECT_FALSE(table.AppendRecord(*otherCase, 3));
  EXPECT_TRUE(table.AppendRecord(*other, 4));
  EXPECT_EQ(table.RowCount(), 2);
  // The refused entries left no row behind, so the row after Id 1 is Id 4.
  EXPECT_EQ(Field(table, 1, "Id"), 4);
}

TEST(LogDataset, LongAndWideNamesAndTimesComeBackWholeAndStayUnique) {
  TLogCDS table;
  // A name longer than the 19 of the Time column, names with letters outside ASCII, and one of 23
  // equal letters for the comparison at the end.
  const QString names[] = {QStringLiteral("0001_/home/user/logs/a-long-file-name.xls"), QStringLiteral("\u0394-lamp"),
                           QStringLiteral("\u00C9t\u00E9"), QString(23, u'x')};
  int id = 0;
  for (const QString& name : names) {
    auto entry = Entry(name);
    // Twenty characters are one more than the declared size of Time, so a table that cut at that
    // size would fail below.
    entry->timeText = name.left(20);
    ASSERT_TRUE(table.AppendRecord(*entry, ++id)) << name.toStdString();
  }
  for (int row = 0; row < table.RowCount(); ++row) {
    EXPECT_EQ(table.Text(row, LogFieldIndex(u"Name")), names[row]);
    EXPECT_EQ(table.Text(row, LogFieldIndex(u"Time")), names[row].left(20));
  }
  EXPECT_FALSE(table.AppendRecord(*Entry(QStringLiteral("\u03B4-LAMP")), 9));  // the same in another case
  EXPECT_FALSE(table.AppendRecord(*Entry(QStringLiteral("\u00E9T\u00C9")), 9));
  // One letter longer than the stored name of 23, so it counts as a new name: names are compared
  // over their whole length.
  EXPECT_TRUE(table.AppendRecord(*Entry(QString(24, u'x')), 9));
}

TEST(LogDataset, ClearEmptiesAndFreesTheNames) {
  TLogCDS table;
  // Clearing a table that never had a row must work too.
  table.Clear();
  EXPECT_EQ(table.RowCount(), 0);
  auto entry = Entry(QStringLiteral("0007"));
  ASSERT_TRUE(table.AppendRecord(*entry, 1));
  table.Clear();
  EXPECT_EQ(table.RowCount(), 0);
  // Reading a row that does not exist gives 0.
  EXPECT_EQ(table.Number(0, 0), 0);
  // The same entry is taken again, so clearing forgot the names along with the rows.
  EXPECT_TRUE(table.AppendRecord(*entry, 1));
}

}  // namespace
}  // namespace orva
