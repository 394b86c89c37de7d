/*
 * Checks how bin file text is recognised by its ellipse header line and how its bins and ellipses
 * are checked for a device. The second test builds records, turns them into file text with
 * FormatBinFile and expects the check to name the kind of record that lies outside.
 */
#include "data/bins/device_bin_file.h"

#include <gtest/gtest.h>

#include <string>

#include "data/bins/bin_file.h"
#include "tests/data/bins/bin_test_records.h"

namespace orva {
namespace {

struct HeaderCase {
  const char* what;
  std::string text;
  bool header;
};

TEST(BinFileHeader, IsTheFirstLineThatBeginsWithCctAndNamesBothCentreColumns) {
  // In the case where a first CCT line decides, a good header follows the bad line, yet the answer
  // is still false: the search must not go on to a later CCT line.
  const HeaderCase cases[] = {
      {"as written", "T\r\n\t\t\t\t\t\r\n" + kEllipseHeader, true},
      {"blanks before it", "T\r\n   " + kEllipseHeader, true},
      {"shortened titles", "T\r\nCCT\tPoint\tPoint(c\r\n", true},
      {"line feeds only", "T\nCCT\tPoint(cx)\tPoint(cy)\n", true},
      {"no header", "T\r\nA\t\r\n0.3\t0.3\r\n", false},
      {"CCT inside a word first", "T\r\nCCTV\tPoint(cx)\tPoint(cy)\r\n", false},
      {"a first CCT line decides", "T\r\nCCT\tx\ty\r\n" + kEllipseHeader, false},
      {"empty", "", false},
  };
  for (const HeaderCase& c : cases) EXPECT_EQ(IsBinFileHeaderText(c.text), c.header) << c.what;
}

TEST(DeviceBinText, SkipsTheSeparatorLineAndChecksEveryBinAndEllipse) {
  TBinRecord inside;
  SetRecordName(inside.name, "in");
  SetBinCorners(inside, {{{0.40f, 0.38f}, {0.42f, 0.38f}, {0.42f, 0.40f}, {0.40f, 0.40f}}});
  TBinRecord outside = inside;
  // Only the two right-hand corners move, from x 0.42 to 0.52.
  SetBinCorners(outside, {{{0.40f, 0.38f}, {0.52f, 0.38f}, {0.52f, 0.40f}, {0.40f, 0.40f}}});
  TEllipseRecord small;
  SetRecordName(small.name, "3000");
  small.cx = 0.44f;
  small.cy = 0.40f;
  small.a = 0.00278f;
  small.b = 0.00137f;
  small.angle = 53.21f;
  TEllipseRecord wide = small;
  wide.a = 0.05f;

  const TBinRecord fine[] = {inside, inside};
  const TEllipseRecord smallOnly[] = {small};
  // The bad record stands last here and in lastWide, so a check that stopped after the first bin
  // or ellipse would miss it.
  const TBinRecord oneOutside[] = {inside, outside};
  const TEllipseRecord lastWide[] = {small, wide};
  EXPECT_EQ(CheckDeviceBinText(FormatBinFile("T", fine, smallOnly), 3), DeviceBinCheck::Fine);
  EXPECT_EQ(CheckDeviceBinText(FormatBinFile("T", oneOutside, smallOnly), 3), DeviceBinCheck::BinOutside);
  EXPECT_EQ(CheckDeviceBinText(FormatBinFile("T", fine, lastWide), 3), DeviceBinCheck::EllipseOutside);
  // An extra line end after the last ellipse must not keep that ellipse from being checked.
  EXPECT_EQ(CheckDeviceBinText(FormatBinFile("T", fine, lastWide) + "\r\n", 3),
            DeviceBinCheck::EllipseOutside);
  // Nor may an empty line or one holding a lone TAB be taken for an ellipse.
  EXPECT_EQ(CheckDeviceBinText(FormatBinFile("T", fine, smallOnly) + "\r\n\t\r\n", 3), DeviceBinCheck::Fine);
}

}  // namespace
}  // namespace orva
