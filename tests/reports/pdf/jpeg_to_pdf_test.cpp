/*
 * Converts JPEG files to PDF files on disk with ConvertJpegToPdf and judges the result from
 * outside: by its return value, its output, the folder's contents and what other programs read
 * from the PDF. The first group of tests works through a fixture that gives each test its own
 * temporary folder and captures what the converter prints. The second group hands the PDF to qpdf
 * and the poppler tools, which must be installed, and compares the extracted and rendered picture
 * with the one put in. Locale and environment variables belong to the whole process, so the tests
 * that change them also put them back.
 */
#include "reports/pdf/jpeg_to_pdf.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include "pdf_test_support.h"
#include "reports/page/jpeg_encoder.h"

namespace orva {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::JpegShape;

Bytes readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs a shell command; its exit status, with what it printed in output.
int run(const std::string& command, std::string& output) {
  // The redirection mixes error output into the same pipe, so a failing tool's message shows up in
  // the test's report. -1 stands for a pipe that didn't open or a command ended by a signal; a
  // tool that isn't installed gives the shell's own status 127.
  output.clear();
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep the shell from splitting or expanding the path, which must hold no single
// quote itself.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// A picture whose left half is red and right half blue (gray: dark and light).
QImage twoHalves(int width, int height, bool gray) {
  QImage picture(width, height, gray ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.setPixelColor(x, y, x < width / 2 ? (gray ? QColor(40, 40, 40) : QColor(Qt::red))
                                                : (gray ? QColor(220, 220, 220) : QColor(Qt::blue)));
  return picture;
}

Bytes jpegOf(const QImage& picture) { return EncodeJpeg(picture, 90); }

// Sets or clears an environment variable for the life of the object.
class EnvironmentValue {
 public:
  // A null value clears the variable. The old value is copied into a string because the pointer
  // from getenv may become invalid with the setenv that follows.
  EnvironmentValue(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that didn't exist before is removed again instead of being left empty, since the
  // two can mean different things to the code that reads them.
  ~EnvironmentValue() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, at the end of another scope.
  EnvironmentValue(const EnvironmentValue&) = delete;
  EnvironmentValue& operator=(const EnvironmentValue&) = delete;

 private:
  // Kept as a pointer, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> previous_;
};

class ConvertJpegToPdfTest : public ::testing::Test {
 protected:
  fs::path path(const char* name) const { return fs::path(folder_.path().toStdString()) / name; }
  // Sorted because a directory is listed in no particular order, and the tests compare the whole
  // list.
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(folder_.path().toStdString())))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Converts quietly (the writer says "Done." on success).
  int convert(const fs::path& jpeg, const fs::path& pdf) {
    ::testing::internal::CaptureStdout();
    const int result = ConvertJpegToPdf(jpeg, pdf);
    lastOutput_ = ::testing::internal::GetCapturedStdout();
    return result;
  }
  // What the latest convert printed to standard output; each call replaces it.
  std::string lastOutput_;

 private:
  QTemporaryDir folder_;
};

TEST_F(ConvertJpegToPdfTest, WritesTheDocumentAndSaysDone) {
  const Bytes jpeg = jpegOf(twoHalves(124, 175, false));
  writeAll(path("page.jpg"), jpeg);
  ASSERT_EQ(convert(path("page.jpg"), path("report.pdf")), 0);
  EXPECT_EQ(lastOutput_, "Done.\n");
  const std::string pdf = testing::asText(readAll(path("report.pdf")));
  testing::checkedObjectOffsets(pdf);
  // Finding the whole file as one piece in the PDF shows that the picture was not encoded again.
  EXPECT_NE(pdf.find(testing::asText(jpeg)), std::string::npos);
  EXPECT_EQ(folderEntries(), (std::vector<std::string>{"page.jpg", "report.pdf"})) << "no temporary file is left";
}

TEST_F(ConvertJpegToPdfTest, FailuresWriteNoPdfAndLeaveAnEarlierOneWhole) {
  JpegShape lossless;
  lossless.frame = 0xC3;
  writeAll(path("lossless.jpg"), testing::jpegOfShape(lossless));
  JpegShape cmyk;
  cmyk.components = 4;
  writeAll(path("cmyk.jpg"), testing::jpegOfShape(cmyk));
  writeAll(path("text.jpg"), Bytes{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'});
  writeAll(path("empty.jpg"), Bytes{});
  // The first two have a readable header but an unsuitable picture, the next two are no JPEG, and
  // the last file doesn't exist.
  const char* refused[] = {"lossless.jpg", "cmyk.jpg", "text.jpg", "empty.jpg", "missing.jpg"};
  for (const char* name : refused) {
    EXPECT_EQ(convert(path(name), path("new.pdf")), 1) << name;
    EXPECT_FALSE(fs::exists(path("new.pdf"))) << name;
  }

  writeAll(path("good.jpg"), jpegOf(twoHalves(40, 60, false)));
  // The input is good here, so the failure comes from the target's folder, which isn't there.
  EXPECT_EQ(convert(path("good.jpg"), path("missing-folder/new.pdf")), 1);

  // A refused conversion must leave these eight bytes alone, while a successful one to the same
  // path replaces them.
  const Bytes earlier{'%', 'P', 'D', 'F', '-', 'o', 'l', 'd'};
  writeAll(path("earlier.pdf"), earlier);
  EXPECT_EQ(convert(path("lossless.jpg"), path("earlier.pdf")), 1);
  EXPECT_EQ(readAll(path("earlier.pdf")), earlier);
  EXPECT_EQ(convert(path("good.jpg"), path("earlier.pdf")), 0);
  EXPECT_NE(readAll(path("earlier.pdf")), earlier);
  // After eight conversions, seven of them failed, the folder holds the inputs and the one PDF:
  // neither new.pdf nor a temporary file is left.
  EXPECT_EQ(folderEntries(), (std::vector<std::string>{"cmyk.jpg", "earlier.pdf", "empty.jpg", "good.jpg",
                                                       "lossless.jpg", "text.jpg"}));
}

TEST_F(ConvertJpegToPdfTest, AuthorIsTheUserOfTheProcessEscaped) {
  writeAll(path("page.jpg"), jpegOf(twoHalves(40, 60, false)));
  struct Case {
    const char* sudoUser;
    const char* user;
    const char* author;
  };
  // SUDO_USER goes before USER, and with neither set the author is "anonymous". Parentheses and
  // backslashes are escaped in a literal string; a name beyond ASCII becomes UTF-16 in hex behind
  // the mark FEFF, so that the bytes C3 BC turn into 00FC.
  const Case cases[] = {{"ad(min)", "anna", "/Author (ad\\(min\\))\n"},
                        {nullptr, "back\\slash", "/Author (back\\\\slash)\n"},
                        {nullptr, "J\xC3\xBCrgen", "/Author <FEFF004A00FC007200670065006E>\n"},
                        {nullptr, nullptr, "/Author (anonymous)\n"}};
  for (const Case& c : cases) {
    EnvironmentValue sudoUser("SUDO_USER", c.sudoUser);
    EnvironmentValue user("USER", c.user);
    // Cleared as well, so that values from the machine's own login can't decide the outcome. All
    // four variables are restored at the end of each round.
    EnvironmentValue userName("USERNAME", nullptr);
    EnvironmentValue logName("LOGNAME", nullptr);
    ASSERT_EQ(convert(path("page.jpg"), path("report.pdf")), 0);
    const std::string pdf = testing::asText(readAll(path("report.pdf")));
    EXPECT_NE(pdf.find(c.author), std::string::npos) << c.author;
    // The time of the conversion isn't known here, so just the form is checked: 14 digits, a sign
    // and the offset.
    EXPECT_TRUE(std::regex_search(pdf, std::regex("/CreationDate \\(D:[0-9]{14}[+-][0-9]{2}'[0-9]{2}'\\)\n")));
  }
}

// The document read by qpdf and poppler, as a user's viewer would, with the program and the
// readers in the C locale and in German (comma decimals).
class PdfReaders : public ::testing::TestWithParam<const char*> {
 protected:
  // Runs even when an assertion or a skip leaves the test early; otherwise the German locale would
  // stay set for the tests that follow.
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
  QTemporaryDir folder_;
};

TEST_P(PdfReaders, ReadTheConvertedPageAsAUserWould) {
  const std::string locale = GetParam();
  if (!std::setlocale(LC_ALL, locale.c_str())) GTEST_SKIP() << "locale " << locale << " not installed";
  // Put before each command, because setlocale changes this process and not the programs it
  // starts.
  const std::string environment = "LC_ALL=" + locale + " ";
  const fs::path folder(folder_.path().toStdString());

  for (const bool gray : {false, true}) {
    SCOPED_TRACE(gray ? "gray" : "colour");
    const Bytes jpeg = jpegOf(twoHalves(1240, 1754, gray));
    const fs::path jpegPath = folder / (gray ? "gray.jpg" : "colour.jpg");
    const fs::path pdfPath = folder / (gray ? "gray.pdf" : "colour.pdf");
    writeAll(jpegPath, jpeg);
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(ConvertJpegToPdf(jpegPath, pdfPath), 0);
    ::testing::internal::GetCapturedStdout();

    std::string output;
    ASSERT_EQ(run(environment + "qpdf --check " + quoted(pdfPath), output), 0) << output;
    EXPECT_NE(output.find("No syntax or stream encoding errors found"), std::string::npos) << output;

    ASSERT_EQ(run(environment + "pdfinfo " + quoted(pdfPath), output), 0) << output;
    EXPECT_TRUE(std::regex_search(output, std::regex("Pages:\\s+1\n"))) << output;
    EXPECT_TRUE(std::regex_search(output, std::regex("Page size:\\s+595 x 841 pts"))) << output;
    EXPECT_TRUE(std::regex_search(output, std::regex("Producer:\\s+ORVA ONE JPEG to PDF writer"))) << output;

    const fs::path imagePrefix = folder / (gray ? "gray-image" : "colour-image");
    // With -j a JPEG stream is written out as it is stored, so the comparison below is of the
    // embedded bytes; 000 is the first image.
    ASSERT_EQ(run(environment + "pdfimages -j " + quoted(pdfPath) + " " + quoted(imagePrefix), output), 0)
        << output;
    EXPECT_EQ(readAll(imagePrefix.string() + "-000.jpg"), jpeg) << "the JPEG comes back byte for byte";

    const fs::path renderPrefix = folder / (gray ? "gray-render" : "colour-render");
    // 36 dpi is half a pixel per point: 595 x 36 / 72 gives 297 in whole numbers and 841 gives
    // 420. The tolerance of 1 below leaves room for the renderer's rounding.
    ASSERT_EQ(run(environment + "pdftoppm -png -r 36 " + quoted(pdfPath) + " " + quoted(renderPrefix), output), 0)
        << output;
    const QImage rendered(QString::fromStdString(renderPrefix.string() + "-1.png"));
    ASSERT_FALSE(rendered.isNull());
    EXPECT_NEAR(rendered.width(), 595 * 36 / 72, 1);
    EXPECT_NEAR(rendered.height(), 841 * 36 / 72, 1);
    // Sampled in the middle of each half, away from the edge between the colours, where JPEG
    // compression and scaling mix them.
    const QColor left = rendered.pixelColor(rendered.width() / 4, rendered.height() / 2);
    const QColor right = rendered.pixelColor(rendered.width() * 3 / 4, rendered.height() / 2);
    if (gray) {
      EXPECT_NEAR(left.red(), 40, 12);
      EXPECT_NEAR(right.red(), 220, 12);
    } else {
      EXPECT_GT(left.red(), 200);
      EXPECT_LT(left.blue(), 60);
      EXPECT_GT(right.blue(), 200);
      EXPECT_LT(right.red(), 60);
    }
  }
}

// The names are spelled out because "de_DE.UTF-8" has characters that a test name may not contain.
INSTANTIATE_TEST_SUITE_P(Locales, PdfReaders, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& info) { return std::string(info.index == 0 ? "C" : "German"); });

}  // namespace
}  // namespace orva
