/*
 * Holds IsWorkbookFile to a table of leading bytes: compound documents, zip archives and UTF-16
 * little-endian text take the workbook route, the other contents do not.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/files/file_signature.h"

namespace orva {
namespace {

struct SignatureCase {
  const char* name;
  // A std::string, not a C string, since the bytes may include zeros.
  std::string bytes;
  bool workbook;
};

class FileSignature : public testing::TestWithParam<SignatureCase> {};

TEST_P(FileSignature, DecidesTheWorkbookRouteFromTheFirstBytes) {
  EXPECT_EQ(IsWorkbookFile(GetParam().bytes), GetParam().workbook);
}

// Literals with a zero byte are built with an explicit length: "\0\xCF\x11" taken as a C string
// would end at once, and the case would test empty input instead.
INSTANTIATE_TEST_SUITE_P(
    Bytes, FileSignature,
    testing::Values(SignatureCase{"CompoundDocument", std::string("\xD0\xCF\x11\xE0\xA1\xB1", 6), true},
                    SignatureCase{"ZipArchive", std::string("PK\x03\x04", 4), true},
                    SignatureCase{"Utf16Mark", std::string("\xFF\xFEM\0", 4), true},
                    SignatureCase{"Utf16MarkAlone", std::string("\xFF\xFE", 2), true},
                    SignatureCase{"MeasureFileText", "Model Name\tTZ840A\r\n", false},
                    SignatureCase{"Empty", "", false},
                    SignatureCase{"ZeroByteFirst", std::string("\0\xCF\x11", 3), false},
                    SignatureCase{"ZeroByteEndsTheSignature", std::string("PK\0\x04", 4), false},
                    SignatureCase{"CompoundDocumentCutShort", std::string("\xD0\xCF", 2), false},
                    SignatureCase{"Utf8Mark", "\xEF\xBB\xBFModel", false},
                    SignatureCase{"Utf16BigEndianMark", std::string("\xFE\xFF\0M", 4), false}),
    [](const testing::TestParamInfo<SignatureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orva
