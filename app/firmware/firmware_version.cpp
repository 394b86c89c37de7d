#include "app/firmware/firmware_version.h"

#include <array>
#include <cstdint>

namespace orva {
namespace {

using VersionParts = std::array<std::uint32_t, 4>;

// Parts wrap as 32-bit numbers do, so an absurdly long digit run can't fault.
VersionParts parseVersion(std::string_view text) {
  VersionParts parts{};
  std::size_t part = 0;
  for (const char c : text) {
    if (c == '.') {
      ++part;
      if (part == parts.size()) break;
    } else if (c >= '0' && c <= '9') {
      parts[part] = parts[part] * 10u + static_cast<std::uint32_t>(c - '0');
    }
  }
  return parts;
}

}  // namespace

bool IsUpToDate(std::string_view current, std::string_view latest) {
  return parseVersion(current) >= parseVersion(latest);
}

}  // namespace orva
