// The measurement view's exposure box: its lists, its code and typed exposures.
#include <gtest/gtest.h>

#include "tests/data/qstring_printing.h"
#include "view/page/view_exposure.h"

namespace orva {
namespace {

// Checks three functions against fixed expectations: exposureList builds the box's items and picks
// the one shown at first, exposureCode turns the box's text into a number, and typedExposure
// judges text typed into the box. The microsecond switch and the flag together choose the range,
// and the tests must agree on it: 6 to 1000 ms with flag 1, up to 20000 ms with flag 0, 300 to
// 1000000 us with either. Everything is passed as arguments, so the tests share no state and run
// in any order.
TEST(ExposureList, MillisecondsFollowTheWordingAndMicrosecondsReplaceThem) {
  const ExposureList lux = exposureList(false, 1);
  EXPECT_EQ(lux.items.size(), 23);
  EXPECT_EQ(lux.items.front(), QStringLiteral("6 ms"));
  EXPECT_EQ(lux.items.back(), QStringLiteral("1000 ms"));
  EXPECT_EQ(lux.items[lux.chosen], QStringLiteral("100 ms"));

  const ExposureList luminance = exposureList(false, 0);
  EXPECT_EQ(luminance.items.size(), 42);
  EXPECT_EQ(luminance.items.back(), QStringLiteral("20000 ms"));
  EXPECT_EQ(luminance.items[luminance.chosen], QStringLiteral("100 ms"));

  // In microseconds the flag must make no difference. Item 7 is also the item that a refused
  // microsecond entry falls back to in the typed cases below.
  for (const std::uint8_t flag : {0, 1}) {
    const ExposureList micro = exposureList(true, flag);
    EXPECT_EQ(micro.items.size(), 35);
    EXPECT_EQ(micro.items.front(), QStringLiteral("300 us"));
    EXPECT_EQ(micro.items.back(), QStringLiteral("1000000 us"));
    EXPECT_EQ(micro.chosen, 7);
    EXPECT_EQ(micro.items[micro.chosen], QStringLiteral("1000 us"));
  }
}

TEST(ExposureCode, AutomaticIsThirteenWhateverTheBoxShows) {
  // The first argument outranks the text: the same "500 ms" gives the automatic code with it set
  // and 500 without.
  EXPECT_EQ(exposureCode(true, QStringLiteral("500 ms"), true, false), kAutomaticExposureCode);
  EXPECT_EQ(exposureCode(false, QStringLiteral("500 ms"), true, false), 500);
  EXPECT_EQ(exposureCode(false, QStringLiteral("2000 us"), true, true), 2000);
  // Digits after a stray character still count, so 12x3 gives 123 and not 12.
  EXPECT_EQ(exposureCode(false, QStringLiteral("12x3"), false, false), 123);
  // Text without a digit yields -50, not 0.
  EXPECT_EQ(exposureCode(false, QStringLiteral("abc"), false, false), -50);
}

struct TypedCase {
  const char* text;
  bool microseconds;
  std::uint8_t luxFlag;
  bool accepted;
  std::int32_t value;
  const char* boxText;
  // -1 selects no list item, even for texts the list holds, such as "20000 ms" or the 100 ms
  // fallback. The microsecond fallback is the one that names its item.
  int chosenItem;
  // A hidden word is reported beside a refusal: accepted stays false and the fallback value is
  // still filled in. Case matters, so "Sum up" is no hidden word.
  HiddenWord word;
};

TEST(TypedExposure, NumbersInRangeAreTakenAndEverythingElseFallsBack) {
  const TypedCase cases[] = {
      {"1500", false, 0, true, 1500, "1500 ms", -1, HiddenWord::None},
      {"1500", false, 1, false, 100, "100 ms", -1, HiddenWord::None},
      {"5", false, 1, false, 100, "100 ms", -1, HiddenWord::None},
      {"6", false, 1, true, 6, "6 ms", -1, HiddenWord::None},
      {"20000 ms", false, 0, true, 20000, "20000 ms", -1, HiddenWord::None},
      {"299", true, 1, false, 1000, "1000 us", 7, HiddenWord::None},
      {"300", true, 1, true, 300, "300 us", -1, HiddenWord::None},
      {"1000001", true, 0, false, 1000, "1000 us", 7, HiddenWord::None},
      // Digits beyond 32 bits would wrap into range; they are out of range.
      {"4294967396", false, 1, false, 100, "100 ms", -1, HiddenWord::None},
      {"9999999999999999999", true, 1, false, 1000, "1000 us", 7, HiddenWord::None},
      {"-50", false, 1, false, 100, "100 ms", -1, HiddenWord::None},
      {"sum up", false, 1, false, 100, "100 ms", -1, HiddenWord::ShowAveraged},
      {"sum nix", true, 1, false, 1000, "1000 us", 7, HiddenWord::HideAveraged},
      {"Sum up", false, 1, false, 100, "100 ms", -1, HiddenWord::None},
  };
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.text);
    const TypedViewExposure typed = typedExposure(QString::fromLatin1(c.text), c.microseconds, c.luxFlag);
    EXPECT_EQ(typed.accepted, c.accepted);
    EXPECT_EQ(typed.value, c.value);
    EXPECT_EQ(typed.boxText, QString::fromLatin1(c.boxText));
    EXPECT_EQ(typed.chosenItem, c.chosenItem);
    EXPECT_EQ(typed.word, c.word);
  }
}

}  // namespace
}  // namespace orva
