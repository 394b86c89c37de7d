#include "data/bins/device_bin_file.h"

#include <cmath>
#include <string>
#include <vector>

#include "instrument/text/text_routines.h"

namespace orva {
namespace {

constexpr float kCornerTolerance = 0.005f;
constexpr float kLeft = 0.28f, kRight = 0.49f, kBottom = 0.28f, kTop = 0.46f;

std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> result;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    result.push_back(line);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return result;
}

bool isBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The first word from the start of text: up to a blank, TAB or the end.
std::string_view firstWord(std::string_view text) { return text.substr(0, text.find_first_of(" \t")); }

std::string_view afterTabs(std::string_view line, int tabs) {
  for (int i = 0; i < tabs; ++i) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return {};
    line.remove_prefix(tab + 1);
  }
  return line;
}

float number(std::string_view word) { return StrToFloatAny(word); }

bool beginsWith(std::string_view whole, std::string_view word) {
  return whole.substr(0, word.size()) == word;
}

}  // namespace

bool IsBinFileHeaderText(std::string_view text) {
  for (std::string_view line : lines(text)) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos || line.substr(start, 3) != "CCT") continue;
    return beginsWith("CCT", firstWord(line)) && beginsWith("Point(cx)", firstWord(afterTabs(line, 1))) &&
           beginsWith("Point(cy)", firstWord(afterTabs(line, 2)));
  }
  return false;
}

bool BinFitsDeviceWindow(const BinQuad& corners) {
  for (const BinPoint& p : corners) {
    if (p.x - kCornerTolerance > kRight || p.x + kCornerTolerance < kLeft) return false;
    if (p.y - kCornerTolerance > kTop || p.y + kCornerTolerance < kBottom) return false;
  }
  return true;
}

bool EllipseFitsDeviceWindow(float cx, float cy, float a, float b, float angle, int steps) {
  const double r = angle * 3.141592654 / 180.0;
  for (int i = 1; i <= steps; ++i) {
    for (int j = 0; j < 180; ++j) {
      const double s = 2.0 * j * 3.141592654 / 180.0;
      const double dx = a * i * std::cos(s);
      const double dy = b * i * std::sin(s);
      const auto x = static_cast<float>(cx + dx * std::cos(r) - dy * std::sin(r));
      const auto y = static_cast<float>(cy + dx * std::sin(r) + dy * std::cos(r));
      if (!(x >= kLeft && x <= kRight && y >= kBottom && y <= kTop)) return false;
    }
  }
  return true;
}

DeviceBinCheck CheckDeviceBinText(std::string_view text, int ellipseSteps) {
  const std::vector<std::string_view> all = lines(text);
  std::size_t at = 1;
  while (at < all.size()) {
    if (isBlank(all[at])) {
      ++at;
      continue;
    }
    if (firstWord(all[at]) == "CCT") break;
    BinQuad corners{};
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string_view line = at + 1 + k < all.size() ? all[at + 1 + k] : std::string_view();
      corners[k] = {number(firstWord(line)), number(firstWord(afterTabs(line, 1)))};
    }
    if (!BinFitsDeviceWindow(corners)) return DeviceBinCheck::BinOutside;
    at += 5;
  }
  for (++at; at < all.size(); ++at) {
    if (isBlank(all[at])) continue;
    float v[5];
    for (int f = 0; f < 5; ++f) v[f] = number(firstWord(afterTabs(all[at], f + 1)));
    if (!EllipseFitsDeviceWindow(v[0], v[1], v[2], v[3], v[4], ellipseSteps))
      return DeviceBinCheck::EllipseOutside;
  }
  return DeviceBinCheck::Fine;
}

}  // namespace orva
