/*
 * Checks that a broken-down local time and its offset in seconds become an ISO date, and that this
 * text becomes the PDF form.
 */
#include "reports/pdf/pdf_date.h"

#include <gtest/gtest.h>

namespace orva {
namespace {

TEST(PdfDate, LocalTimeCarriesItsOffsetFromUtc) {
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, so month 4 is May.
  local.tm_year = 2024 - 1900;
  local.tm_mon = 4;
  local.tm_mday = 1;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 7;
  struct Case {
    long offset;
    const char* iso;
    const char* pdf;
  };
  // The sign covers hours and minutes together: -12600 seconds are -03:30, not -04:30.
  const Case cases[] = {{8 * 3600, "2024-05-01T09:05:07+08:00", "20240501090507+08'00'"},
                        {-5 * 3600, "2024-05-01T09:05:07-05:00", "20240501090507-05'00'"},
                        {-(3 * 3600 + 30 * 60), "2024-05-01T09:05:07-03:30", "20240501090507-03'30'"},
                        {0, "2024-05-01T09:05:07+00:00", "20240501090507+00'00'"}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsoDateText(local, c.offset), c.iso);
    EXPECT_EQ(PdfDateFromIso(c.iso), c.pdf);
  }
  EXPECT_EQ(PdfDateFromIso("2024-05-01T09:05:07"), "20240501090507") << "a date without a zone keeps none";
}

}  // namespace
}  // namespace orva
