/*
 * Runs IsValidUtf8 over short valid and broken sequences, each placed at several distances from
 * the start and once at the very end of a text, so that the verdict cannot depend on where the
 * bytes fall.
 */
#include "data/files/file_text.h"

#include <gtest/gtest.h>

#include <string>

namespace orva {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool valid;
};

class Utf8Check : public testing::TestWithParam<Utf8Case> {};

// Large files are checked in pieces of 16 KiB: every case also sits across a piece's end.
TEST_P(Utf8Check, HoldsWhereverTheBytesSit) {
  const Utf8Case& c = GetParam();
  // With 16384 bytes to a piece, a lead of 16381 lets a three-byte sequence end exactly at the
  // boundary, and 16382 leaves its last byte to the next piece.
  for (const std::size_t lead : {std::size_t{0}, std::size_t{16381}, std::size_t{16382}, std::size_t{16383},
                                 std::size_t{16384}, std::size_t{40000}}) {
    const std::string text = std::string(lead, 'a') + c.bytes + "tail";
    EXPECT_EQ(IsValidUtf8(text), c.valid) << "after " << lead << " bytes";
  }
  // No tail follows here: a sequence cut short must be refused at the text's end as well.
  EXPECT_EQ(IsValidUtf8(std::string(20000, 'a') + c.bytes), c.valid) << "at the end";
}

// LongContinuationRun is longer than one piece, so a piece can hold nothing but continuation
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Check,
    testing::Values(Utf8Case{"Ascii", "Model\tSN\r\n", true}, Utf8Case{"TwoByte", "Caf\xC3\xA9", true},
                    Utf8Case{"ThreeByte", "\xE2\x82\xAC", true}, Utf8Case{"FourByte", "\xF0\x9F\x98\x80", true},
                    Utf8Case{"ByteOrderMark", "\xEF\xBB\xBFx", true},
                    Utf8Case{"Windows1252", "Caf\xE9 \x80", false},
                    Utf8Case{"LoneContinuation", "\x80", false},
                    Utf8Case{"ThreeByteCutShort", "\xE2\x82", false},
                    Utf8Case{"FourByteCutByAscii", "\xF0\x9F\x98z", false},
                    Utf8Case{"Overlong", "\xC0\x80", false},
                    Utf8Case{"Surrogate", "\xED\xA0\x80", false},
                    Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", false},
                    Utf8Case{"LongContinuationRun", "\xC3" + std::string(30000, '\x80'), false}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

TEST(Utf8Check, EmptyTextIsValid) { EXPECT_TRUE(IsValidUtf8("")); }

}  // namespace
}  // namespace orva
