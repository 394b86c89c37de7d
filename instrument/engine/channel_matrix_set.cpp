/*
 * Builds default sets of named matrices and reads such sets from text made of "Key:value" lines.
 * The order of lines is fixed: version, length and current channel, then for each item its number,
 * name, data length and nine values. A line out of place refuses the whole text. Parsing fills a
 * local set, so a refused text leaves the caller with the plain default, not with the items read
 * before the error.
 */
#include "instrument/engine/channel_matrix_set.h"

#include <algorithm>

#include "instrument/engine/cal_text_scan.h"

namespace orva {

ChannelMatrixSet ChannelMatrixSetDefault() {
  ChannelMatrixSet set;
  for (int i = 0; i < kChannelMatrixItems; ++i) {
    ChannelMatrixItem& item = set.items[i];
    item.index = i;
    item.isDefault = 1;
    constexpr std::string_view kNoName = "NoName";
    std::copy(kNoName.begin(), kNoName.end(), item.name.begin());
    // The nine entries form the 3 by 3 identity, which leaves a vector unchanged.
    item.matrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  }
  return set;
}

namespace {

// One "Key:value" line at a time; a line without a colon, or with another key, ends the read.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : lines_(text) {}

  // The key must match exactly: "Length :9" fails, as the blank counts as part of the key. A
  // failed call has still consumed its line, so another key cannot be tried on it. The returned
  // value is a view into the source text.
  bool value(std::string_view key, std::string_view& value) {
    std::string_view line;
    if (!lines_.next(line)) return false;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || line.substr(0, colon) != key) return false;
    value = line.substr(colon + 1);
    return true;
  }

  bool unsignedValue(std::string_view key, std::uint32_t& number) {
    std::string_view text;
    return value(key, text) && ScanUnsigned(text, number);
  }

 private:
  CalLineReader lines_;
};

bool isNameBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// "%s": the first word after any blanks, cut to the name's capacity.
bool readName(std::string_view text, std::array<char, kChannelMatrixNameCapacity>& name) {
  std::size_t start = 0;
  while (start < text.size() && isNameBlank(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && !isNameBlank(text[end])) ++end;
  if (end == start) return false;
  // One character is held back so that a name cut to capacity still ends in a zero.
  const std::size_t length = std::min<std::size_t>(end - start, kChannelMatrixNameCapacity - 1);
  // Clears the default name first; without this "CH1" written over "NoName" would read "CH1ame".
  name.fill(0);
  std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(start), length, name.begin());
  return true;
}

bool parseSet(std::string_view text, ChannelMatrixSet& set) {
  FieldReader fields(text);
  std::uint32_t version = 0;
  std::uint32_t length = 0;
  std::uint32_t currentChannel = 0;
  // The length is checked against the capacity before it bounds the loop over the items. Requiring
  // the current channel to be below it also refuses a length of 0.
  if (!fields.unsignedValue("Version", version) || !fields.unsignedValue("Length", length) ||
      length > kChannelMatrixItems || !fields.unsignedValue("CurrCH", currentChannel) ||
      currentChannel >= length)
    return false;
  for (std::uint32_t i = 0; i < length; ++i) {
    ChannelMatrixItem& item = set.items[i];
    std::uint32_t itemNumber = 0;
    std::uint32_t dataLength = 0;
    std::string_view name;
    if (!fields.unsignedValue("Item", itemNumber) || itemNumber != i || !fields.value("Name", name) ||
        !readName(name, item.name) || !fields.unsignedValue("Length", dataLength) || dataLength != 9)
      return false;
    for (double& entry : item.matrix) {
      std::string_view data;
      if (!fields.value("Data", data) || !ScanDouble(data, entry)) return false;
    }
    // Reached only after all nine values were read; items from length onwards stay marked as
    // defaults.
    item.isDefault = 0;
  }
  return true;
}

}  // namespace

bool CalParseChannelMatrices(std::string_view text, ChannelMatrixSet& set) {
  ChannelMatrixSet parsed = ChannelMatrixSetDefault();
  const bool valid = parseSet(text, parsed);
  set = valid ? parsed : ChannelMatrixSetDefault();
  return valid;
}

}  // namespace orva
