/*
 * Checks that the bin file parser keeps the records it can read, ends a list at the first record
 * it cannot read, and reports with a flag whether the ellipse part was reached and read to its
 * end. The texts are put together from small pieces, parsed, and the titles and record names
 * compared with a table. Other tests write a parsed set and parse it again, check which names
 * survive this, compare numbers exactly, and feed in cut or damaged bytes. The tests share nothing
 * that changes, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/bins/bin_file.h"
#include "tests/data/bins/bin_test_records.h"

namespace orva {
namespace {

// A set as the writer writes it: a title, two bins, the separator, the header, three ellipses.
const std::string kWritten =
    "Demo set\r\n"
    "A1\t\r\n0.4000\t0.4000\r\n0.5000\t0.4000\r\n0.5000\t0.5000\r\n0.4000\t0.5000\r\n"
    "A2\t\r\n0.3000\t0.3000\r\n0.4000\t0.3000\r\n0.4000\t0.4000\r\n0.3000\t0.4000\r\n"
    "\t\t\t\t\t\r\n"
    "CCT\tPoint(cx)\tPoint(cy)\ta\tb\tEllipse Rotation Angle\r\n"
    "2700\t0.463\t0.420\t0.00258\t0.00134\t57.28\r\n"
    "3000\t0.440\t0.403\t0.00278\t0.00137\t53.21\r\n"
    "6500\t0.313\t0.337\t0.00221\t0.00095\t58.57\r\n";

// The same line as the middle ellipse of kWritten, so a case that reads it expects the name
// "3000".
const std::string kEllipse = "3000\t0.440\t0.403\t0.00278\t0.00137\t53.21\r\n";

// Builds the five lines of a bin: the name with its TAB, then the same corner four times, so a bad
// corner spoils the bin from its first corner line on. The name is a std::string because some
// cases put a NUL in it, and a plain literal would end there.
std::string bin(const std::string& name, const std::string& corner = "0.1000\t0.2000") {
  return name + "\t\r\n" + corner + "\r\n" + corner + "\r\n" + corner + "\r\n" + corner + "\r\n";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the text just put in, so a replacement that contains the pattern is
  // not replaced again. The pattern must not be empty: it would be found at each position and the
  // loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// One text and what the parser must make of it. The text is a std::string so that NULs count as
// bytes. The title has a flag of its own because an empty file and an empty title line both give
// the title "", and just the second one has a title.
struct ReaderCase {
  const char* what;
  std::string bytes;
  bool hasTitle;
  std::string title;
  std::vector<std::string> bins;
  std::vector<std::string> ellipses;
  bool complete;
};

// Reduces the records to their names in file order, so that one comparison checks count, order and
// names, and a failure prints both lists.
std::vector<std::string> binNames(const BinFileContent& content) {
  std::vector<std::string> names;
  for (const auto& record : content.bins) names.emplace_back(RecordName(record.name));
  return names;
}

std::vector<std::string> ellipseNames(const BinFileContent& content) {
  std::vector<std::string> names;
  for (const auto& record : content.ellipses) names.emplace_back(RecordName(record.name));
  return names;
}

// A bin that cannot be read ends the bins but not the parse: the ellipses after the next header
// line are still read. An ellipse line that cannot be read ends the ellipses, so the good line
// after a short one is lost too. The content is complete when the header was found and no
// unreadable line followed it; an empty ellipse list does not matter.
TEST(BinFileReader, ReadsWhatTheLinesHoldAndStopsWhereTheyBreak) {
  // Five TABs part six empty fields, as many as the header in kWritten has columns.
  const std::string separator = "\t\t\t\t\t\r\n";
  // Two name limits meet here. A name is judged blank by its first 32 bytes, so 32 spaces and an X
  // end the bins, yet the record keeps 35 bytes, so 40 letters come back as 35. A NUL ends a name:
  // "A\0B" is read as "A", while "\0X" counts as blank. An empty line after the last ellipse is an
  // unreadable one: the three ellipses are kept, but complete is false.
  const ReaderCase cases[] = {
      {"as written", kWritten, true, "Demo set", {"A1", "A2"}, {"2700", "3000", "6500"}, true},
      {"line feeds only",
       replaced(kWritten, "\r\n", "\n"),
       true,
       "Demo set",
       {"A1", "A2"},
       {"2700", "3000", "6500"},
       true},
      {"empty title", "\r\n" + bin("B") + separator + kEllipseHeader + kEllipse, true, "", {"B"}, {"3000"}, true},
      {"blank title",
       " \t \r\n" + bin("B") + separator + kEllipseHeader + kEllipse,
       true,
       " \t ",
       {"B"},
       {"3000"},
       true},
      {"no bins", "T\r\n" + separator + kEllipseHeader + kEllipse, true, "T", {}, {"3000"}, true},
      {"no bins, CCT in the title",
       "CCT set\r\n" + separator + kEllipseHeader + kEllipse,
       true,
       "CCT set",
       {},
       {"3000"},
       true},
      {"bins end with an empty line, CCT further on",
       "T\r\n" + bin("B") + "\r\nsome note\r\n" + kEllipseHeader + kEllipse,
       true,
       "T",
       {"B"},
       {"3000"},
       true},
      {"bins end at a line of five TABs and more",
       "T\r\n" + bin("B") + "\t\t\t\t\t\t\r\n" + kEllipseHeader + kEllipse,
       true,
       "T",
       {"B"},
       {"3000"},
       true},
      {"header straight after the bins",
       "T\r\n" + bin("B") + kEllipseHeader + kEllipse,
       true,
       "T",
       {"B"},
       {"3000"},
       true},
      {"trailing empty line",
       kWritten + "\r\n",
       true,
       "Demo set",
       {"A1", "A2"},
       {"2700", "3000", "6500"},
       false},
      {"last ellipse without a line end",
       kWritten.substr(0, kWritten.size() - 2),
       true,
       "Demo set",
       {"A1", "A2"},
       {"2700", "3000", "6500"},
       true},
      {"ellipse line with a trailing TAB",
       "T\r\n" + separator + kEllipseHeader + "3000\t0.44\t0.40\t0.002\t0.001\t53\t\r\n",
       true,
       "T",
       {},
       {"3000"},
       true},
      {"ellipse line short of a field",
       "T\r\n" + separator + kEllipseHeader + kEllipse + "3500\t0.409\t0.394\t0.003\r\n" + kEllipse,
       true,
       "T",
       {},
       {"3000"},
       false},
      {"ellipse field no number",
       "T\r\n" + separator + kEllipseHeader + kEllipse + "3500\t0.409\tx\t0.003\t0.001\t54\r\n",
       true,
       "T",
       {},
       {"3000"},
       false},
      {"corner no number",
       "T\r\n" + bin("B") + bin("C", "0.1000\t0.2x00") + separator + kEllipseHeader + kEllipse,
       true,
       "T",
       {"B"},
       {"3000"},
       true},
      {"corner without its TAB",
       "T\r\n" + bin("B") + bin("C", "0.1000 0.2000") + separator + kEllipseHeader + kEllipse,
       true,
       "T",
       {"B"},
       {"3000"},
       true},
      {"bin cut short at the end",
       "T\r\n" + bin("B") + "C\t\r\n0.1\t0.2\r\n0.1\t0.2\r\n",
       true,
       "T",
       {"B"},
       {},
       false},
      {"no header", "T\r\n" + bin("B") + separator, true, "T", {"B"}, {}, false},
      {"title only", "T", true, "T", {}, {}, false},
      {"empty file", "", false, "", {}, {}, false},
      {"name line without a TAB",
       "T\r\nB\r\n0.1\t0.2\r\n0.1\t0.2\r\n0.1\t0.2\r\n0.1\t0.2\r\n" + separator + kEllipseHeader,
       true,
       "T",
       {"B"},
       {},
       true},
      {"a NUL ends a name",
       "T\r\n" + bin(std::string("A\0B", 3)) + separator + kEllipseHeader,
       true,
       "T",
       {"A"},
       {},
       true},
      // A name the writer would write as a blank line ends the bins here already, as it would
      // after a save; the ellipses after the next "CCT" are still read.
      {"name of a NUL",
       "T\r\n" + bin("B") + bin(std::string("\0X", 2)) + bin("C") + separator + kEllipseHeader + kEllipse,
       true,
       "T",
       {"B"},
       {"3000"},
       true},
      {"nothing before the TAB",
       "T\r\n" + bin("B") + "\tnote\r\n" + bin("C") + kEllipseHeader + kEllipse,
       true,
       "T",
       {"B"},
       {"3000"},
       true},
      {"name of spaces", "T\r\n" + bin("  ") + bin("C") + separator + kEllipseHeader, true, "T", {}, {}, true},
      {"spaces in the first 32 bytes",
       "T\r\n" + bin("B") + bin(std::string(32, ' ') + "X") + separator + kEllipseHeader,
       true,
       "T",
       {"B"},
       {},
       true},
      {"a space before the name", "T\r\n" + bin(" B") + separator + kEllipseHeader, true, "T", {" B"}, {}, true},
      {"name cut to 35 bytes",
       "T\r\n" + bin(std::string(40, 'n')) + separator + kEllipseHeader,
       true,
       "T",
       {std::string(35, 'n')},
       {},
       true},
      {"name keeps its bytes",
       "T\r\n" + bin("Gr\xC3\xBCn 3000") + separator + kEllipseHeader,
       true,
       "T",
       {"Gr\xC3\xBCn 3000"},
       {},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BinFileContent content = ParseBinFile(c.bytes);
    EXPECT_EQ(content.hasTitle, c.hasTitle);
    EXPECT_EQ(content.title, c.title);
    EXPECT_EQ(binNames(content), c.bins);
    EXPECT_EQ(ellipseNames(content), c.ellipses);
    EXPECT_EQ(content.complete, c.complete);
  }
}

TEST(BinFileReader, ASetReadWrittenAndReadAgainKeepsEveryBin) {
  const std::string separator = "\t\t\t\t\t\r\n";
  // The last two files sit on either side of the blank limit. 31 spaces and an X fill exactly the
  // 32 bytes that the writer keeps of a bin name, so the X survives a save. With 32 spaces a save
  // would cut the X and leave a blank name, so the reader ends the bins there at once and C is
  // dropped in the first parse already.
  const std::string files[] = {
      kWritten,
      "T\r\n" + bin(std::string("A\0B", 3)) + bin("C") + separator + kEllipseHeader + kEllipse,
      "T\r\n" + bin("B") + bin(std::string("\0", 1)) + bin("C") + separator + kEllipseHeader + kEllipse,
      "T\r\n" + bin("B") + "  \tnote\r\n" + bin("C") + separator + kEllipseHeader + kEllipse,
      "T\r\n" + bin(std::string(32, ' ') + "X") + bin("C") + separator + kEllipseHeader + kEllipse,
      "T\r\n" + bin(std::string(31, ' ') + "X") + bin("C") + separator + kEllipseHeader + kEllipse,
  };
  for (const std::string& bytes : files) {
    // PrintToString shows TABs, line ends and NULs as escapes, where the raw text would break up
    // the message.
    SCOPED_TRACE(::testing::PrintToString(bytes));
    const BinFileContent read = ParseBinFile(bytes);
    const std::string written = FormatBinFile(read.title, read.bins, read.ellipses);
    const BinFileContent again = ParseBinFile(written);
    EXPECT_EQ(binNames(again), binNames(read));
    EXPECT_EQ(ellipseNames(again), ellipseNames(read));
    EXPECT_EQ(FormatBinFile(again.title, again.bins, again.ellipses), written);
  }
}

// The rule for a name: its bytes up to a NUL, cut to 32, hold something other than spaces and do
// not start with a TAB. A name that fails would be written as a line that ends the bins on the
// next read, and the bins behind it would be lost.
TEST(BinFileName, IsOneTheWriterCanWriteAndTheReaderReadBack) {
  EXPECT_TRUE(IsBinFileName("A"));
  EXPECT_TRUE(IsBinFileName(" A"));
  // The A is byte 32, the last one a save keeps. One more space, as in the last check, pushes it
  // out.
  EXPECT_TRUE(IsBinFileName(std::string(31, ' ') + "A"));
  EXPECT_TRUE(IsBinFileName(std::string("A\0", 2)));
  EXPECT_FALSE(IsBinFileName(""));
  EXPECT_FALSE(IsBinFileName("   "));
  EXPECT_FALSE(IsBinFileName("\tA"));
  EXPECT_FALSE(IsBinFileName(std::string("\0A", 2)));
  EXPECT_FALSE(IsBinFileName(std::string(32, ' ') + "A"));
}

// Spaces around a number, a minus sign, a decimal comma and an exponent are accepted: "0,25" and
// "2.5e-1" both give 0.25.
TEST(BinFileReader, ReadsEveryNumberWhole) {
  const std::string bytes =
      "T\r\nB\t\r\n 0.3127\t0.3290 \r\n-0.5000\t-0.5\r\n0,25\t1\r\n0.1\t2.5e-1\r\n"
      "\t\t\t\t\t\r\n" +
      kEllipseHeader + "3000\t 0.440\t0,403\t0.00278\t0.00137\t53.21\r\n";
  const BinFileContent content = ParseBinFile(bytes);
  // Stops the test if the bin is absent; an EXPECT would go on and index an empty list.
  ASSERT_EQ(content.bins.size(), 1u);
  const TBinRecord& b = content.bins[0];
  // Compared without tolerance: the parser has to arrive at the same float as the literal.
  EXPECT_EQ(b.x1, 0.3127f);
  EXPECT_EQ(b.y1, 0.3290f);
  EXPECT_EQ(b.x2, -0.5f);
  EXPECT_EQ(b.y2, -0.5f);
  EXPECT_EQ(b.x3, 0.25f);
  EXPECT_EQ(b.y3, 1.0f);
  EXPECT_EQ(b.x4, 0.1f);
  EXPECT_EQ(b.y4, 0.25f);
  EXPECT_EQ(b.deleteMark, 0);
  ASSERT_EQ(content.ellipses.size(), 1u);
  const TEllipseRecord& e = content.ellipses[0];
  EXPECT_EQ(e.cx, 0.440f);
  EXPECT_EQ(e.cy, 0.403f);
  EXPECT_EQ(e.a, 0.00278f);
  EXPECT_EQ(e.b, 0.00137f);
  EXPECT_EQ(e.angle, 53.21f);
}

TEST(BinFileReader, NeverReadsOutsideItsBytesWhateverTheyHold) {
  // Every prefix of a valid file, and the file with each byte replaced by a troublesome one.
  for (std::size_t length = 0; length <= kWritten.size(); ++length) {
    // The prefix is a string of its own, so the rest of the file does not lie behind its end,
    // where an overrun would find plausible text.
    const std::string prefix = kWritten.substr(0, length);
    const BinFileContent content = ParseBinFile(prefix);
    // The whole text has two bins and three ellipses, and a prefix cannot hold more.
    EXPECT_LE(content.bins.size(), 2u);
    EXPECT_LE(content.ellipses.size(), 3u);
  }
  for (const char odd : {'\0', '\t', '\r', '\n', 'C', ','}) {
    for (std::size_t at = 0; at < kWritten.size(); ++at) {
      std::string bytes = kWritten;
      // Works on a fresh copy, so each parse sees one replaced byte and an unchanged length.
      bytes[at] = odd;
      const BinFileContent content = ParseBinFile(bytes);
      // The intact text holds five records; the bound leaves room for one more.
      EXPECT_LE(content.bins.size() + content.ellipses.size(), 6u);
    }
  }
}

}  // namespace
}  // namespace orva
