#include "data/bins/bin_file.h"

#include <algorithm>
#include <optional>

#include "data/bins/bin_numbers.h"

namespace orva {
namespace {

// The lines of the text, without their line ends.
std::vector<std::string_view> splitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    std::string_view line = bytes.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    bytes.remove_prefix(lf + 1);
  }
  return lines;
}

bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

bool startsSeparator(std::string_view line) { return line.substr(0, 5) == "\t\t\t\t\t"; }

std::optional<BinPoint> readCorner(std::string_view line) {
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return std::nullopt;
  const auto x = ReadBinFileNumber(line.substr(0, tab));
  const auto y = ReadBinFileNumber(line.substr(tab + 1));
  if (!x || !y) return std::nullopt;
  return BinPoint{*x, *y};
}

std::string_view nameOfLine(std::string_view line) { return line.substr(0, line.find('\t')); }

// The bin whose name line is lines[at], or none when its block is malformed.
std::optional<TBinRecord> readBin(std::span<const std::string_view> lines, std::size_t at) {
  if (at + 4 >= lines.size()) return std::nullopt;
  TBinRecord bin;
  SetRecordName(bin.name, nameOfLine(lines[at]));
  BinQuad corners;
  for (std::size_t k = 0; k < 4; ++k) {
    const auto corner = readCorner(lines[at + 1 + k]);
    if (!corner) return std::nullopt;
    corners[k] = *corner;
  }
  SetBinCorners(bin, corners);
  return bin;
}

std::optional<TEllipseRecord> readEllipse(std::string_view line) {
  std::string_view fields[6];
  for (int i = 0; i < 5; ++i) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return std::nullopt;
    fields[i] = line.substr(0, tab);
    line.remove_prefix(tab + 1);
  }
  fields[5] = line;
  float values[5];
  for (int i = 0; i < 5; ++i) {
    const auto value = ReadBinFileNumber(fields[i + 1]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  TEllipseRecord ellipse;
  SetRecordName(ellipse.name, fields[0]);
  ellipse.cx = values[0];
  ellipse.cy = values[1];
  ellipse.a = values[2];
  ellipse.b = values[3];
  ellipse.angle = values[4];
  return ellipse;
}

// At most `length` bytes of text; a cut inside a UTF-8 sequence moves back to its start.
std::string_view cut(std::string_view text, std::size_t length) {
  if (text.size() <= length) return text;
  const auto continuation = [&](std::size_t i) {
    return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
  };
  if (!continuation(length)) return text.substr(0, length);
  std::size_t lead = length;
  while (lead > 0 && length - lead < 3 && continuation(lead)) --lead;
  return text.substr(0, static_cast<unsigned char>(text[lead]) >= 0xC0 ? lead : length);
}

void appendWithPoints(std::string& out, std::string_view text) {
  const std::size_t from = out.size();
  out.append(text);
  std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), ',', '.');
}

}  // namespace

bool IsBinFileName(std::string_view name) {
  name = cut(name.substr(0, name.find_first_of(std::string_view("\t\0", 2))), kBinFileBinNameLength);
  return name.find_first_not_of(' ') != std::string_view::npos;
}

BinFileContent ParseBinFile(std::string_view bytes) {
  BinFileContent content;
  const std::vector<std::string_view> lines = splitLines(bytes);
  if (lines.empty()) return content;
  content.hasTitle = true;
  content.title = std::string(lines[0]);

  std::size_t at = 1;
  while (at < lines.size()) {
    if (startsSeparator(lines[at]) && !isBlankLine(lines[at])) break;
    if (!IsBinFileName(nameOfLine(lines[at]))) {
      ++at;
      break;
    }
    const auto bin = readBin(lines, at);
    if (!bin) break;
    content.bins.push_back(*bin);
    at += 5;
  }

  while (at < lines.size() && lines[at].find("CCT") == std::string_view::npos) ++at;
  if (at == lines.size()) return content;
  for (++at; at < lines.size(); ++at) {
    const auto ellipse = readEllipse(lines[at]);
    if (!ellipse) return content;
    content.ellipses.push_back(*ellipse);
  }
  content.complete = true;
  return content;
}

std::string FormatBinFile(std::string_view title, std::span<const TBinRecord> bins,
                          std::span<const TEllipseRecord> ellipses) {
  std::string out;
  appendWithPoints(out, cut(title, kBinFileTitleLength));
  out += "\r\n";
  for (const TBinRecord& bin : bins) {
    appendWithPoints(out, cut(RecordName(bin.name), kBinFileBinNameLength));
    out += "\t\r\n";
    for (const BinPoint& corner : BinCorners(bin))
      out +=
          FormatBinFileNumber(corner.x, "0.0000") + "\t" + FormatBinFileNumber(corner.y, "0.0000") + "\r\n";
  }
  out += "\t\t\t\t\t\r\nCCT\tPoint(cx)\tPoint(cy)\ta\tb\tEllipse Rotation Angle\r\n";
  for (const TEllipseRecord& ellipse : ellipses) {
    appendWithPoints(out, RecordName(ellipse.name));
    // Centres to the digits the editor shows: the set is saved at every exit, and fewer digits
    // would round it again each time.
    // Appended field by field: GCC 12 at -O3 takes "\t" + std::string for an overlapping copy.
    auto field = [&out](float value, std::string_view pattern) {
      out += '\t';
      out += FormatBinFileNumber(value, pattern);
    };
    field(ellipse.cx, "0.0000");
    field(ellipse.cy, "0.0000");
    field(ellipse.a, "0.00000");
    field(ellipse.b, "0.00000");
    field(ellipse.angle, "0.00");
    out += "\r\n";
  }
  return out;
}

}  // namespace orva
