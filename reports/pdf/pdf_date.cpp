/*
 * Formats a moment as ISO text and rewrites that text into the PDF form. The time_t overload finds
 * the calendar time and offset and hands them to the other overload. PdfDateFromIso works on
 * character positions, so it relies on the fixed widths that appendDigits pads to.
 */
#include "reports/pdf/pdf_date.h"

#include <cstdlib>

#include "reports/pdf/pdf_text.h"

namespace orva {
namespace {

void appendDigits(std::string& out, long value, std::size_t width) {
  std::string digits;
  AppendInt(digits, value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out.append(digits);
}

}  // namespace

std::string IsoDateText(const std::tm& local, long utcOffsetSeconds) {
  std::string out;
  appendDigits(out, local.tm_year + 1900L, 4);
  out.push_back('-');
  appendDigits(out, local.tm_mon + 1L, 2);
  out.push_back('-');
  appendDigits(out, local.tm_mday, 2);
  out.push_back('T');
  appendDigits(out, local.tm_hour, 2);
  out.push_back(':');
  appendDigits(out, local.tm_min, 2);
  out.push_back(':');
  appendDigits(out, local.tm_sec, 2);
  out.push_back(utcOffsetSeconds < 0 ? '-' : '+');
  // The sign is already written, so the magnitude is split: -12600 seconds are 210 minutes, giving
  // "-03:30".
  const long minutes = std::labs(utcOffsetSeconds) / 60;
  appendDigits(out, minutes / 60, 2);
  out.push_back(':');
  appendDigits(out, minutes % 60, 2);
  return out;
}

std::string IsoDateText(std::time_t moment) {
  std::tm calendar{};
  if (localtime_r(&moment, &calendar) != nullptr) return IsoDateText(calendar, calendar.tm_gmtoff);
  if (gmtime_r(&moment, &calendar) != nullptr) return IsoDateText(calendar, 0);
  // Empty text tells the caller that neither conversion worked.
  return {};
}

std::string PdfDateFromIso(std::string_view isoDate) {
  // Index of the zone sign, after 10 date characters, the T and 8 time characters. "+01:00" there
  // becomes "+01'00'".
  constexpr std::size_t kZone = 19;
  std::string out;
  for (std::size_t i = 0; i < isoDate.size() && i < kZone; ++i)
    if (isoDate[i] >= '0' && isoDate[i] <= '9') out.push_back(isoDate[i]);
  if (isoDate.size() >= kZone + 6 && (isoDate[kZone] == '+' || isoDate[kZone] == '-')) {
    out.push_back(isoDate[kZone]);
    out.append(isoDate.substr(kZone + 1, 2));
    out.push_back('\'');
    out.append(isoDate.substr(kZone + 4, 2));
    out.push_back('\'');
  }
  return out;
}

}  // namespace orva
