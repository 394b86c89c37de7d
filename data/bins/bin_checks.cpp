#include "data/bins/bin_checks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "data/bins/bin_numbers.h"
#include "data/bins/bin_overlap.h"

namespace orva {
namespace {

// Which side of the line from a to b the point p lies on, as the repair computes it.
float side(const BinPoint& a, const BinPoint& b, const BinPoint& p) {
  const long double value = (static_cast<long double>(b.x) - a.x) * (static_cast<long double>(p.y) - a.y) -
                            (static_cast<long double>(b.y) - a.y) * (static_cast<long double>(p.x) - a.x);
  return static_cast<float>(value);
}

}  // namespace

std::optional<BinQuad> ReadCornerTexts(const CornerTexts& texts) {
  BinQuad corners;
  for (std::size_t k = 0; k < 4; ++k) {
    const auto x = ReadPlainNumber(texts[2 * k]);
    const auto y = ReadPlainNumber(texts[2 * k + 1]);
    if (!x || !y) return std::nullopt;
    corners[k] = {*x, *y};
  }
  return corners;
}

CornerCheck CheckBinCorners(const CornerTexts& texts, bool allowOverlap, std::span<const TBinRecord> bins,
                            std::optional<std::string_view> excluded) {
  const auto corners = ReadCornerTexts(texts);
  if (!corners) return CornerCheck::NotNumber;
  for (const BinPoint& corner : *corners)
    if (corner.x > 1.0f || corner.y > 1.0f) return CornerCheck::NotNumber;
  if (allowOverlap) return CornerCheck::Fine;
  const BinQuad candidate = RepairedOrSame(*corners);
  for (const TBinRecord& bin : bins) {
    if (excluded && RecordName(bin.name) == *excluded) continue;
    if (BinsOverlap(candidate, BinCorners(bin))) return CornerCheck::Overlap;
  }
  return CornerCheck::Fine;
}

std::optional<BinQuad> RepairCornerOrder(const BinQuad& p) {
  for (int i = 0; i < 4; ++i) {
    const BinPoint& a = p[static_cast<std::size_t>(i)];
    const BinPoint& b = p[static_cast<std::size_t>((i + 3) % 4)];
    const BinPoint& c = p[static_cast<std::size_t>((i + 1) % 4)];
    const BinPoint& d = p[static_cast<std::size_t>((i + 2) % 4)];
    const float f = side(a, b, c);
    const float e = side(a, b, d);
    if (f * e < 0.0f) return f < 0.0f ? BinQuad{c, a, d, b} : BinQuad{c, b, d, a};
  }
  return std::nullopt;
}

BinQuad RepairedOrSame(const BinQuad& corners) { return RepairCornerOrder(corners).value_or(corners); }

EllipseCheck CheckEllipseTexts(const EllipseTexts& texts, std::string_view name,
                               std::span<const TEllipseRecord> ellipses) {
  float values[5];
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const auto value = ReadPlainNumber(texts[i]);
    if (!value) return EllipseCheck::NotNumber;
    values[i] = *value;
  }
  const float cx = values[0], cy = values[1], a = values[2], b = values[3], angle = values[4];
  if (cx < 0.0f || cx > 1.0f || cy < 0.0f || cy > 1.0f) return EllipseCheck::CentreOutOfRange;
  if (!(a > 0.0f) || a > 1.0f || !(b > 0.0f) || b > 1.0f) return EllipseCheck::AxisOutOfRange;
  if (angle < 0.0f || angle > 360.0f) return EllipseCheck::AngleOutOfRange;
  const bool sameCentre = std::any_of(ellipses.begin(), ellipses.end(), [&](const TEllipseRecord& ellipse) {
    return RecordName(ellipse.name) != name && ellipse.cx == cx && ellipse.cy == cy;
  });
  return sameCentre ? EllipseCheck::SameCentre : EllipseCheck::Fine;
}

std::optional<std::string> NormalisedCctName(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 2700 || value > 8000)
    return std::nullopt;
  return std::to_string(value);
}

}  // namespace orva
