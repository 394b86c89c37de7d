/*
 * Checks the object that holds a bin set in memory, names the bins a point falls into and measures
 * the point's distance from the nearest ellipse. Records get in by index through the setters, or
 * by loading a file or its bytes. Each query for bin names also leaves the last matching bin
 * behind, and loading another file clears it. Most loading tests first write a file into a
 * temporary folder with the program's own formatter, so they depend on the writer and the reader
 * as well.
 */
#include "data/bins/bin_mgr.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>

#include "data/bins/bin_file.h"
#include "data/bins/bin_file_io.h"
#include "tests/data/bins/bin_test_records.h"

namespace orva {
namespace {

// The first two squares share the area from 0.35 to 0.40 on both axes: 0.37 lies in both, 0.32 in
// the lower one alone. The third lists the lower square's corners in reverse order.
constexpr BinQuad kLower = {{{0.30f, 0.30f}, {0.40f, 0.30f}, {0.40f, 0.40f}, {0.30f, 0.40f}}};
constexpr BinQuad kUpperOverlapping = {{{0.35f, 0.35f}, {0.45f, 0.35f}, {0.45f, 0.45f}, {0.35f, 0.45f}}};
constexpr BinQuad kLowerClockwise = {{{0.30f, 0.40f}, {0.40f, 0.40f}, {0.40f, 0.30f}, {0.30f, 0.30f}}};

TEST(BinClassifier, NamesEveryBinThatHoldsThePointInListOrder) {
  TBinMgr manager;
  manager.SetBin(makeBin("A1", kLower), 0);
  manager.SetBin(makeBin("A2", kUpperOverlapping), 1);
  EXPECT_EQ(manager.GetBinNames(0.37f, 0.37f), "A1,A2");
  // The hit is null when no bin matched, so it is checked before use. With several matches it is
  // the last one in list order.
  ASSERT_NE(manager.lastHit(), nullptr);
  EXPECT_EQ(RecordName(manager.lastHit()->name), "A2");
  EXPECT_EQ(manager.GetBinNames(0.32f, 0.32f), "A1");
  EXPECT_EQ(RecordName(manager.lastHit()->name), "A1");
  EXPECT_EQ(manager.GetBinNames(0.5f, 0.1f), "");
  EXPECT_EQ(manager.lastHit(), nullptr);
}

TEST(BinClassifier, ClassifiesClockwiseCornersLikeCounterClockwiseOnes) {
  TBinMgr counter, clockwise;
  counter.SetBin(makeBin("B", kLower), 0);
  clockwise.SetBin(makeBin("B", kLowerClockwise), 0);
  // One point inside, one on the left edge and one outside.
  for (const BinPoint point : {BinPoint{0.35f, 0.35f}, BinPoint{0.30f, 0.35f}, BinPoint{0.41f, 0.35f}})
    EXPECT_EQ(clockwise.GetBinNames(point.x, point.y), counter.GetBinNames(point.x, point.y));
  // Without this check, two managers that both found nothing would pass.
  EXPECT_EQ(clockwise.GetBinNames(0.35f, 0.35f), "B");
}

// Setting a record also sets the length of the list: records behind the index are dropped, and a
// gap before it is filled with unnamed records. A caller therefore has to set records in ascending
// order or lose the later ones.
TEST(BinClassifier, SetBinAndSetEllipseMakeTheIndexTheLastRecord) {
  TBinMgr manager;
  TBinRecord marked = makeBin("M", kLower);
  marked.deleteMark = 1;
  manager.SetBin(makeBin("A", kLower), 0);
  manager.SetBin(marked, 1);
  // Index 3 on a list of two records gives four, with index 2 left unnamed.
  manager.SetBin(makeBin("C", kLower), 3);
  ASSERT_EQ(manager.bins().size(), 4u);
  // The stored record is unmarked although the one passed in carried a mark.
  EXPECT_EQ(manager.bins()[1].deleteMark, 0);
  EXPECT_EQ(RecordName(manager.bins()[2].name), "");
  manager.SetBin(makeBin("Z", kLower), 0);
  ASSERT_EQ(manager.bins().size(), 1u);
  EXPECT_EQ(RecordName(manager.bins()[0].name), "Z");
  // A negative index changes nothing.
  manager.SetBin(makeBin("N", kLower), -1);
  EXPECT_EQ(manager.bins().size(), 1u);

  manager.SetEllipse(makeEllipse("3000", 0.44f, 0.40f, 0.003f, 0.001f, 53.0f), 0);
  manager.SetEllipse(makeEllipse("4000", 0.38f, 0.38f, 0.003f, 0.001f, 53.0f), 1);
  EXPECT_EQ(manager.ellipses().size(), 2u);
  manager.ClearBins();
  manager.ClearEllipses();
  EXPECT_TRUE(manager.bins().empty());
  EXPECT_TRUE(manager.ellipses().empty());
  // Without ellipses the answer is "0", in contrast to "0.0" for a point at a centre.
  EXPECT_EQ(manager.GetEllipseStep(0.4f, 0.4f), "0");
}

struct StepCase {
  const char* what;
  TEllipseRecord ellipse;
  BinPoint point;
  const char* step;
};

// The step is the offset along the ellipse's axes, counted in semi-axes. At 90 degrees the
// semi-axis of 0.02 points up, so 0.02 to the right is measured against 0.01 and gives 2.0, while
// 0.01 up is measured against 0.02 and gives 0.5. A semi-axis that is zero, negative or too small
// to square gives "0": the square of 1e-30 is 1e-60, which is 0 as a float.
TEST(EllipseStep, MeasuresInTheNearestEllipsesMetric) {
  const StepCase cases[] = {
      {"angle 0, along a", makeEllipse("E", 0.30f, 0.30f, 0.02f, 0.01f, 0.0f), {0.32f, 0.30f}, "1.0"},
      {"angle 0, along b", makeEllipse("E", 0.30f, 0.30f, 0.02f, 0.01f, 0.0f), {0.30f, 0.31f}, "1.0"},
      {"angle 90, right", makeEllipse("E", 0.30f, 0.30f, 0.02f, 0.01f, 90.0f), {0.32f, 0.30f}, "2.0"},
      {"angle 90, above", makeEllipse("E", 0.30f, 0.30f, 0.02f, 0.01f, 90.0f), {0.30f, 0.31f}, "0.5"},
      {"at the centre", makeEllipse("E", 0.30f, 0.30f, 0.02f, 0.01f, 0.0f), {0.30f, 0.30f}, "0.0"},
      {"b of 0", makeEllipse("E", 0.30f, 0.30f, 0.02f, 0.0f, 0.0f), {0.32f, 0.30f}, "0"},
      {"a of 0", makeEllipse("E", 0.30f, 0.30f, 0.0f, 0.01f, 0.0f), {0.32f, 0.30f}, "0"},
      {"negative semi-axis", makeEllipse("E", 0.30f, 0.30f, -0.02f, 0.01f, 0.0f), {0.32f, 0.30f}, "0"},
      {"far from every centre", makeEllipse("E", 3.0f, 0.0f, 1.0f, 1.0f, 0.0f), {0.0f, 0.0f}, "3.0"},
      {"a semi-axis too small to square",
       makeEllipse("E", 0.30f, 0.30f, 1e-30f, 0.01f, 0.0f),
       {0.32f, 0.30f},
       "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TBinMgr manager;
    manager.SetEllipse(c.ellipse, 0);
    EXPECT_EQ(manager.GetEllipseStep(c.point.x, c.point.y), c.step);
  }
  EXPECT_EQ(TBinMgr().GetEllipseStep(0.3f, 0.3f), "0");
}

TEST(EllipseStep, TakesTheNearestCentreAndTheFirstOfEqualDistances) {
  TBinMgr manager;
  // Comes first in the list but is 0.4 away, so taking the first record instead of the nearest
  // would give 40.0.
  manager.SetEllipse(makeEllipse("far", 0.9f, 0.5f, 0.01f, 0.01f, 0.0f), 0);
  // The coordinates of this centre and the next are exact in binary, so the two distances really
  // are equal.
  manager.SetEllipse(makeEllipse("first", 0.5f, 0.75f, 0.25f, 0.25f, 0.0f), 1);
  manager.SetEllipse(makeEllipse("second", 0.5f, 0.25f, 0.125f, 0.125f, 0.0f), 2);
  // Exactly 0.25 from both near centres: the first one's metric gives 1.0, the second's 2.0.
  EXPECT_EQ(manager.GetEllipseStep(0.5f, 0.5f), "1.0");
}

// Built during static initialisation, before main runs, and left unchanged by the tests that use
// it.
const std::string kTwoBinsThreeEllipses = FormatBinFile(
    "Two and three", std::vector<TBinRecord>{makeBin("A1", kLower), makeBin("A2", kUpperOverlapping)},
    std::vector<TEllipseRecord>{makeEllipse("2700", 0.463f, 0.42f, 0.00258f, 0.00134f, 57.28f),
                                makeEllipse("3000", 0.44f, 0.403f, 0.00278f, 0.00137f, 53.21f),
                                makeEllipse("6500", 0.313f, 0.337f, 0.00221f, 0.00095f, 58.57f)});

// gtest makes a new fixture for each test, so each has a folder of its own, which QTemporaryDir
// removes at the end.
class BinClassifierFile : public ::testing::Test {
 protected:
  QString write(const char* name, const std::string& text) {
    const QString path = dir_.filePath(QString::fromLatin1(name));
    // An EXPECT, because ASSERT needs a function that returns void. The path is returned even if
    // the write failed.
    EXPECT_TRUE(WriteBinFileText(path, text));
    return path;
  }
  QTemporaryDir dir_;
};

TEST_F(BinClassifierFile, LoadsTitleBinsAndEllipses) {
  TBinMgr manager;
  const QString path = write("set.xls", kTwoBinsThreeEllipses);
  manager.LoadFromFile(path);
  EXPECT_EQ(manager.path(), path);
  EXPECT_EQ(manager.title(), "Two and three");
  ASSERT_EQ(manager.bins().size(), 2u);
  EXPECT_EQ(RecordName(manager.bins()[0].name), "A1");
  EXPECT_EQ(RecordName(manager.bins()[1].name), "A2");
  EXPECT_EQ(manager.ellipses().size(), 3u);
  EXPECT_EQ(manager.GetBinNames(0.37f, 0.37f), "A1,A2");
}

TEST_F(BinClassifierFile, ASecondFileReplacesTheFirstAndAnUnreadableOneChangesOnlyThePath) {
  TBinMgr manager;
  manager.LoadFromFile(write("first.xls", kTwoBinsThreeEllipses));
  // Leaves a hit behind, so that the null check after the second load shows that loading clears
  // it.
  manager.GetBinNames(0.37f, 0.37f);
  const std::string second = FormatBinFile("Second", std::vector<TBinRecord>{makeBin("S", kLower)}, {});
  manager.LoadFromFile(write("second.xls", second));
  EXPECT_EQ(manager.title(), "Second");
  ASSERT_EQ(manager.bins().size(), 1u);
  EXPECT_EQ(RecordName(manager.bins()[0].name), "S");
  EXPECT_TRUE(manager.ellipses().empty());
  EXPECT_EQ(manager.lastHit(), nullptr);

  const QString missing = dir_.filePath(QStringLiteral("missing.xls"));
  // The path is taken over even though nothing can be read, while title and bins stay those of the
  // second file.
  manager.LoadFromFile(missing);
  EXPECT_EQ(manager.path(), missing);
  EXPECT_EQ(manager.title(), "Second");
  EXPECT_EQ(manager.bins().size(), 1u);
}

TEST_F(BinClassifierFile, LoadsAroundEmptyTitlesTrailingLinesAndLineFeeds) {
  struct LoadCase {
    const char* what;
    std::string text;
    std::string title;
    std::size_t bins, ellipses;
  };
  std::string lineFeeds = kTwoBinsThreeEllipses;
  // Dropping each CR turns the CR LF line ends into plain LF.
  std::erase(lineFeeds, '\r');
  const std::string emptyTitle = FormatBinFile("", std::vector<TBinRecord>{makeBin("E", kLower)}, {});
  // With the extra empty line the reader reports an incomplete file, yet the manager takes over
  // what was read. In the last case the title starts like the header line, so the search for the
  // header must not stop at the title.
  const LoadCase cases[] = {
      {"extra empty line at the end", kTwoBinsThreeEllipses + "\r\n", "Two and three", 2, 3},
      {"line feeds only", lineFeeds, "Two and three", 2, 3},
      {"empty title", emptyTitle, "", 1, 0},
      {"CCT in the title, no bins",
       FormatBinFile("CCT only", {},
                     std::vector<TEllipseRecord>{makeEllipse("3000", 0.44f, 0.4f, 0.003f, 0.001f, 1),
                                                 makeEllipse("4000", 0.38f, 0.38f, 0.003f, 0.001f, 1)}),
       "CCT only", 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TBinMgr manager;
    // One file name serves all cases, as each write replaces the file whole.
    manager.LoadFromFile(write("case.xls", c.text));
    EXPECT_EQ(manager.title(), c.title);
    EXPECT_EQ(manager.bins().size(), c.bins);
    EXPECT_EQ(manager.ellipses().size(), c.ellipses);
  }
}

TEST_F(BinClassifierFile, KeepsEveryBinOfALargeSet) {
  std::vector<TBinRecord> bins;
  // The temporary string is gone after this statement, so the record has to hold its own copy of
  // the name.
  for (int i = 0; i < 450; ++i) bins.push_back(makeBin(("B" + std::to_string(i)).c_str(), kLower));
  TBinMgr manager;
  manager.LoadFromFile(write("large.xls", FormatBinFile("Large", bins, {})));
  ASSERT_EQ(manager.bins().size(), 450u);
  EXPECT_EQ(RecordName(manager.bins().back().name), "B449");
}

TEST_F(BinClassifierFile, KeepsTheFirst255CharactersOfTitleAndPath) {
  TBinMgr manager;
  // The text has neither separator nor header, yet its title is kept.
  manager.LoadFromBytes(std::string(300, 't') + "\r\n");
  EXPECT_EQ(manager.title(), std::string(255, 't'));
  const QString longPath = dir_.filePath(QString(280, QLatin1Char('p')));
  // There is no such file; the path is stored, and cut, all the same.
  manager.LoadFromFile(longPath);
  EXPECT_EQ(manager.path(), longPath.left(255));
}

}  // namespace
}  // namespace orva
