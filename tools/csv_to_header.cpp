// Turns one colour-table CSV (header line, first column the key, the rest values)
// into a header of constexpr arrays, so the program uses the published digits as they stand.
// Keys must ascend strictly. A cell may be empty only in a table declared sparse (--sparse),
// where the publication gives no value there; anywhere else an empty cell is a copying fault.
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// getline yields nothing after a final comma, so the last empty cell is added by hand: "380,1,"
// gives three cells. Quotes have no meaning here, and a comma inside them still splits.
std::vector<std::string> splitCells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

// Lines of a file with CRLF endings reach the program with the carriage return still on them. Tabs
// are not removed.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// from_chars takes no leading plus sign, so that is stepped over first. The whole text must be
// used up: "1.5x" fails, and so does an empty string.
bool parseNumber(const std::string& s, double& v) {
  const char* first = s.data();
  if (!s.empty() && s.front() == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, s.data() + s.size(), v);
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size();
}

bool isNumber(const std::string& s) {
  double v = 0;
  return parseNumber(s, v);
}

}  // namespace

int main(int argc, char** argv) {
  const bool sparse = argc == 5 && std::string(argv[1]) == "--sparse";
  if (argc != 4 && !sparse) {
    std::cerr << "usage: orva_csv_to_header [--sparse] INPUT.csv OUTPUT.h NAME\n";
    return 2;
  }
  // With --sparse the three names start one argument later.
  const int first = sparse ? 2 : 1;
  const std::string inputPath = argv[first], outputPath = argv[first + 1], name = argv[first + 2];
  std::ifstream in(inputPath);
  if (!in) {
    std::cerr << inputPath << ": cannot open\n";
    return 1;
  }
  std::string line;
  if (!std::getline(in, line)) {
    std::cerr << inputPath << ": empty\n";
    return 1;
  }
  const auto header = splitCells(trimmed(line));
  if (header.size() < 2) {
    std::cerr << inputPath << ": needs a key column and at least one value column\n";
    return 1;
  }
  const size_t columns = header.size() - 1;
  std::vector<std::string> keys;
  std::vector<std::string> values;
  double previousKey = 0;
  int lineNo = 1;
  while (std::getline(in, line)) {
    ++lineNo;
    line = trimmed(line);
    if (line.empty()) continue;
    auto cells = splitCells(line);
    // Each row must have the header's width, because values is one flat list that is later cut
    // into rows by the column count alone.
    if (cells.size() != header.size()) {
      std::cerr << inputPath << ":" << lineNo << ": " << cells.size() << " cells, expected " << header.size()
                << "\n";
      return 1;
    }
    for (auto& c : cells) c = trimmed(c);
    double key = 0;
    if (!parseNumber(cells[0], key)) {
      std::cerr << inputPath << ":" << lineNo << ": key is not a number\n";
      return 1;
    }
    // Written as a negation so that equal keys and NaN are refused too. The first row is exempt,
    // since previousKey holds no real key yet and a first key of 0 or below is allowed.
    if (!keys.empty() && !(key > previousKey)) {
      std::cerr << inputPath << ":" << lineNo << ": key " << cells[0] << " does not ascend\n";
      return 1;
    }
    previousKey = key;
    // The text is kept, not the parsed number, so the digits reach the header unrounded; the
    // parsed key serves the order check alone.
    keys.push_back(cells[0]);
    for (size_t i = 1; i < cells.size(); ++i) {
      if (cells[i].empty() && !sparse) {
        std::cerr << inputPath << ":" << lineNo << ": cell " << i + 1
                  << " is empty in a table not declared sparse\n";
        return 1;
      }
      if (cells[i].empty()) {
        // Goes out as a bare name, which the generated header has to resolve through its single
        // include.
        values.emplace_back("kNoValue");
      } else if (isNumber(cells[i])) {
        values.push_back(cells[i]);
      } else {
        std::cerr << inputPath << ":" << lineNo << ": cell " << i + 1 << " is not a number\n";
        return 1;
      }
    }
  }

  // The header is put together in memory after the whole input has passed, so a faulty CSV leaves
  // an earlier output file untouched.
  std::ostringstream out;
  out << "// Generated from " << name << ".csv by orva_csv_to_header; edit the CSV, not this file.\n"
      << "#pragma once\n#include \"instrument/colour/tables/colour_table.h\"\n\n"
      << "namespace orva::tables {\nnamespace detail_" << name << " {\n"
      << "inline constexpr const char* kColumns[] = {";
  for (size_t i = 1; i < header.size(); ++i) out << (i > 1 ? ", " : "") << '"' << header[i] << '"';
  out << "};\ninline constexpr double kKeys[] = {";
  for (size_t i = 0; i < keys.size(); ++i) out << (i % 12 == 0 ? "\n    " : " ") << keys[i] << ',';
  out << "\n};\ninline constexpr double kValues[] = {";
  // One table row per line: with 3 columns, values 0, 3 and 6 each start a new one.
  for (size_t i = 0; i < values.size(); ++i) out << (i % columns == 0 ? "\n    " : " ") << values[i] << ',';
  out << "\n};\n}  // namespace detail_" << name << "\n\n"
      << "inline constexpr ColourTable " << name << "{\"" << name << "\", " << keys.size() << ", " << columns
      << ", detail_" << name << "::kColumns, detail_" << name << "::kKeys, detail_" << name << "::kValues};\n"
      << "}  // namespace orva::tables\n";

  const std::string text = out.str();
  // If there is no output file yet, this stream is in a failed state, the comparison below is
  // passed over and the file is written.
  std::ifstream existing(outputPath);
  std::stringstream old;
  old << existing.rdbuf();
  if (existing && old.str() == text) return 0;  // unchanged: keep the timestamp, avoid rebuilds
  std::ofstream file(outputPath, std::ios::trunc);
  file << text;
  // The stream's state covers a failed open as well as a failed write.
  return file ? 0 : 1;
}
