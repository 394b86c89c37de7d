#pragma once
// A table or log the program wrote, damaged as other programs and cut writes damage it.
#include <algorithm>
#include <string>
#include <vector>

namespace orva::testing {

// Cells separated by semicolons, as some spreadsheet programs write text.
inline std::string WithSemicolons(std::string text) {
  std::replace(text.begin(), text.end(), '\t', ';');
  return text;
}

// UTF-16 text with its byte-order mark, as a spreadsheet saves Unicode text.
inline std::string AsUtf16(const std::string& text) {
  std::string wide = "\xFF\xFE";
  for (const char c : text) wide += std::string{c, '\0'};
  return wide;
}

// Every line's cell under the title taken out, its TAB with it.
inline std::string WithoutColumn(const std::string& text, const std::string& title) {
  std::vector<std::string> lines;
  for (std::size_t begin = 0, end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2)
    lines.push_back(text.substr(begin, end - begin));
  const std::string& titles = lines.front();
  const auto column = std::count(titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(titles.find(title + '\t')), '\t');
  std::string out;
  for (std::string& line : lines) {
    std::size_t begin = 0;
    for (auto c = 0; c < column; ++c) begin = line.find('\t', begin) + 1;
    line.erase(begin, line.find('\t', begin) + 1 - begin);
    out += line + "\r\n";
  }
  return out;
}

// The last row cut three characters into its cell under the title, without its line end, as a
// write that failed leaves it.
inline std::string LastRowCut(const std::string& text, const std::string& title) {
  const std::size_t lastRow = text.rfind("\r\n", text.size() - 3) + 2;
  const std::string& titles = text.substr(0, text.find("\r\n"));
  const auto column = std::count(titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(titles.find(title + '\t')), '\t');
  std::size_t at = lastRow;
  for (auto c = 0; c < column; ++c) at = text.find('\t', at) + 1;
  return text.substr(0, at + 3);
}

}  // namespace orva::testing
