/*
 * Checks the text helpers: searching, copying between 8-bit and 16-bit characters, reading numbers
 * and finding line ends. The number tests tie the narrow and wide parsers together by demanding
 * equal results for the same text, under different process locales. Many cases fix unusual results
 * that callers may depend on, such as positions one past the match, so a changed expectation here
 * means changed behaviour for them.
 */
#include "instrument/text/text_routines.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace orva;

TEST(TextSearch, IndexZeroIsNeverExaminedAndPositionsAreOnePastTheMatch) {
  struct Case {
    const char* text;
    char character;
    int found;
    int count;
  };
  // In ",a,b" the comma at index 0 is skipped and the one at index 2 is reported as 3. The count
  // skips index 0 too, so it is 1.
  const Case cases[] = {
      {"a,b", ',', 2, 1},   {"abc", 'a', -1, 0},  {",a,b", ',', 3, 1},
      {"", ',', -1, 0},     {"x", 'x', -1, 0},    {"a,,", ',', 2, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrFindChar(c.text, c.character), c.found) << c.text;
    EXPECT_EQ(StrCountChar(c.text, c.character), c.count) << c.text;
    std::u16string wide(c.text, c.text + std::char_traits<char>::length(c.text));
    EXPECT_EQ(WStrFindChar(wide.c_str(), static_cast<char16_t>(c.character)), c.found) << c.text;
  }
}

TEST(TextCopy, NullSourcesGiveEmptyTexts) {
  // The buffers start with text in them, so an empty result shows that the terminator was really
  // written.
  char16_t wide[8] = {u'x', u'y', 0};
  char narrow[8] = "xy";
  AnsiToWide(wide, nullptr);
  EXPECT_EQ(wide[0], 0);
  WStrCopy(wide, nullptr);
  EXPECT_EQ(wide[0], 0);
  WideToAnsi(narrow, nullptr);
  EXPECT_EQ(narrow[0], 0);
  EXPECT_EQ(WStrLength(nullptr), 0);
}

TEST(TextCopy, WidenNarrowAndAppend) {
  char16_t wide[32];
  AnsiToWide(wide, "ab");
  // The appends continue from the terminator left by the call before, so the buffer must already
  // hold a finished text and have room for the rest.
  WStrAppendAnsi(wide, "cd");
  WStrAppend(wide, u"ef");
  EXPECT_EQ(std::u16string(wide), u"abcdef");
  EXPECT_EQ(WStrLength(wide), 6);
  char narrow[32];
  WideToAnsi(narrow, u"x\u0141y");  // low byte of U+0141 is 0x41
  EXPECT_STREQ(narrow, "xAy");
}

TEST(TextCopy, BytesAboveAsciiAreSignExtended) {
  char16_t wide[4];
  const char text[] = {'\xE9', 0};
  AnsiToWide(wide, text);
  // As a signed byte 0xE9 is negative, so widening fills the high byte with ones. Narrowing keeps
  // the low byte only, which brings 0xE9 back.
  EXPECT_EQ(wide[0], static_cast<char16_t>(0xFFE9));
  char back[4];
  WideToAnsi(back, wide);
  EXPECT_EQ(static_cast<unsigned char>(back[0]), 0xE9);
}

struct NumberCase {
  const char16_t* text;
  float value;
};

class NumberParsing : public ::testing::TestWithParam<const char*> {};

