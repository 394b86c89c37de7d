#include "data/items/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace orva {
namespace {

struct PatternShape {
  int minInteger = 1;
  int requiredDecimals = 0;
  int optionalDecimals = 0;
  bool grouped = false;
};

PatternShape ShapeOf(std::string_view pattern) {
  PatternShape shape;
  int integerZeros = 0;
  const std::size_t point = pattern.find('.');
  for (char c : pattern.substr(0, point)) {
    if (c == '0') ++integerZeros;
    if (c == ',') shape.grouped = true;
  }
  if (point != std::string_view::npos) {
    for (char c : pattern.substr(point + 1)) {
      if (c == '0') ++shape.requiredDecimals;
      if (c == '#') ++shape.optionalDecimals;
    }
  }
  shape.minInteger = std::max(1, integerZeros);
  return shape;
}

// Decimals beyond these say nothing of a 32-bit float.
constexpr int kMaxDecimals = 40;

// A whole number as decimal digits without leading zeros ("0" for zero).
struct ScaledDigits {
  std::array<char, 96> digits{};  // 39 integer digits of the largest float, kMaxDecimals, a carry
  int count = 0;
};

// The magnitude times 10^decimals rounded half away from zero. The rounding works on the 17
// significant digits of the value: a 32-bit float is never closer to a tie than they can tell, so
// a tie is a true tie and nothing else is taken for one.
ScaledDigits ScaleAndRound(float magnitude, int decimals) {
  char text[40];
  const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(magnitude),
                                     std::chars_format::scientific, 16);
  char significant[17];
  int significantCount = 0;
  const char* p = text;
  for (; p < written.ptr && *p != 'e'; ++p) {
    if (*p != '.' && significantCount < 17) significant[significantCount++] = *p;
  }
  int exponent = 0;
  if (p < written.ptr) {
    ++p;
    if (*p == '+') ++p;
    std::from_chars(p, written.ptr, exponent);
  }

  ScaledDigits scaled;
  const int kept = exponent + 1 + decimals;  // digits up to the last decimal place
  // Slot 0 takes a carry out of the first digit.
  scaled.digits[0] = '0';
  const int length = std::max(kept, 0);
  for (int i = 0; i < length; ++i)
    scaled.digits[static_cast<std::size_t>(i + 1)] = i < significantCount ? significant[i] : '0';
  const char next = kept >= 0 && kept < significantCount ? significant[kept] : '0';
  if (next >= '5') {
    int i = length;
    for (; i > 0 && scaled.digits[static_cast<std::size_t>(i)] == '9'; --i)
      scaled.digits[static_cast<std::size_t>(i)] = '0';
    ++scaled.digits[static_cast<std::size_t>(i)];
  }
  // Drop leading zeros, keeping one digit.
  int first = 0;
  while (first < length && scaled.digits[static_cast<std::size_t>(first)] == '0') ++first;
  scaled.count = length + 1 - first;
  std::copy(scaled.digits.begin() + first, scaled.digits.begin() + length + 1, scaled.digits.begin());
  return scaled;
}

std::string Format(float value, const PatternShape& shape, NumberSeparators separators) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const int required = std::min(shape.requiredDecimals, kMaxDecimals);
  const int decimals = std::min(required + shape.optionalDecimals, kMaxDecimals);
  const ScaledDigits scaled = ScaleAndRound(std::fabs(value), decimals);
  const auto digitAt = [&scaled](int i) { return scaled.digits[static_cast<std::size_t>(i)]; };
  const bool zero = scaled.count == 1 && digitAt(0) == '0';

  // The scaled digits split into the integer part and exactly `decimals` fraction digits, with
  // zeros in front where the value has fewer digits than that.
  const int integerDigits = std::max(scaled.count - decimals, 0);
  const int leadingFractionZeros = std::max(decimals - scaled.count, 0);
  int fractionDigits = decimals;
  while (fractionDigits > required) {
    const int last = fractionDigits - 1;
    const char digit =
        last < leadingFractionZeros ? '0' : digitAt(integerDigits + last - leadingFractionZeros);
    if (digit != '0') break;
    --fractionDigits;
  }
  const int integerWidth = std::max(std::max(integerDigits, 1), shape.minInteger);

  std::string out;
  out.reserve(static_cast<std::size_t>(integerWidth + integerWidth / 3 + fractionDigits + 3));
  if (value < 0 && !zero) out.push_back('-');
  for (int i = 0; i < integerWidth; ++i) {
    const int fromEnd = integerWidth - i;
    if (shape.grouped && i > 0 && fromEnd % 3 == 0) out.push_back(separators.group);
    const int digitIndex = integerDigits - fromEnd;
    out.push_back(digitIndex >= 0 ? digitAt(digitIndex) : '0');
  }
  if (fractionDigits > 0) {
    out.push_back(separators.decimal);
    for (int i = 0; i < fractionDigits; ++i) {
      out.push_back(i < leadingFractionZeros ? '0' : digitAt(integerDigits + i - leadingFractionZeros));
    }
  }
  return out;
}

std::string FormatDecimals(float value, int decimals, NumberSeparators separators) {
  PatternShape shape;
  shape.requiredDecimals = decimals;
  return Format(value, shape, separators);
}

}  // namespace

std::string FormatFloatPattern(float value, std::string_view pattern, NumberSeparators separators) {
  return Format(value, ShapeOf(pattern), separators);
}

std::string FormatFixed0(float value, NumberSeparators separators) {
  return FormatDecimals(value, 0, separators);
}
std::string FormatFixed1(float value, NumberSeparators separators) {
  return FormatDecimals(value, 1, separators);
}
std::string FormatFixed2(float value, NumberSeparators separators) {
  return FormatDecimals(value, 2, separators);
}
std::string FormatFixed3(float value, NumberSeparators separators) {
  return FormatDecimals(value, 3, separators);
}
std::string FormatFixed4(float value, NumberSeparators separators) {
  return FormatDecimals(value, 4, separators);
}
std::string FormatFixed6(float value, NumberSeparators separators) {
  return FormatDecimals(value, 6, separators);
}

std::string FormatBySize(float value, NumberSeparators separators) {
  int decimals = 0;
  if (value < 1.0f) {
    decimals = 4;
  } else if (value < 10.0f) {
    decimals = 3;
  } else if (value < 100.0f) {
    decimals = 2;
  } else if (value < 1000.0f) {
    decimals = 1;
  }
  return FormatDecimals(value, decimals, separators);
}

std::string FormatByMagnitude(float value, NumberSeparators separators) {
  const float whole = std::trunc(std::fabs(value));
  int decimals = 4;
  if (whole > 100.0f) {
    decimals = 0;
  } else if (whole >= 10.0f) {
    decimals = 1;
  } else if (whole >= 1.0f) {
    decimals = 2;
  }
  return FormatDecimals(value, decimals, separators);
}

std::string_view GroupedPatternFor(float value) {
  const float size = std::fabs(value);
  if (size < 1.0f) return "#,##0.####";
  if (size < 10.0f) return "#,##0.###";
  if (size < 100.0f) return "#,##0.##";
  return "#,##0.#";
}

}  // namespace orva
