/*
 * Ties the example bin set in the resources folder to the published tables it is made from. The
 * tables are read from CSV into records, written out with FormatBinFile and compared with the
 * shipped file byte for byte. The other tests load that file through TBinMgr and look up known
 * points in it, and check which set is chosen at startup before and after a last set is kept.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/bins/bin_file.h"
#include "data/bins/bin_file_io.h"
#include "data/bins/bin_mgr.h"
#include "data/bins/bin_numbers.h"
#include "instrument/colour/planck.h"

namespace orva {
namespace {

const std::string kSourceRoot = ORVA_FIXTURES_DIR "/../..";
const QString kProgramFolder = QDir::cleanPath(QStringLiteral(ORVA_FIXTURES_DIR "/../../resources"));

// The rows of a published table, header first, cells split at commas.
std::vector<std::vector<std::string>> readCsv(const std::string& name) {
  // A file that cannot be opened gives no rows; the record counts asserted in the first test then
  // fail.
  std::ifstream in(kSourceRoot + "/data/bins/published/" + name);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    // getline leaves the CR of a CR LF line end, which would otherwise stick to the last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> cells;
    std::stringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

float number(const std::string& text) {
  const auto value = ReadBinFileNumber(text);
  // A gtest ASSERT needs a function returning void, so a bad cell is recorded as a failure and
  // reading goes on with 0.
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(0.0f);
}

std::vector<TBinRecord> publishedQuadrangles() {
  std::vector<TBinRecord> bins;
  const auto rows = readCsv("ansi_c78377_2008_quadrangles.csv");
  for (std::size_t r = 1; r < rows.size(); ++r) {
    TBinRecord bin;
    SetRecordName(bin.name, rows[r][0]);
    BinQuad corners;
    // Cell 0 is the name and the corners follow as x, y pairs: corner 3 is read from cells 7 and
    // 8, so a row needs nine cells.
    for (std::size_t k = 0; k < 4; ++k) corners[k] = {number(rows[r][1 + 2 * k]), number(rows[r][2 + 2 * k])};
    SetBinCorners(bin, corners);
    bins.push_back(bin);
  }
  return bins;
}

std::vector<TEllipseRecord> publishedEllipses() {
  std::vector<TEllipseRecord> ellipses;
  const auto rows = readCsv("macadam_ellipses.csv");
  for (std::size_t r = 1; r < rows.size(); ++r) {
    TEllipseRecord ellipse;
    SetRecordName(ellipse.name, rows[r][0]);
    ellipse.cx = number(rows[r][1]);
    ellipse.cy = number(rows[r][2]);
    ellipse.a = number(rows[r][3]);
    ellipse.b = number(rows[r][4]);
    ellipse.angle = number(rows[r][5]);
    ellipses.push_back(ellipse);
  }
  return ellipses;
}

std::string exampleFileBytes() {
  // An unreadable file becomes an empty string, which the caller must rule out before comparing.
  return ReadBinFileBytes(ExampleBinSetPath(kProgramFolder)).value_or(std::string());
}

TEST(ExampleBinSet, IsWhatTheWriterMakesOfThePublishedTables) {
  const std::string shipped = exampleFileBytes();
  ASSERT_FALSE(shipped.empty());
  const auto bins = publishedQuadrangles();
  const auto ellipses = publishedEllipses();
  ASSERT_EQ(bins.size(), 8u);
  ASSERT_EQ(ellipses.size(), 6u);
  EXPECT_EQ(FormatBinFile("ANSI C78.377-2008", bins, ellipses), shipped);
}

TEST(ExampleBinSet, LoadsWithItsCountsAndHoldsEachNominalPlanckianPointInItsOwnBin) {
  TBinMgr manager;
  manager.LoadFromFile(ExampleBinSetPath(kProgramFolder));
  EXPECT_EQ(manager.title(), "ANSI C78.377-2008");
  ASSERT_EQ(manager.bins().size(), 8u);
  ASSERT_EQ(manager.ellipses().size(), 6u);
  for (const TBinRecord& bin : manager.bins()) {
    const std::string name(RecordName(bin.name));
    // The bin's name without its last character must be its temperature in kelvin: 3000K would
    // give 3000.
    const float kelvin = number(name.substr(0, name.size() - 1));
    float x = 0, y = 0, z = 0;
    PlanckianXy(kelvin, &x, &y, &z);
    // Equality with the bin's own name also demands that no other bin's name comes with it.
    EXPECT_EQ(manager.GetBinNames(x, y), name)
        << "Planckian point of " << kelvin << " K at " << x << ", " << y;
  }
  // Each ellipse's own centre is 0 steps from it.
  for (const TEllipseRecord& ellipse : manager.ellipses())
    EXPECT_EQ(manager.GetEllipseStep(ellipse.cx, ellipse.cy), "0.0") << RecordName(ellipse.name);
}

TEST(ExampleBinSet, IsTheSetToLoadUntilALastSetIsKept) {
  QTemporaryDir home;
  const QByteArray previous = qgetenv("XDG_DATA_HOME");
  // An empty data folder guarantees that no last set exists yet, and keeps the test from writing
  // into the user's own data.
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  EXPECT_EQ(StartupBinSetPath(kProgramFolder), ExampleBinSetPath(kProgramFolder));
  const QString last = LastBinSetPath();
  EXPECT_TRUE(last.startsWith(home.path()));
  EXPECT_TRUE(last.endsWith(QStringLiteral("/orva-one/LoadBIN.xls")));
  ASSERT_TRUE(WriteBinFileText(last, FormatBinFile("Kept", {}, {})));
  EXPECT_EQ(StartupBinSetPath(kProgramFolder), last);
  // A null value means the variable was not set at all, which differs from set but empty, so it is
  // removed again instead of being set to an empty text.
  if (previous.isNull())
    qunsetenv("XDG_DATA_HOME");
  else
    qputenv("XDG_DATA_HOME", previous);
}

}  // namespace
}  // namespace orva
