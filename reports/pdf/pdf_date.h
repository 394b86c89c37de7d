#pragma once
// The creation date of a PDF document, in the XMP form and the form of the information
// dictionary.
#include <ctime>
#include <string>
#include <string_view>

namespace orva {

// "YYYY-MM-DDTHH:MM:SS+HH:MM" of a local calendar time and its offset east of UTC in seconds
// (west is negative).
std::string IsoDateText(const std::tm& local, long utcOffsetSeconds);

// The moment in local time with its offset; the time in UTC with "+00:00" when the local time
// cannot be had.
std::string IsoDateText(std::time_t moment);

// "YYYY-MM-DDTHH:MM:SS+HH:MM" as "YYYYMMDDHHMMSS+HH'MM'" (the zone part only when the date has
// one).
std::string PdfDateFromIso(std::string_view isoDate);

}  // namespace orva
