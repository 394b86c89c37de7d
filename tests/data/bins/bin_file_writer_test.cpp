/*
 * Pins the exact text the writer produces and shows that saving it and loading it again loses
 * nothing. The first tests compare formatted text byte by byte, with its rounding, its cut names
 * and its commas turned into points. The round trip then sends a set through the formatter, a real
 * file and the parser while a locale with decimal commas is active. The last test covers saves and
 * reads that fail, and a save over an older file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>
#include <string>
#include <vector>

#include "data/bins/bin_file.h"
#include "data/bins/bin_file_io.h"
#include "tests/data/bins/bin_test_records.h"

namespace orva {
namespace {

// The header is written even without ellipses, because the reader calls a file that has none
// incomplete.
const std::string kSeparatorAndHeader =
    "\t\t\t\t\t\r\nCCT\tPoint(cx)\tPoint(cy)\ta\tb\tEllipse Rotation Angle\r\n";

// An empty title still takes up a line: the reader takes the first line as the title and would
// otherwise take the separator for it.
TEST(BinFileWriter, WritesAnEmptySetAsTitleSeparatorAndHeader) {
  EXPECT_EQ(FormatBinFile("Empty", {}, {}), "Empty\r\n" + kSeparatorAndHeader);
  EXPECT_EQ(FormatBinFile("", {}, {}), "\r\n" + kSeparatorAndHeader);
}

TEST(BinFileWriter, WritesAOneBinSetByteForByte) {
  // Corners and centre get four decimals, semi-axes five, the angle two. The values show the
  // rounding: 0.99996 becomes 1.0000, 0.00004 becomes 0.0000 and 57.284 becomes 57.28.
  const TBinRecord bins[] = {
      makeBin("A", {{{0.25f, 0.3f}, {0.3127f, -0.5f}, {1.0f, 0.99996f}, {0.0f, 0.00004f}}})};
  const TEllipseRecord ellipses[] = {makeEllipse("3000", 0.3127f, 0.4f, 0.002578f, 0.001337f, 57.284f)};
  EXPECT_EQ(FormatBinFile("Set 1", bins, ellipses),
            "Set 1\r\n"
            "A\t\r\n"
            "0.2500\t0.3000\r\n"
            "0.3127\t-0.5000\r\n"
            "1.0000\t1.0000\r\n"
            "0.0000\t0.0000\r\n" +
                kSeparatorAndHeader + "3000\t0.3127\t0.4000\t0.00258\t0.00134\t57.28\r\n");
}

TEST(BinFileWriter, CutsTitleAndBinNamesButNotEllipseNames) {
  const std::string forty(40, 'x');
  const TBinRecord bins[] = {makeBin(forty.c_str(), {})};
  const TEllipseRecord ellipses[] = {makeEllipse(forty.c_str(), 0, 0, 0, 0, 0)};
  const std::string text = FormatBinFile(forty, bins, ellipses);
  // The title is cut to 34 bytes and takes 36 with its line end, so the bin's name line starts at
  // 36. That line is 32 bytes of name plus TAB, CR and LF, 35 in all.
  EXPECT_EQ(text.substr(0, 36), std::string(34, 'x') + "\r\n");
  EXPECT_EQ(text.substr(36, 35), std::string(32, 'x') + "\t\r\n");
  // The record holds 35 bytes of the name, all written.
  EXPECT_NE(text.find("\r\n" + std::string(35, 'x') + "\t0.0000\t"), std::string::npos);
  // A cut that would split a two-byte character keeps the character whole or drops it.
  EXPECT_EQ(FormatBinFile(std::string(33, 'x') + "\xC3\xA9", {}, {}).substr(0, 35),
            std::string(33, 'x') + "\r\n");
}

// Title and names are changed along with the numbers, so a bin saved as "A,1" comes back as "A.1".
TEST(BinFileWriter, WritesEveryCommaAsAPoint) {
  const TBinRecord bins[] = {makeBin("A,1", {})};
  const std::string text = FormatBinFile("Lamps, warm", bins, {});
  // The 26 bytes are 13 for the title line, 6 for the name line and 7 for the first number with
  // its TAB.
  EXPECT_EQ(text.substr(0, 26), "Lamps. warm\r\nA.1\t\r\n0.0000\t");
}

// The process and Qt locales of a German user for the life of the object.
class CommaLocale {
 public:
  // QLocale() copies the current default, so it has to be saved before setDefault replaces it.
  // setlocale returns null and changes nothing when the system lacks the locale, while the Qt
  // default is switched either way.
  CommaLocale() : previousQt_(QLocale()) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  // Runs also when the test is skipped or an ASSERT leaves it early, so later tests do not inherit
  // the decimal comma.
  ~CommaLocale() {
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previousQt_);
  }
  bool active() const { return active_; }

 private:
  QLocale previousQt_;
  bool active_ = false;
};

TEST(BinFileWriter, RoundTripsThroughAFileUnderACommaLocale) {
  // Has to exist before the first formatting and live to the end, so that writing and parsing both
  // run under it.
  CommaLocale german;
  if (!german.active()) GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
  // No value has more decimals than the format writes, which is why the checks below can ask for
  // equal floats.
  const std::vector<TBinRecord> bins = {
      makeBin("2700K", {{{0.4813f, 0.4319f}, {0.4562f, 0.4260f}, {0.4373f, 0.3893f}, {0.4593f, 0.3944f}}}),
      makeBin("neg", {{{-0.5f, -0.25f}, {0.25f, -0.25f}, {0.25f, 0.5f}, {-0.5f, 0.5f}}}),
  };
  const std::vector<TEllipseRecord> ellipses = {
      makeEllipse("2700", 0.463f, 0.42f, 0.00258f, 0.00134f, 57.28f),
      makeEllipse("6500", 0.3127f, 0.337f, 0.00221f, 0.00095f, 58.57f)};
  const std::string text = FormatBinFile("Round trip", bins, ellipses);
  EXPECT_EQ(text.find(','), std::string::npos);
  EXPECT_NE(text.find("0.2500\t-0.2500"), std::string::npos);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("set.xls"));
  ASSERT_TRUE(WriteBinFileText(path, text));
  const auto bytes = ReadBinFileBytes(path);
  ASSERT_TRUE(bytes.has_value());
  // Equal bytes also show that the CR LF pairs pass through the file unchanged.
  EXPECT_EQ(*bytes, text);
  const BinFileContent back = ParseBinFile(*bytes);
  EXPECT_TRUE(back.complete);
  EXPECT_EQ(back.title, "Round trip");
  ASSERT_EQ(back.bins.size(), bins.size());
  for (std::size_t i = 0; i < bins.size(); ++i) {
    EXPECT_EQ(RecordName(back.bins[i].name), RecordName(bins[i].name));
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(BinCorners(back.bins[i])[k].x, BinCorners(bins[i])[k].x);
      EXPECT_EQ(BinCorners(back.bins[i])[k].y, BinCorners(bins[i])[k].y);
    }
  }
  ASSERT_EQ(back.ellipses.size(), 2u);
  EXPECT_EQ(back.ellipses[0].cx, 0.463f);
  EXPECT_EQ(back.ellipses[0].a, 0.00258f);
  EXPECT_EQ(back.ellipses[0].angle, 57.28f);
  // The centre keeps the four decimals the editor shows.
  EXPECT_EQ(back.ellipses[1].cx, 0.3127f);
  // Written again, the set gives the same bytes: nothing drifts from save to save.
  EXPECT_EQ(FormatBinFile(back.title, back.bins, back.ellipses), text);
}

TEST(BinFileWriter, ASaveThatCannotBeMadeSaysSo) {
  QTemporaryDir dir;
  // The writer does not create missing folders; it reports failure.
  EXPECT_FALSE(WriteBinFileText(dir.filePath(QStringLiteral("no/such/folder/set.xls")), "x"));
  // A folder where the file should go: nothing replaces it.
  const QString folder = dir.filePath(QStringLiteral("set.xls"));
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_FALSE(WriteBinFileText(folder, "x"));
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_FALSE(ReadBinFileBytes(dir.filePath(QStringLiteral("missing.xls"))).has_value());
  // A save over an existing file replaces it whole and leaves no temporary file beside it.
  const QString path = dir.filePath(QStringLiteral("kept.xls"));
  // The old text is longer than the new one, so bytes left over from it would show in the read
  // below.
  ASSERT_TRUE(WriteBinFileText(path, "a longer old text"));
  ASSERT_TRUE(WriteBinFileText(path, "new"));
  EXPECT_EQ(ReadBinFileBytes(path), std::optional<std::string>("new"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.xls")});
}

}  // namespace
}  // namespace orva
