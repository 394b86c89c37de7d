/*
 * Turns a list of USB identities from text into values and an identity back into text. Parsing is
 * all or nothing: the first malformed entry ends it with an error, and the entries before it are
 * dropped.
 */
#include "instrument/usb/usb_identity.h"

#include <algorithm>
#include <charconv>

namespace orva {
namespace {

constexpr std::string_view kSeparators = ",; \t";

// Exactly four hexadecimal digits.
std::optional<std::uint16_t> parseHex16(std::string_view text) {
  if (text.size() != 4) return std::nullopt;
  std::uint16_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // from_chars stops at the first character that is no digit, so the end must be checked too:
  // "12g4" gives 0x12 but ends at the g, and "0x12" ends at the x.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<UsbIdentity> parseIdentity(std::string_view entry) {
  const std::size_t colon = entry.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto vendor = parseHex16(entry.substr(0, colon));
  // A second colon stays in this part and makes it too long: "10c4:ea61:00" leaves "ea61:00",
  // seven characters.
  const auto product = parseHex16(entry.substr(colon + 1));
  if (!vendor || !product) return std::nullopt;
  return UsbIdentity{*vendor, *product};
}

}  // namespace

std::optional<std::vector<UsbIdentity>> ParseUsbIdentities(std::string_view text, std::string& error) {
  std::vector<UsbIdentity> identities;
  for (std::size_t start = text.find_first_not_of(kSeparators); start != std::string_view::npos;) {
    // The last entry has no separator after it; min turns npos into the text's length.
    const std::size_t end = std::min(text.find_first_of(kSeparators, start), text.size());
    const std::string_view entry = text.substr(start, end - start);
    const auto identity = parseIdentity(entry);
    if (!identity) {
      // Appended piece by piece: GCC 12 at -O3 takes the chain of operator+ for an overlapping copy.
      constexpr std::string_view kNotAnIdentity = "\" is not a USB identity written as vvvv:pppp in hexadecimal";
      error.clear();
      error.reserve(1 + entry.size() + kNotAnIdentity.size());
      error.append(1, '"').append(entry).append(kNotAnIdentity);
      return std::nullopt;
    }
    identities.push_back(*identity);
    start = text.find_first_not_of(kSeparators, end);
  }
  return identities;
}

std::string UsbIdentityText(UsbIdentity identity) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text(9, ':');
  for (int i = 0; i < 4; ++i) {
    // Lowest digit first, filled from the right: 0x10c4 puts 4 at index 3 and 1 at index 0. Index
    // 4 keeps its colon.
    text[3 - i] = kDigits[(identity.vendorId >> (4 * i)) & 0xF];
    text[8 - i] = kDigits[(identity.productId >> (4 * i)) & 0xF];
  }
  return text;
}

}  // namespace orva
