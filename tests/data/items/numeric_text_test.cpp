// Numeric text from input boxes and files: the exposure-box conversions and the two number checks,
// which differ on purpose at the ends of a text.
#include "data/items/numeric_text.h"

#include <gtest/gtest.h>

#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

// StripUnitToInt gives -1 when no 32-bit integer comes out: "abc ms", the empty text and
// 2147483648, one above the largest int32, all read so. DigitsOnly works on the same texts without
// a numeric range. It drops everything but ASCII digits and a leading minus, so "-1.5 ms" becomes
// "-15", and it falls back to "-50" when no digit is left.
TEST(ExposureText, StripUnitToIntAndDigitsOnly) {
  const struct {
    const char16_t* text;
    std::int32_t stripped;
    const char16_t* digits;
  } cases[] = {
      {u"250 ms", 250, u"250"},
      {u"-50 ms", -50, u"-50"},
      {u"-1.5 ms", -1, u"-15"},
      {u"abc ms", -1, u"-50"},
      {u"12", 12, u"12"},
      {u"a1b2", -1, u"12"},
      {u"-", -1, u"-50"},
      {u" ms", -1, u"-50"},
      {u"", -1, u"-50"},
      {u"1000 us", 1000, u"1000"},
      {u"+7 ms", 7, u"7"},
      {u"2147483647 ms", 2147483647, u"2147483647"},
      {u"-2147483648 ms", -2147483647 - 1, u"-2147483648"},
      {u"2147483648 ms", -1, u"2147483648"},
      {u"99999999999999999999 ms", -1, u"9999999999999999999"},
      {u"-99999999999999999999", -1, u"-999999999999999999"},
      {u"\u0661\u0662 ms", -1, u"-50"},  // Arabic-Indic digits are no digits here
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(StripUnitToInt(text), c.stripped);
    EXPECT_EQ(DigitsOnly(text), QString::fromUtf16(c.digits));
    // Long runs of nines come back shortened, and a minus sign counts toward the capacity.
    EXPECT_LE(DigitsOnly(text).size(), kDigitsOnlyCapacity);
  }
}

// The rows where the two columns differ hold the contract: a lone "-" passes just the 8-bit check,
// while ".", ",", ".5" and "5." pass just the wide one.
TEST(NumberChecks, WideAndEightBitTexts) {
  const struct {
    const char* text;
    bool wide;
    bool ansi;
  } cases[] = {
      {"-", false, true},      {"-5", true, true},      {"-5.", false, false}, {"-.5", true, true},
      {".", true, false},      {".5", true, false},     {"5.", true, false},   {"1,5", true, true},
      {"1.5.2", false, false}, {"1.5,2", false, false}, {"5-", false, false},  {"-abc", false, false},
      {"+5", false, false},    {"1e5", false, false},   {"", false, false},    {"12345", true, true},
      {"-0,25", true, true},   {"--5", false, false},   {"1 5", false, false}, {",", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(IsNumberText(QString::fromLatin1(c.text)), c.wide);
    EXPECT_EQ(IsNumberAnsi(c.text), c.ansi);
  }
}

// The 8-bit text holds the two UTF-8 bytes of U+0665, the same digit the wide checks get.
TEST(NumberChecks, OnlyAsciiDigitsCount) {
  EXPECT_FALSE(IsNumberText(QStringLiteral(u"\u0665")));
  EXPECT_FALSE(IsNumberText(QStringLiteral(u"-\u0665")));
  EXPECT_FALSE(IsNumberAnsi("\xd9\xa5"));
}

}  // namespace
}  // namespace orva
