#include "app/firmware/firmware_version.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace orva {
namespace {

struct VersionCase {
  std::string_view current;
  std::string_view latest;
  bool upToDate;
};

TEST(IsUpToDate, ComparesFourNumericPartsSkippingLetters) {
  const VersionCase cases[] = {
      {"1.0.5.B12", "1.0.6.0", false},   // letters are skipped: 1.0.5.12
      {"1.0.5.B12", "1.0.5.12", true},   // equal after skipping
      {"1.0.5.12", "1.0.5.12", true},
      {"1.0.5.12", "1.0.10.0", false},   // parts compare as numbers, not as text
      {"1.0.10.0", "1.0.9.99", true},
      {"2.0", "1.9.9.9", true},
      {"1.0.5.12", "100", false},        // a model missing from the list
      {"101", "100", true},
      {"1.0.5.12", "0", true},           // no list: never a notice
      {"0", "0", true},
      {"", "0.0.0.1", false},
      {"1.2.3.4.9", "1.2.3.4.1", true},  // a fifth part is ignored
  };
  for (const VersionCase& c : cases)
    EXPECT_EQ(IsUpToDate(c.current, c.latest), c.upToDate) << c.current << " vs " << c.latest;
}

TEST(IsUpToDate, PartsBeyond32BitsCompareAsTheNumbersTheyWrite) {
  const VersionCase cases[] = {
      {"1.0.0.0", "4294967296.0.0.1", false},  // wrapped, the latest read as 0.0.0.1
      {"4294967296.0.0.1", "4294967295.9.9.9", true},
      {"1.0.0.4294967297", "1.0.0.2", true},
      {"99999999999999999999999999.1", "0", true},
      {"99999999999999999999999999.1", "99999999999999999999999999.2", false},
      {"0001.02", "1.2", true},  // leading zeros write the same number
      {"1.2", "0001.02", true},
      {"1.2", "0001.03", false},
  };
  for (const VersionCase& c : cases)
    EXPECT_EQ(IsUpToDate(c.current, c.latest), c.upToDate) << c.current << " vs " << c.latest;
}

TEST(IsWholeVersion, FourDottedRunsOfDigitsAndNothingElse) {
  const std::pair<std::string_view, bool> cases[] = {
      {"1.0.6.0", true},
      {"4294967296.0.0.10", true},
      {"1.0.9", false},  // a list cut inside its last dot
      {"1.0.9.", false},
      {"1.0..0", false},
      {".1.0.6", false},
      {"1.0.6.0.1", false},
      {"1.0.5.B12", false},
      {"1.0.6.0 ", false},  // the list reader trims values before asking
      {"", false},
  };
  for (const auto& [text, whole] : cases) EXPECT_EQ(IsWholeVersion(text), whole) << text;
}

}  // namespace
}  // namespace orva