TEST_P(NumberParsing, SameResultsWhateverTheProcessLocale) {
  // German uses a comma for decimals; the parsers must not care.
  const char* locale = GetParam();
  // A failed setlocale leaves the locale as it was, so skipping here needs no clean-up.
  if (locale && !std::setlocale(LC_ALL, locale)) GTEST_SKIP() << "locale " << locale << " not installed";
  const NumberCase cases[] = {
      {u"-12.75", -12.75f}, {u"7,5", 7.5f},     {u"2.5e2", 250.0f}, {u"12.5", 12.5f},
      {u"12,5", 12.5f},     {u"-0.25", -0.25f}, {u"3", 3.0f},       {u"1.5E-3", 0.0015f},
      {u"1,5E-3", 0.0015f}, {u"+4e1", 40.0f},   {u"123456789", 123456789.0f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(WStrToFloat(c.text), c.value);
  EXPECT_FLOAT_EQ(StrToFloatAny("-12.75"), -12.75f);
  EXPECT_FLOAT_EQ(StrToFloatAny("7,5"), 7.5f);
  // The locale belongs to the whole process, so it is put back for the tests that run afterwards.
  std::setlocale(LC_ALL, "C");
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberParsing, ::testing::Values("C", "de_DE.UTF-8"));

// Despite the name nothing is rounded: 9.99 gives 9. Negative values also move toward zero, so
// -2.9 gives -2 where rounding down would give -3.
TEST(NumberParsing, RoundedIntTruncatesTowardZero) {
  EXPECT_EQ(WStrToRoundedInt(u"9.99"), 9);
  EXPECT_EQ(WStrToRoundedInt(u"2.9"), 2);
  EXPECT_EQ(WStrToRoundedInt(u"-2.9"), -2);
}

TEST(NumberParsing, WordsWithAnExponentLetterAreNoNumber) {
  // Typed texts reach the exponent form whenever they hold an e; only digits make a number.
  const char16_t* words[] = {u"nanometre", u"nan e", u"-nan(1)e", u"NaNe", u"infrared e", u"-inference"};
  for (std::size_t i = 0; i < std::size(words); ++i) {
    EXPECT_EQ(WStrToFloat(words[i]), 0.0f) << "word " << i;
    EXPECT_EQ(WStrToRoundedInt(words[i]), 0) << "word " << i;
  }
  // A number may start with its separator, so a check for digits must not insist on one in front.
  EXPECT_FLOAT_EQ(WStrToFloat(u"-.5e1"), -5.0f);
}

TEST(NumberParsing, LongAndOddTextsStayDefined) {
  // Far more than nine digits, a lone sign, separators at the ends, a long exponent form:
  // any value will do, but no overflow and no read outside the text (UBSan/ASan check it).
  const char16_t* texts[] = {u"99999999999999999999999999", u"-", u"5.", u",5", u"1e", u"",
                             u"1234567890123456789012345678901234567890e5", u"-99999999999999999999.5"};
  for (const char16_t* t : texts) (void)WStrToFloat(t);
  EXPECT_GT(WStrToFloat(u"99999999999999999999"), 1e9f);
  // Values too large for an int stop at 2147483520, which is 2^31 - 128, the largest float below
  // 2^31. The next float, 2^31 itself, would overflow the conversion.
  EXPECT_EQ(WStrToRoundedInt(u"99999999999999999999"), 2147483520);
  std::string longText(300, '7');
  (void)StrToFloatAny(longText.c_str());
}

TEST(NumberParsing, NarrowTextsReadAsTheirWideForm) {
  // Bytes above 127 widen with their sign, as AnsiToWide widens them.
  const char* texts[] = {"-12.75", "7,5", ".5", "5.", "-", "", "1.5E-3", "+4e1", "\xC3\xA9.5", "9\xFF.\x80",
                         "99999999999999999999.5", "nanometre"};
  for (const char* t : texts) {
    // AnsiToWide is given no buffer size, so the array must be longer than the longest text in the
    // list.
    char16_t wide[64];
    AnsiToWide(wide, t);
    // The comparison is exact, with no tolerance, so both forms have to reach the value by the
    // same arithmetic. The view and the pointer overload are each checked.
    EXPECT_EQ(StrToFloatAny(std::string_view(t)), WStrToFloat(wide)) << t;
    EXPECT_EQ(StrToFloatAny(t), WStrToFloat(wide)) << t;
  }
}

TEST(NumberParsing, NarrowViewsEndWhereTheViewOrANulDoes) {
  // A cell of a row is read alone: what follows it in the row is no part of its number.
  EXPECT_EQ(StrToFloatAny(std::string_view("12.5678\t3", 4)), WStrToFloat(u"12.5"));
  // Only "1.5" lies within the view; reading on to the exponent would give 1500.
  EXPECT_EQ(StrToFloatAny(std::string_view("1.5e3", 3)), 1.5f);
  // The view is five characters long, but the NUL at index 3 ends the number before the 9.
  EXPECT_EQ(StrToFloatAny(std::string_view("2.5\0" "9", 5)), 2.5f);
  const std::string longText = "1." + std::string(200, '7');
  // Texts of 200 digits and more must give the same value whether their end is known from the view
  // or from the terminator.
  EXPECT_EQ(StrToFloatAny(longText), StrToFloatAny(longText.c_str()));
  const std::string longInteger(200, '9');
  EXPECT_EQ(StrToFloatAny(longInteger), StrToFloatAny(longInteger.c_str()));
}

TEST(FindLineEnd, FindsCarriageReturnLineFeed) {
  const std::string text = "ab\r\ncd";
  // The result counts from the start index, not from the beginning of the text, and -1 means no
  // line end was found.
  EXPECT_EQ(FindLineEnd(text, 0, 6), 2);
  EXPECT_EQ(FindLineEnd(text, 4, 6), -1);
  EXPECT_EQ(FindLineEnd(text, 2, 3), 0) << "start itself is examined and LF may be at index end";
  EXPECT_EQ(FindLineEnd("a\rb\r\n", 0, 5), 3) << "a lone CR is not a line end";
  EXPECT_EQ(FindLineEnd("ab\r\n", 0, 2), -1) << "a CR at index end is not looked at";
  EXPECT_EQ(FindLineEnd("ab\r\n", 2, 1), 0) << "start is examined even past end";
  EXPECT_EQ(FindLineEnd("\r\r\r\n", 0, 4), 2) << "CRs before the pair are passed over";
}

TEST(FindLineEnd, NeverReadsPastTheBuffer) {
  const std::string text = "abc\r";
  // The CR is the last character, so there is no LF to look at, and the search must stop at the
  // view's end even when the end index lies beyond it.
  EXPECT_EQ(FindLineEnd(text, 0, 4), -1);
  EXPECT_EQ(FindLineEnd(text, 3, 100), -1);
  EXPECT_EQ(FindLineEnd(text, 10, 20), -1);
  EXPECT_EQ(FindLineEnd(std::string_view(), 0, 0), -1);
}
