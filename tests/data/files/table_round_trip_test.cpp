// Tables of every meter model saved, loaded and saved again: the second file says what the first
// said, every row keeps its own spectrum, range, unit and wording, whatever model comes first.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/log_table_file.h"
#include "data/files/measure_table_file.h"
#include "instrument/device/model_table.h"
#include "instrument/sim/sim_model_profiles.h"
#include "tests/data/files/measure_file_support.h"
#include "tests/data/files/table_entries.h"
#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

using test::CrLfLines;
using test::WriteBytes;

// A meter model as its meters report themselves: the range of their descriptor, microseconds for
// engine classes 4 and 5, luminance where the open's model table says so.
struct Meter {
  const char* model;
  float peakAt;  // where the model's test light peaks
  int start = 0;
  int end = 0;
  bool microsecond = false;
  bool extended = false;
};

Meter Described(const char* model, float peakAt) {
  const SimModelProfile profile = *SimFindModelProfile(model);
  return Meter{model,
               peakAt,
               static_cast<int>(profile.identity.startWavelength),
               static_cast<int>(profile.identity.endWavelength),
               profile.identity.engineClass == 4 || profile.identity.engineClass == 5,
               DevModelOfType(profile.typeCode).extendedModel};
}

// A TZ970G light peaks beyond a TZ840A's range, a KW-7294 light beyond 780 nm, and a QEX470
// spectrum ends at 700 nm, where the far-red band begins.
const std::vector<Meter>& Meters() {
  static const std::vector<Meter> meters = {Described("ORVA ONE", 450.0f), Described("TZ840A", 520.0f),
                                            Described("TZ840C", 600.0f),   Described("TZ970G", 772.0f),
                                            Described("KW-7294", 815.0f),  Described("QEX470", 650.0f)};
  return meters;
}

template <class Entry>
std::unique_ptr<Entry> Measured(const Meter& meter) {
  std::unique_ptr<Entry> entry = test::TableEntry<Entry>(u"", meter.start, meter.end, meter.peakAt);
  entry->model = QString::fromLatin1(meter.model);
  entry->extendedModel = meter.extended ? 1 : 0;
  entry->result->microsecondExposure = meter.microsecond ? 1 : 0;
  entry->result->integrationTime = meter.microsecond ? 9245 : 245;
  return entry;
}

// The meters' rows with the one of `first` first.
template <class Entry>
std::vector<std::unique_ptr<Entry>> RowsWithFirst(std::size_t first) {
  std::vector<std::unique_ptr<Entry>> list;
  list.push_back(Measured<Entry>(Meters()[first]));
  for (std::size_t i = 0; i < Meters().size(); ++i)
    if (i != first) list.push_back(Measured<Entry>(Meters()[i]));
  if constexpr (requires { list.front()->flags; })
    for (auto& entry : list) entry->flags = 1;
  return list;
}

using Row = std::vector<std::string>;

Row SplitRow(const std::string& line) {
  Row cells;
  std::size_t begin = 0;
  for (std::size_t tab; (tab = line.find('\t', begin)) != std::string::npos; begin = tab + 1)
    cells.push_back(line.substr(begin, tab - begin));
  return cells;
}

std::vector<Row> Table(const std::string& text) {
  std::vector<Row> rows;
  for (const std::string& line : CrLfLines(text)) rows.push_back(SplitRow(line));
  return rows;
}

std::string Joined(const std::vector<Row>& rows) {
  std::string text;
  for (const Row& row : rows) {
    for (const std::string& cell : row) text += cell + "\t";
    text += "\r\n";
  }
  return text;
}

std::size_t FirstSpectrumColumn(const Row& titles) {
  for (std::size_t i = 0; i < titles.size(); ++i)
    if (titles[i].ends_with("nm(mW/m^2)")) return i;
  return titles.size();
}

// The colour rendering indices, evaluated in single precision from sums over every point, move
// by up to a hundred-thousandth when the spectrum comes back rounded to six decimals.
bool IsRenderingIndex(const std::string& title) {
  return title == "CRI" || title == "TLCI" || title == "Rf" || (title.size() <= 3 && title.starts_with('R'));
}

