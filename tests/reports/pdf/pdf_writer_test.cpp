/*
 * Builds PDF documents in memory with PdfWriter and compares their objects, text and
 * cross-reference table with the exact bytes expected. A document goes through a fixed order of
 * calls: create the writer, add one page per JPEG, finish it to learn the size, then copy it out
 * into a buffer of that size, which uses up the writer. The helpers a4Writer, addJpeg and finished
 * wrap these steps, and most tests then locate objects by number through checkedObjectOffsets.
 * Object numbers follow from the page count, five for each page and four for the document, so a
 * new object in the writer shifts the numbers used throughout.
 */
#include "reports/pdf/pdf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <regex>

#include "pdf_test_support.h"
#include "reports/pdf/jpeg_info.h"
#include "reports/pdf/pdf_text.h"

namespace orva {
namespace {

using testing::asText;
using testing::Bytes;
using testing::checkedObjectOffsets;
using testing::JpegShape;
using testing::jpegOfShape;
using testing::objectText;

// A fixed date makes two runs give the same bytes, which the locale test relies on.
constexpr char kDate[] = "2024-05-01T12:30:45+08:00";

// The page size is given in inches and kept in whole points: 11.69 x 72 = 841.68 becomes 841.
std::unique_ptr<PdfWriter> a4Writer() { return PdfWriterCreate(8.27, 11.69, 0.0); }

// Callers pass temporaries that are gone before the document is finished, so the writer must have
// taken the bytes by the time the call returns. A failed assertion leaves this helper, not the
// test that called it.
void addJpeg(PdfWriter& writer, const Bytes& jpeg) {
  JpegInfo info;
  ASSERT_EQ(ReadJpegInfo(jpeg.data(), jpeg.size(), info), 1);
  ASSERT_EQ(PdfWriterAddJpegPage(&writer, info.width, info.height, jpeg.size(), jpeg.data(), info.components == 3,
                                 info.dpiX, info.dpiY),
            0);
}

std::string finished(std::unique_ptr<PdfWriter> writer, std::string_view author = "tester",
                     std::string_view date = kDate, std::string_view title = "") {
  const std::int64_t size =
      PdfWriterFinish(*writer, date, title, author, "jpeg2pdf", "Generated from JPEG images", "jpeg2pdf");
  EXPECT_GT(size, 0);
  // A failed finish gives 0, and the checks above don't stop the function; a negative size cast to
  // size_t would ask for a huge buffer.
  Bytes document(static_cast<std::size_t>(size > 0 ? size : 0));
  // Goes in as the room in the buffer and comes back as the number of bytes written.
  std::size_t length = document.size();
  EXPECT_EQ(PdfWriterCopyOut(std::move(writer), document.data(), length), 0);
  EXPECT_EQ(length, document.size());
  return asText(document);
}

std::string onePage(const JpegShape& shape) {
  auto writer = a4Writer();
  addJpeg(*writer, jpegOfShape(shape));
  return finished(std::move(writer));
}

TEST(PdfWriter, OnePageDocumentHasTheObjectsInTheirFileOrder) {
  const Bytes jpeg = jpegOfShape(JpegShape{});
  auto writer = a4Writer();
  ASSERT_TRUE(writer);
  EXPECT_EQ(writer->pageWidth, 595u);  // 8.27 x 72 truncated
  EXPECT_EQ(writer->pageHeight, 841u);
  addJpeg(*writer, jpeg);
  const std::string pdf = finished(std::move(writer));

  const std::size_t firstLine = pdf.find('\n');
  EXPECT_EQ(pdf.substr(0, firstLine + 1), "%PDF-1.4\n");
  const std::size_t secondLine = pdf.find('\n', firstLine + 1);
  EXPECT_LT(secondLine, 64u);
  // The second line is a comment with bytes above 127, the PDF convention that marks the file as
  // binary for programs that would otherwise treat it as text.
  EXPECT_EQ(pdf.substr(firstLine + 1, 2), "%\xFF");
  EXPECT_EQ(pdf.substr(secondLine - 1, 2), "\xFF\n");

  const auto offsets = checkedObjectOffsets(pdf);
  ASSERT_EQ(offsets.size(), 9u);
  // Object 2 is the image, 3 the page, 4 its content, 5 the content's length, 6 the resources, 7
  // the metadata, 8 the information and 9 the catalog. Object 1, the page list, comes last in the
  // file although pages refer to it as their parent; the table makes that order possible.
  const int fileOrder[] = {2, 3, 4, 5, 6, 7, 8, 9, 1};
  for (std::size_t i = 1; i < std::size(fileOrder); ++i)
    EXPECT_LT(offsets.at(fileOrder[i - 1]), offsets.at(fileOrder[i])) << "object " << fileOrder[i];
  // Ten entries for nine objects, as entry 0 is the head of the free list.
  EXPECT_NE(pdf.find("xref\n0 10\n"), std::string::npos);
  EXPECT_NE(pdf.find("trailer\n<</Root 9 0 R /Info 8 0 R /Size 10>>\nstartxref\n"), std::string::npos);
  EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");

  const std::string image = objectText(pdf, offsets.at(2));
  EXPECT_EQ(image.substr(0, image.find("stream\n")),
            "2 0 obj\n<</Type/XObject/Subtype/Image/Filter/DCTDecode/BitsPerComponent 8/ColorSpace/DeviceRGB/Width "
            "1240/Height 1754/Length " +
                std::to_string(jpeg.size()) + ">>\n");
  // 7 is the length of "stream\n"; the picture's first byte follows at once.
  const std::size_t data = offsets.at(2) + image.find("stream\n") + 7;
  EXPECT_EQ(pdf.substr(data, jpeg.size()), asText(jpeg)) << "the JPEG is embedded unchanged";
  // The line break before endstream isn't part of the picture, and /Length doesn't count it.
  EXPECT_EQ(pdf.substr(data + jpeg.size(), 18), "\nendstream\nendobj\n");
  EXPECT_EQ(pdf[offsets.at(2) - 1], '\n');

  EXPECT_EQ(objectText(pdf, offsets.at(1)), "1 0 obj\n<</Type/Pages /Kids [3 0 R] /Count 1>>\nendobj\n");
  EXPECT_EQ(objectText(pdf, offsets.at(6)),
            "6 0 obj\n<</ProcSet[/PDF/ImageC]/XObject<</I0 2 0 R>>>>\nendobj\n");
  EXPECT_EQ(objectText(pdf, offsets.at(9)), "9 0 obj\n<</Type/Catalog /Pages 1 0 R /Metadata 7 0 R>>\nendobj\n");
}

// A picture size in pixels with the page and the drawing commands expected for it. mediaBox holds
// the page's width and height in points; content is the whole content stream, down to its last
// line break.
struct PlacementCase {
  const char* name;
  unsigned width;
  unsigned height;
  const char* mediaBox;
  const char* content;
};

class PdfPagePlacement : public ::testing::TestWithParam<PlacementCase> {};

// The picture is scaled until it fills the page in one direction and is centred in the other; a
// picture wider than high turns the page. 1240 x 1754 pixels reach the full height of 841, so the
// width is 841 x 1240 / 1754 = 594.55 and the left margin (595 - 594.55) / 2 = 0.23. Small
// pictures grow as well: 600 pixels at 300 dpi would be 144 points, yet the square fills all 595.
TEST_P(PdfPagePlacement, FitsAndCentresThePictureAt300Dpi) {
  JpegShape shape;
  shape.width = GetParam().width;
  shape.height = GetParam().height;
  const std::string pdf = onePage(shape);
  const auto offsets = checkedObjectOffsets(pdf);
  EXPECT_EQ(objectText(pdf, offsets.at(3)),
            std::string("3 0 obj\n<</Type/Page/Parent 1 0 R/MediaBox[0 0 ") + GetParam().mediaBox +
                "]/Contents 4 0 R/Resources 6 0 R>>\nendobj\n");
  const std::string content = GetParam().content;
  EXPECT_EQ(objectText(pdf, offsets.at(4)),
            "4 0 obj\n<</Length 5 0 R>>stream\n" + content + "endstream\nendobj\n");
  // The content refers to object 5 for its length, so this number must match the bytes between
  // "stream\n" and "endstream" exactly.
  EXPECT_EQ(objectText(pdf, offsets.at(5)), "5 0 obj\n" + std::to_string(content.size()) + "\nendobj\n");
}

// In each content the first cm moves the origin to the margin and the second stretches the unit
// square, in which PDF draws an image, to the picture's size.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PdfPagePlacement,
    ::testing::Values(
        PlacementCase{"A4PortraitPicture", 1240, 1754, "595.00 841.00",
                      "q\n1 0 0 1 0.23 0.00 cm\n594.55 0 0 841.00 0 0 cm\n/I0 Do\nQ\n"},
        PlacementCase{"WideReportPicture", 1123, 794, "841.00 595.00",
                      "q\n1 0 0 1 0.00 0.19 cm\n841.00 0 0 594.62 0 0 cm\n/I0 Do\nQ\n"},
        PlacementCase{"SquarePictureIsUpright", 600, 600, "595.00 841.00",
                      "q\n1 0 0 1 0.00 123.00 cm\n595.00 0 0 595.00 0 0 cm\n/I0 Do\nQ\n"},
        PlacementCase{"ReportPage", 1123, 1587, "595.00 841.00",
                      "q\n1 0 0 1 0.00 0.08 cm\n595.00 0 0 840.84 0 0 cm\n/I0 Do\nQ\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PdfWriter, NumbersKeepTheirPointUnderAGermanLocale) {
  JpegShape shape;
  shape.width = 1123;
  shape.height = 794;
  // Made before the locale changes, as the reference for the comparison.
  const std::string inC = onePage(shape);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
  const std::string inGerman = onePage(shape);
  // Reset before the checks, since the locale holds for the whole process. With a decimal comma,
  // "594,62" would not be a number in PDF.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(inGerman, inC);
  EXPECT_NE(inGerman.find("841.00 0 0 594.62 0 0 cm"), std::string::npos);
}

// The image's colour space and the page's procedure set are written in different objects and must
// agree: DeviceRGB goes with ImageC, DeviceGray with ImageB.
TEST(PdfWriter, ComponentCountChoosesTheColourSpace) {
  for (const int components : {1, 3}) {
    JpegShape shape;
    shape.components = components;
    const std::string pdf = onePage(shape);
    const bool colour = components == 3;
    EXPECT_NE(pdf.find(colour ? "/ColorSpace/DeviceRGB/" : "/ColorSpace/DeviceGray/"), std::string::npos);
    EXPECT_NE(pdf.find(colour ? "/ProcSet[/PDF/ImageC]" : "/ProcSet[/PDF/ImageB]"), std::string::npos);
  }
}

TEST(PdfWriter, DateCarriesItsOffsetInBothForms) {
  struct Case {
    const char* iso;
    const char* pdfDate;
  };
  const Case cases[] = {{"2024-05-01T12:30:45+08:00", "(D:20240501123045+08'00')"},
                        {"2023-12-31T23:59:59-05:00", "(D:20231231235959-05'00')"},
                        {"2024-02-29T00:00:00-03:30", "(D:20240229000000-03'30')"}};
  for (const Case& c : cases) {
    auto writer = a4Writer();
    addJpeg(*writer, jpegOfShape(JpegShape{}));
    const std::string pdf = finished(std::move(writer), "tester", c.iso);
    const std::string iso = c.iso;
    // The metadata keeps the ISO text as given, while the information object has the same moment
    // in PDF form; both must show the same offset.
    for (const char* element : {"dc:date", "xmp:CreateDate", "xmp:MetadataDate"})
      EXPECT_NE(pdf.find(std::string("<") + element + ">" + iso + "</" + element + ">"), std::string::npos)
          << element << " " << iso;
    EXPECT_NE(pdf.find(std::string("/CreationDate ") + c.pdfDate + "\n/ModDate " + c.pdfDate + "\n"),
              std::string::npos)
        << iso;
  }
}

TEST(PdfWriter, InformationAndMetadataTextsCannotBreakTheirSyntax) {
  auto writer = a4Writer();
  addJpeg(*writer, jpegOfShape(JpegShape{}));
  // The author has the characters that are special in a PDF literal string, the title those that
  // are special in XML. Each place escapes for its own syntax, so the title's "<" stays as it is
  // in the information object and becomes an entity in the metadata.
  const std::string pdf = finished(std::move(writer), "O'Brien (lab) \\ x", kDate, "a<b & \"c\"");
  const auto offsets = checkedObjectOffsets(pdf);
  const std::string information = objectText(pdf, offsets.at(8));
  EXPECT_NE(information.find("/Author (O'Brien \\(lab\\) \\\\ x)\n"), std::string::npos) << information;
  EXPECT_NE(information.find("/Title (a<b & \"c\")\n"), std::string::npos);
  EXPECT_NE(information.find("/Keywords (jpeg2pdf)\n/Subject (Generated from JPEG images)\n/Producer ("),
            std::string::npos);
  const std::string metadata = objectText(pdf, offsets.at(7));
  EXPECT_NE(metadata.find("<dc:title>a&lt;b &amp; &quot;c&quot;</dc:title>"), std::string::npos) << metadata;

  // The metadata stream's length is its packet's, and the packet has its 22 lines.
  const std::regex lengthPattern("/Length ([0-9]+)>>\nstream\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_search(metadata, match, lengthPattern));
  const std::size_t start = match.position(0) + match.length(0);
  // Cut by the declared length, so a wrong /Length shows up in the checks that follow. The packet
  // ends with its own line break, and endstream comes directly after it.
  const std::string packet = metadata.substr(start, std::stoul(match[1]));
  EXPECT_EQ(metadata.substr(start + packet.size(), 17), "endstream\nendobj\n");
  EXPECT_EQ(std::count(packet.begin(), packet.end(), '\n'), 22);
  EXPECT_EQ(packet.rfind("<?xpacket end=\"r\"?>\n"), packet.size() - 20);
}

TEST(PdfTextString, EscapesLiteralsAndTurnsOtherTextsIntoUtf16) {
  struct Case {
    const char* utf8;
    const char* pdf;
  };
  // ASCII text stays a literal, with a tab as octal 011. Other text becomes UTF-16 in hex behind
  // FEFF: U+1F600 lies above FFFF and needs the pair D83D DE00. Malformed UTF-8 gives FFFD in
  // place of an error, once for the cut-off C3 and twice for C0 AF, an overlong form that must not
  // be read as a slash.
  const Case cases[] = {
      {"", "()"},
      {"anna", "(anna)"},
      {"a(b)c\\d", "(a\\(b\\)c\\\\d)"},
      {"tab\there", "(tab\\011here)"},
      {"J\xC3\xBCrgen", "<FEFF004A00FC007200670065006E>"},
      {"\xE7\x8E\x8B", "<FEFF738B>"},
      {"\xF0\x9F\x98\x80", "<FEFFD83DDE00>"},
      {"x\xFFy", "<FEFF0078FFFD0079>"},
      {"\xC3", "<FEFFFFFD>"},
      {"\xC0\xAF", "<FEFFFFFDFFFD>"},
  };
  for (const Case& c : cases) EXPECT_EQ(PdfTextString(c.utf8), c.pdf) << c.utf8;
}

TEST(PdfWriter, SeveralPagesEachTurnedAsTheirPictureNeeds) {
  auto writer = a4Writer();
  JpegShape wide;
  wide.width = 1123;
  wide.height = 794;
  wide.components = 1;
  addJpeg(*writer, jpegOfShape(JpegShape{}));
  addJpeg(*writer, jpegOfShape(wide));
  const std::string pdf = finished(std::move(writer));
  const auto offsets = checkedObjectOffsets(pdf);
  // Two pages make 5 x 2 + 4 = 14 objects. The second page's five are 7 to 11, with its image
  // first and its page object at 8; metadata, information and catalog move up to 12, 13 and 14.
  ASSERT_EQ(offsets.size(), 14u);
  EXPECT_EQ(objectText(pdf, offsets.at(1)), "1 0 obj\n<</Type/Pages /Kids [3 0 R 8 0 R] /Count 2>>\nendobj\n");
  EXPECT_NE(objectText(pdf, offsets.at(8)).find("/MediaBox[0 0 841.00 595.00]"), std::string::npos);
  // Image names count from 0 across the document, so the second page draws I1 and its resources
  // must define that same name.
  EXPECT_NE(objectText(pdf, offsets.at(9)).find("/I1 Do"), std::string::npos);
  EXPECT_EQ(objectText(pdf, offsets.at(11)), "11 0 obj\n<</ProcSet[/PDF/ImageB]/XObject<</I1 7 0 R>>>>\nendobj\n");
  EXPECT_NE(pdf.find("<</Root 14 0 R /Info 13 0 R /Size 15>>"), std::string::npos);
}

TEST(PdfWriter, RefusesWhatItCannotPlaceOrFinish) {
  const Bytes jpeg = jpegOfShape(JpegShape{});
  EXPECT_EQ(PdfWriterAddJpegPage(nullptr, 10, 10, jpeg.size(), jpeg.data(), true, 300, 300), 1);
  auto writer = a4Writer();
  // Width, resolution and data size are each zero in turn; a refused picture must not count as a
  // page.
  EXPECT_EQ(PdfWriterAddJpegPage(writer.get(), 0, 10, jpeg.size(), jpeg.data(), true, 300, 300), 1);
  EXPECT_EQ(PdfWriterAddJpegPage(writer.get(), 10, 10, jpeg.size(), jpeg.data(), true, 0, 300), 1);
  EXPECT_EQ(PdfWriterAddJpegPage(writer.get(), 10, 10, 0, jpeg.data(), true, 300, 300), 1);
  EXPECT_EQ(writer->pageCount, 0);
  // A document without a page is not finished.
  EXPECT_EQ(PdfWriterFinish(*writer, kDate, "", "a", "k", "s", "c"), 0);

  // A fresh writer for the second part: once finished, a document can be neither finished again
  // nor given another page.
  writer = a4Writer();
  addJpeg(*writer, jpeg);
  const std::int64_t size = PdfWriterFinish(*writer, kDate, "", "a", "k", "s", "c");
  ASSERT_GT(size, 0);
  EXPECT_EQ(PdfWriterFinish(*writer, kDate, "", "a", "k", "s", "c"), 0);
  EXPECT_EQ(PdfWriterAddJpegPage(writer.get(), 10, 10, jpeg.size(), jpeg.data(), true, 300, 300), 1);
  Bytes buffer(static_cast<std::size_t>(size), 0xAA);
  // One byte too little. The copy must then fail, leave length as it was and not touch the 0xAA
  // filling.
  std::size_t length = buffer.size() - 1;
  EXPECT_EQ(PdfWriterCopyOut(std::move(writer), buffer.data(), length), 1);
  EXPECT_EQ(length, buffer.size() - 1);
  EXPECT_EQ(buffer.front(), 0xAA) << "nothing is copied into a buffer too short";
}

TEST(PdfWriter, SkipsPagesBeyondTheLimitAndStaysValid) {
  JpegShape shape;
  shape.width = 8;
  shape.height = 8;
  const Bytes jpeg = jpegOfShape(shape);
  auto writer = a4Writer();
  // Fills the document to exactly the limit; each of these pages must still be accepted.
  for (int page = 0; page < kPdfMaxPages; ++page)
    ASSERT_EQ(PdfWriterAddJpegPage(writer.get(), 8, 8, jpeg.size(), jpeg.data(), true, 300, 300), 0) << page;
  ::testing::internal::CaptureStdout();
  // The page beyond the limit is refused with a message, and the document can still be finished
  // with the pages it has.
  EXPECT_EQ(PdfWriterAddJpegPage(writer.get(), 8, 8, jpeg.size(), jpeg.data(), true, 300, 300), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "Add JPEG into PDF Skipped. Reason: Reached Max Page Number (15256) in single PDF.\n");
  const std::string pdf = finished(std::move(writer));
  const auto offsets = checkedObjectOffsets(pdf);
  // 5 x 15256 + 4 = 76284 objects; /Size is one more because it counts the free entry 0.
  EXPECT_EQ(offsets.size(), 5u * 15256 + 4);
  EXPECT_NE(pdf.find("/Count 15256>>"), std::string::npos);
  EXPECT_NE(pdf.find("/Size 76285>>"), std::string::npos);
}

}  // namespace
}  // namespace orva
