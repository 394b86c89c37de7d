#include "instrument/text/text_routines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace orva {

void WStrCopy(char16_t* destination, const char16_t* source) {
  if (!source) {
    destination[0] = 0;
    return;
  }
  int i = 0;
  for (; source[i]; ++i) destination[i] = source[i];
  destination[i] = 0;
}

void WStrAppend(char16_t* destination, const char16_t* source) {
  WStrCopy(destination + WStrLength(destination), source);
}

void AnsiToWide(char16_t* destination, const char* source) {
  if (!source) {
    destination[0] = 0;
    return;
  }
  int i = 0;
  for (; source[i]; ++i)
    destination[i] = static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(source[i])));
  destination[i] = 0;
}

void WStrAppendAnsi(char16_t* destination, const char* source) {
  AnsiToWide(destination + WStrLength(destination), source);
}

void WideToAnsi(char* destination, const char16_t* source) {
  if (!source) {
    destination[0] = 0;
    return;
  }
  int i = 0;
  for (; source[i]; ++i) destination[i] = static_cast<char>(source[i] & 0xFF);
  destination[i] = 0;
}

int WStrLength(const char16_t* text) {
  if (!text) return 0;
  int n = 0;
  while (text[n]) ++n;
  return n;
}

namespace {

template <typename Char>
int findFromSecond(const Char* text, Char character) {
  if (!text || !text[0]) return -1;
  for (int i = 1; text[i]; ++i)
    if (text[i] == character) return i + 1;
  return -1;
}

}  // namespace

int WStrFindChar(const char16_t* text, char16_t character) { return findFromSecond(text, character); }

int StrFindChar(const char* text, char character) { return findFromSecond(text, character); }

int StrCountChar(const char* text, char character) {
  if (!text || !text[0]) return 0;
  int count = 0;
  for (int i = 1; text[i]; ++i)
    if (text[i] == character) ++count;
  return count;
}

namespace {

// A character as the wide routines see it: a byte widens with its sign, as AnsiToWide widens it.
char16_t wideUnit(char16_t c) { return c; }
char16_t wideUnit(char c) { return static_cast<char16_t>(static_cast<std::int16_t>(static_cast<signed char>(c))); }

// findFromSecond within the first n characters.
template <class Char>
int findFromSecondIn(const Char* text, int n, char16_t character) {
  for (int i = 1; i < n; ++i)
    if (wideUnit(text[i]) == character) return i + 1;
  return -1;
}

template <class Char>
float exponentForm(const Char* text, int length) {
  // Narrowed into a 32-byte buffer, as the callers' texts are short; longer ones are cut.
  char narrow[32];
  const int n = std::min(length, 31);
  for (int i = 0; i < n; ++i) narrow[i] = static_cast<char>(wideUnit(text[i]) & 0xFF);
  narrow[n] = 0;
  if (findFromSecondIn(text, length, u'.') == -1) {
    const int comma = findFromSecondIn(text, length, u',');
    if (comma != -1 && comma - 1 < n) narrow[comma - 1] = '.';
  }
  const char* first = narrow;
  const char* last = narrow + n;
  if (first < last && *first == '+') ++first;
  // Only digits make the number: the conversion would also read "nan" and "inf" at the start
  // of any text with an e in it ("nanometre").
  const char* digits = first < last && *first == '-' ? first + 1 : first;
  if (digits == last || (*digits != '.' && (*digits < '0' || *digits > '9'))) return 0.0f;
  double value = 0;
  if (std::from_chars(first, last, value).ec != std::errc()) return 0.0f;
  return static_cast<float>(value);
}

// The number of the first n characters, read in place: narrow texts need no wide copy first.
// Where the characters that shape a number stand, from the second one on, in one pass: whether
// an exponent letter is there, and the first point's and first comma's place as findFromSecondIn
// gives it (-1 for none).
struct NumberMarks {
  bool exponent = false;
  int point = -1;
  int comma = -1;
};

template <class Char>
NumberMarks markNumber(const Char* text, int n) {
  NumberMarks marks;
  for (int i = 1; i < n; ++i) {
    const char16_t c = wideUnit(text[i]);
    if (c == u'E' || c == u'e') {
      marks.exponent = true;
      break;
    }
    if (c == u'.' && marks.point == -1) marks.point = i + 1;
    if (c == u',' && marks.comma == -1) marks.comma = i + 1;
  }
  return marks;
}

template <class Char>
float textToFloat(const Char* text, int n) {
  const NumberMarks marks = markNumber(text, n);
  if (marks.exponent) return exponentForm(text, n);

  const int p = marks.point != -1 ? marks.point : marks.comma;
  const int integerEnd = p == -1 ? n : p - 1;
  int sign = 1;
  int i = 0;
  if (n > 0 && wideUnit(text[0]) == u'-') {
    sign = -1;
    i = 1;
  }
  // Accumulated wider than the callers' nine digits need, and saturated, so that long
  // texts give a large number instead of overflowing.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 20;
  std::int64_t value = 0;
  for (; i < integerEnd; ++i) {
    value = value * 10 + (static_cast<std::int64_t>(wideUnit(text[i])) - u'0');
    value = std::clamp(value, -kLimit, kLimit);
  }
  if (p == -1) return static_cast<float>(sign * value);

  float fraction = 0.0f;
  for (int k = n - 1; k >= p; --k) {
    fraction = static_cast<float>(static_cast<int>(wideUnit(text[k])) - u'0') + fraction;
    fraction = fraction * 0.1f;
  }
  return static_cast<float>(sign) * (static_cast<float>(value) + fraction);
}

constexpr int kNarrowNumberLimit = 127;

}  // namespace

float WStrToFloat(const char16_t* text) {
  if (!text) return 0.0f;
  return textToFloat(text, WStrLength(text));
}

int WStrToRoundedInt(const char16_t* text) {
  const float value = WStrToFloat(text);
  if (std::isnan(value)) return 0;
  constexpr float kMax = 2147483520.0f;  // largest float below 2^31
  return static_cast<int>(std::clamp(value, -kMax, kMax));
}

float StrToFloatAny(const char* text) {
  if (!text) return 0.0f;
  int n = 0;
  while (n < kNarrowNumberLimit && text[n]) ++n;
  return textToFloat(text, n);
}

float StrToFloatAny(std::string_view text) {
  const std::size_t end = std::min<std::size_t>(text.find('\0'), kNarrowNumberLimit);
  return textToFloat(text.data(), static_cast<int>(std::min(end, text.size())));
}

int FindLineEnd(std::string_view buffer, int start, int end) {
  if (start < 0) return -1;
  const auto size = static_cast<long long>(buffer.size());
  // The last position whose CR counts: the LF after it lies at end at most, and in the buffer.
  const long long last = std::min(std::max<long long>(start, std::min<long long>(end, size) - 1), size - 2);
  for (long long at = start; at <= last;) {
    const void* found = std::memchr(buffer.data() + at, '\r', static_cast<std::size_t>(last - at + 1));
    if (!found) return -1;
    at = static_cast<const char*>(found) - buffer.data();
    if (buffer[at + 1] == '\n') return static_cast<int>(at - start);
    ++at;
  }
  return -1;
}

}  // namespace orva