// A number printed with six decimals, again after a new evaluation of the spectrum read back:
// only its last digit may move (or, for a value beyond a float's seven digits, its last held one).
void ExpectSameQuantity(const std::string& before, const std::string& after, const std::string& title) {
  const double a = std::stod(before);
  const double b = std::stod(after);
  const double relative = IsRenderingIndex(title) ? 2.0e-5 : 2.4e-7;
  EXPECT_LE(std::fabs(a - b), 1.0e-6 + relative * std::fabs(a)) << title << ": " << before << " became " << after;
}

// The second file against the first: the same titles, texts and spectrum cells, quantities to
// their last digit.
void ExpectSameTable(const std::string& first, const std::string& second) {
  const std::vector<Row> a = Table(first);
  const std::vector<Row> b = Table(second);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_EQ(a[0], b[0]) << "the title row";
  const std::size_t spectrum = FirstSpectrumColumn(a[0]);
  for (std::size_t r = 1; r < a.size(); ++r) {
    SCOPED_TRACE(a[r][0]);
    ASSERT_EQ(a[r].size(), a[0].size()) << "a row in the title row's columns";
    ASSERT_EQ(a[r].size(), b[r].size());
    for (std::size_t c = 0; c < a[r].size(); ++c) {
      const bool text = c < 4 || c >= spectrum || a[r][c].empty();
      if (text)
        EXPECT_EQ(a[r][c], b[r][c]) << a[0][c];
      else
        ExpectSameQuantity(a[r][c], b[r][c], a[0][c]);
    }
  }
}

// Every loaded row is its meter's: its model, unit and wording, its own range with a point at
// every nanometre, and its light's peak.
template <class Entry>
void ExpectEveryRowItsMeters(const std::vector<std::unique_ptr<Entry>>& saved,
                             const std::vector<std::unique_ptr<Entry>>& loaded) {
  ASSERT_EQ(loaded.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const Entry& a = *saved[i];
    const Entry& b = *loaded[i];
    SCOPED_TRACE(a.model.text().toStdString());
    EXPECT_EQ(b.model.text(), a.model.text());
    EXPECT_EQ(b.extendedModel, a.extendedModel);
    EXPECT_EQ(b.result->microsecondExposure, a.result->microsecondExposure);
    EXPECT_EQ(b.result->integrationTime, a.result->integrationTime);
    EXPECT_EQ(b.result->mainSpectrum->start, a.result->mainSpectrum->start);
    EXPECT_EQ(b.result->mainSpectrum->end, a.result->mainSpectrum->end);
    EXPECT_EQ(b.result->mainSpectrum->count, a.result->mainSpectrum->count);
    EXPECT_NEAR(b.result->peakValue, a.result->peakValue, 1e-5f * a.result->peakValue);
    EXPECT_EQ(b.result->peakWavelength, a.result->peakWavelength);
    EXPECT_NEAR(b.result->pfdFr, a.result->pfdFr, 1e-6f + 1e-6f * a.result->pfdFr);
  }
}

class TableRoundTrip : public testing::TestWithParam<std::size_t> {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir_;
};

TEST_P(TableRoundTrip, AMeasurementTableSavedLoadedAndSavedAgainSaysTheSame) {
  using List = std::vector<std::unique_ptr<TSPTankQItem>>;
  const List list = RowsWithFirst<TSPTankQItem>(GetParam());
  ASSERT_TRUE(SaveMeasureTable(Path("first.xls"), list, {}));
  List loaded;
  ASSERT_TRUE(LoadTableFile(Path("first.xls"), loaded));
  ExpectEveryRowItsMeters(list, loaded);
  for (auto& entry : loaded) entry->flags = 1;
  ASSERT_TRUE(SaveMeasureTable(Path("second.xls"), loaded, {}));
  ExpectSameTable(*ReadFileBytes(Path("first.xls")), *ReadFileBytes(Path("second.xls")));
  // From there on nothing moves at all.
  List again;
  ASSERT_TRUE(LoadTableFile(Path("second.xls"), again));
  for (auto& entry : again) entry->flags = 1;
  ASSERT_TRUE(SaveMeasureTable(Path("third.xls"), again, {}));
  EXPECT_EQ(ReadFileBytes(Path("third.xls")), ReadFileBytes(Path("second.xls")));
}

