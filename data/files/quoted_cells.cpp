#include "data/files/quoted_cells.h"

#include <algorithm>
#include <cstring>

#include "instrument/text/text_routines.h"

namespace orva {
namespace {

bool HasQuote(std::string_view text) { return std::memchr(text.data(), '"', text.size()) != nullptr; }

bool EndsCell(std::string_view text, std::size_t at) {
  return at >= text.size() || text[at] == '\t' || (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n');
}

// No cell a data file needs is longer; a quote that opens a longer one is taken as a character, so
// that a file of unclosed quotes is not searched to its end again and again.
constexpr std::size_t kQuotedCellLimit = 32768;

// The position of the quote that closes the quoted cell opened at open, when that quote ends the
// cell; npos otherwise.
std::size_t ClosingQuote(std::string_view text, std::size_t open) {
  const std::size_t end = std::min(text.size(), open + kQuotedCellLimit);
  for (std::size_t at = open + 1; at < end; ++at) {
    if (text[at] != '"') continue;
    if (at + 1 < text.size() && text[at + 1] == '"') {
      ++at;
      continue;
    }
    return EndsCell(text, at + 1) ? at : std::string_view::npos;
  }
  return std::string_view::npos;
}

}  // namespace

int FindCellLineEnd(std::string_view text, int offset, int n) {
  const int length = FindLineEnd(text, offset, n);
  if (length < 0) return length;
  const auto start = static_cast<std::size_t>(offset);
  if (!HasQuote(text.substr(start, static_cast<std::size_t>(length)))) return length;
  const std::string_view rest = text.substr(start, static_cast<std::size_t>(n - offset));
  std::size_t at = 0;
  for (;;) {
    if (at < rest.size() && rest[at] == '"') {
      const std::size_t close = ClosingQuote(rest, at);
      if (close != std::string_view::npos) at = close + 1;
    }
    while (at < rest.size() && rest[at] != '\t' && !(rest[at] == '\r' && at + 1 < rest.size() && rest[at + 1] == '\n'))
      ++at;
    if (at >= rest.size()) return -1;
    if (rest[at] == '\r') return static_cast<int>(at);
    ++at;
  }
}

std::string_view NextCell(std::string_view line, std::size_t& p, std::string& scratch) {
  const std::size_t begin = p;
  if (begin < line.size() && line[begin] == '"') {
    const std::size_t close = ClosingQuote(line, begin);
    if (close != std::string_view::npos) {
      p = close + 1 < line.size() ? close + 2 : line.size();
      const std::string_view inside = line.substr(begin + 1, close - begin - 1);
      if (inside.find("\"\"") == std::string_view::npos) return inside;
      scratch.clear();
      for (std::size_t i = 0; i < inside.size(); ++i) {
        scratch += inside[i];
        if (inside[i] == '"') ++i;
      }
      return scratch;
    }
  }
  const std::size_t tab = line.find('\t', begin);
  p = tab == std::string_view::npos ? line.size() : tab + 1;
  return line.substr(begin, (tab == std::string_view::npos ? line.size() : tab) - begin);
}

std::string_view UnquotedLine(std::string_view line, std::string& scratch) {
  if (!HasQuote(line)) return line;
  std::string joined;
  std::string cellScratch;
  for (std::size_t p = 0; p < line.size();) {
    joined.append(NextCell(line, p, cellScratch));
    if (line[p - 1] == '\t') joined += '\t';
  }
  scratch = std::move(joined);
  return scratch;
}

}  // namespace orva
