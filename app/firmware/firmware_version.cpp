#include "app/firmware/firmware_version.h"

#include <array>
#include <string>

namespace orva {
namespace {

// Each part keeps its digits without leading zeros, so parts of any length compare as the
// numbers they write: a longer part is the larger, equal lengths compare digit by digit.
using VersionParts = std::array<std::string, 4>;

VersionParts parseVersion(std::string_view text) {
  VersionParts parts;
  std::size_t part = 0;
  for (const char c : text) {
    if (c == '.') {
      ++part;
      if (part == parts.size()) break;
    } else if (c >= '0' && c <= '9' && !(c == '0' && parts[part].empty())) {
      parts[part] += c;
    }
  }
  return parts;
}

int compareParts(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

}  // namespace

bool IsUpToDate(std::string_view current, std::string_view latest) {
  const VersionParts ours = parseVersion(current);
  const VersionParts theirs = parseVersion(latest);
  for (std::size_t i = 0; i < ours.size(); ++i) {
    const int order = compareParts(ours[i], theirs[i]);
    if (order != 0) return order > 0;
  }
  return true;
}

bool IsWholeVersion(std::string_view text) {
  int parts = 1;
  bool digits = false;
  for (const char c : text) {
    if (c == '.') {
      if (!digits) return false;
      ++parts;
      digits = false;
    } else if (c >= '0' && c <= '9') {
      digits = true;
    } else {
      return false;
    }
  }
  return digits && parts == 4;
}

}  // namespace orva