TEST_P(TableRoundTrip, ALogTableSavedLoadedAndSavedAgainSaysTheSame) {
  using List = std::vector<std::unique_ptr<TLogTankQItem>>;
  const List list = RowsWithFirst<TLogTankQItem>(GetParam());
  ASSERT_TRUE(CreateLogFile(Path("first.xls"), list, 1, {}));
  List loaded;
  ASSERT_EQ(LoadLogTableFile(Path("first.xls"), loaded), kLogTableRead);
  ExpectEveryRowItsMeters(list, loaded);
  ASSERT_TRUE(CreateLogFile(Path("second.xls"), loaded, 1, {}));
  ExpectSameTable(*ReadFileBytes(Path("first.xls")), *ReadFileBytes(Path("second.xls")));
  List again;
  ASSERT_EQ(LoadLogTableFile(Path("second.xls"), again), kLogTableRead);
  ASSERT_TRUE(CreateLogFile(Path("third.xls"), again, 1, {}));
  EXPECT_EQ(ReadFileBytes(Path("third.xls")), ReadFileBytes(Path("second.xls")));
}

INSTANTIATE_TEST_SUITE_P(EveryModelFirst, TableRoundTrip, testing::Range<std::size_t>(0, 6),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           std::string name = Meters()[info.param].model;
                           std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
                           return name;
                         });

class MixedTables : public testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir_;
};

TEST_F(MixedTables, TheTitleRowCoversEveryRowsRangeAndARowHasNoCellOutsideItsOwn) {
  std::vector<std::unique_ptr<TSPTankQItem>> list = RowsWithFirst<TSPTankQItem>(0);
  ASSERT_TRUE(SaveMeasureTable(Path("t.xls"), list, {}));
  const std::vector<Row> rows = Table(*ReadFileBytes(Path("t.xls")));
  const std::size_t spectrum = FirstSpectrumColumn(rows[0]);
  ASSERT_EQ(rows[0].size(), spectrum + 481);
  EXPECT_EQ(rows[0][spectrum], "350nm(mW/m^2)");
  EXPECT_EQ(rows[0].back(), "830nm(mW/m^2)");
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const Meter& meter = Meters()[r - 1];
    SCOPED_TRACE(meter.model);
    ASSERT_EQ(rows[r].size(), rows[0].size());
    for (int w = 350; w <= 830; ++w) {
      const std::string& cell = rows[r][spectrum + static_cast<std::size_t>(w - 350)];
      EXPECT_EQ(cell.empty(), w < meter.start || w > meter.end) << w;
    }
  }
}

// A list as the view holds one: measured rows and rows loaded from files, among them a spectrum
// file's, whose range no model gives, and a time text a loaded file has.
TEST_F(MixedTables, AMixedListWithLoadedRowsSavedLoadedAndSavedAgainSaysTheSame) {
  std::vector<std::unique_ptr<TSPTankQItem>> list;
  list.push_back(Measured<TSPTankQItem>(Meters()[5]));                         // QEX470, 400 to 700 nm
  list.push_back(test::TableEntry<TSPTankQItem>(u"SPD", 300, 900, 720.0f));  // a spectrum file's range
  list.back()->timeText = u"null";
  list.push_back(Measured<TSPTankQItem>(Meters()[0]));
  list.push_back(Measured<TSPTankQItem>(Meters()[5]));
  for (auto& entry : list) entry->flags = 1;
  ASSERT_TRUE(SaveMeasureTable(Path("first.xls"), list, {}));
  std::vector<std::unique_ptr<TSPTankQItem>> loaded;
  ASSERT_TRUE(LoadTableFile(Path("first.xls"), loaded));
  ASSERT_EQ(loaded.size(), 4u);
  EXPECT_EQ(loaded[1]->result->mainSpectrum->start, 300.0f);
  EXPECT_EQ(loaded[1]->result->mainSpectrum->end, 900.0f);
  EXPECT_EQ(loaded[1]->result->mainSpectrum->count, 601);
  EXPECT_EQ(loaded[0]->result->mainSpectrum->end, 700.0f);
  for (auto& entry : loaded) entry->flags = 1;
  ASSERT_TRUE(SaveMeasureTable(Path("second.xls"), loaded, {}));
  ExpectSameTable(*ReadFileBytes(Path("first.xls")), *ReadFileBytes(Path("second.xls")));
}

// Tables written before the rows kept their own ranges: every row in the first row's columns,
// zeros where its spectrum had no point, cut where it went beyond them.
TEST_F(MixedTables, AnOlderTableIsReadOverEachRowsModelRangeWithItsCellsAsWritten) {
  std::vector<std::unique_ptr<TSPTankQItem>> list;
  list.push_back(Measured<TSPTankQItem>(Meters()[1]));  // TZ840A: columns 360 to 760 nm
  list.push_back(Measured<TSPTankQItem>(Meters()[3]));  // TZ970G, peaking at 772 nm
  list.push_back(Measured<TSPTankQItem>(Meters()[5]));  // QEX470
  for (auto& entry : list) entry->flags = 1;
  ASSERT_TRUE(SaveMeasureTable(Path("new.xls"), list, {}));
  std::vector<Row> rows = Table(*ReadFileBytes(Path("new.xls")));
  const std::size_t spectrum = FirstSpectrumColumn(rows[0]);
  ASSERT_LT(spectrum, rows[0].size());
  ASSERT_EQ(rows[0][spectrum], "360nm(mW/m^2)");
  for (Row& row : rows) {
    row.resize(spectrum + 401);  // to 760 nm
    for (std::size_t c = spectrum; c < row.size(); ++c)
      if (row[c].empty()) row[c] = "0.000000";
  }
  ASSERT_TRUE(WriteBytes(Path("old.xls"), Joined(rows)));

  std::vector<std::unique_ptr<TSPTankQItem>> loaded;
  ASSERT_TRUE(LoadTableFile(Path("old.xls"), loaded));
  ASSERT_EQ(loaded.size(), 3u);
  const ColourResult& tz970 = *loaded[1]->result;
  EXPECT_EQ(tz970.mainSpectrum->start, 380.0f);
  EXPECT_EQ(tz970.mainSpectrum->end, 760.0f);
  // Its cells as written, not scaled by a peak that lay beyond them.
  const float at760 = list[1]->result->mainSpectrum->values[380] * list[1]->result->peakValue;
  EXPECT_NEAR(tz970.mainSpectrum->values[380] * tz970.peakValue, at760, 1e-5f);
  const ColourResult& qex = *loaded[2]->result;
  EXPECT_EQ(qex.mainSpectrum->start, 400.0f);
  EXPECT_EQ(qex.mainSpectrum->end, 700.0f);
  EXPECT_EQ(qex.pfdFr, list[2]->result->pfdFr);
}

TEST_F(MixedTables, ANormalisedRowIsScaledByItsPeakValue) {
  std::string text = "Model Name\tSerial Number\tLambdaPValue(mW/m^2)\t";
  for (int w = 380; w <= 780; ++w) text += std::to_string(w) + "nm(mW/m^2)\t";
  text += "\r\nX1\tA\t250\t";
  for (int w = 380; w <= 780; ++w) text += (w == 500 ? std::string("1") : std::string("0.5")) + "\t";
  text += "\r\n";
  ASSERT_TRUE(WriteBytes(Path("n.xls"), text));
  std::vector<std::unique_ptr<TSPTankQItem>> loaded;
  ASSERT_TRUE(LoadTableFile(Path("n.xls"), loaded));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_FLOAT_EQ(loaded[0]->result->peakValue, 250.0f);
  EXPECT_FLOAT_EQ(test::PhysicalPoint(*loaded[0]->result, 0), 125.0f);
}

}  // namespace
}  // namespace orva
