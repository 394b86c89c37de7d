/*
 * Maps the titles found in files to one name per item and measures cells in TAB-separated text.
 * The two functions share no state and work on views of the caller's text. Title lookup is a
 * single pass over a constant table, and no canonical name in it is also listed as a differing
 * spelling, so normalizing a name twice changes nothing.
 */
#include "data/items/column_name.h"

#include <array>

namespace orva {
namespace {

struct Spelling {
  std::string_view spelling;
  std::string_view canonical;
};

// The spellings that differ from their canonical names; every canonical name is its own spelling.
constexpr std::array kSpellings{
    Spelling{"Model Name", "Model"},
    Spelling{"Serial Number", "SN"},
    Spelling{"I-Time(us)", "I-Time"},
    Spelling{"I-Time(ms)", "I-Time"},
    Spelling{"CCT(K)", "CCT"},
    Spelling{"LUX(lx)", "LUX"},
    Spelling{"Lv(nits)", "Lv"},
    Spelling{"LambdaD(nm)", "LambdaD"},
    Spelling{"dx", "deltax"},
    Spelling{"dy", "deltay"},
    Spelling{"du", "deltau'"},
    Spelling{"deltau", "deltau'"},
    Spelling{"dv", "deltav'"},
    Spelling{"deltav", "deltav'"},
    Spelling{"Purity(%)", "Purity"},
    Spelling{"lambdaP", "LambdaP"},
    Spelling{"LambdaP(nm)", "LambdaP"},
    Spelling{"LambdaPValue", "LambdaPV"},
    Spelling{"lambdaPV", "LambdaPV"},
    Spelling{"LambdaPValue(mW/m^2)", "LambdaPV"},
    Spelling{"PPF", "PPFD"},
    Spelling{"PPFD(400~700nm)", "PPFD"},
    Spelling{"PPF-UV", "PFD-UV"},
    Spelling{"PFD-UV(380~400nm)", "PFD-UV"},
    Spelling{"PPF-B", "PFD-B"},
    Spelling{"PFD-B(400~500nm)", "PFD-B"},
    Spelling{"PPF-G", "PFD-G"},
    Spelling{"PFD-G(500~600nm)", "PFD-G"},
    Spelling{"PPF-R", "PFD-R"},
    Spelling{"PFD-R(600~700nm)", "PFD-R"},
    Spelling{"PPF-NIR", "PFD-FR"},
    Spelling{"PFD-IR", "PFD-FR"},
    Spelling{"PFD-FR(700~780nm)", "PFD-FR"},
    Spelling{"PFD(380~780nm)", "PFD"},
    Spelling{"IRR(W/m^2)", "IRR"},
    Spelling{"Flicker", "Pct Flicker"},
    Spelling{"PFlicker", "Pct Flicker"},
    Spelling{"SP-ratio", "S/P"},
};

}  // namespace

std::string NormalizeColumnName(std::string_view title) {
  // The comparison is exact, including case and units: "CCT(K)" becomes "CCT", but "cct(k)" would
  // come back as it is.
  for (const Spelling& row : kSpellings) {
    if (row.spelling == title) return std::string(row.canonical);
  }
  return std::string(title);
}

std::int32_t TabCellLength(std::string_view text) {
  // The text is cut at a NUL first, so a TAB behind it is not seen.
  text = text.substr(0, text.find('\0'));
  const std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return -static_cast<std::int32_t>(text.size());
  const auto length = static_cast<std::int32_t>(tab);
  // "CCT\tLUX" gives 3, while "LUX\t\r\n" gives -3. Zero has no sign, so an empty cell gives 0
  // wherever it stands.
  const bool lastOfLine = tab + 1 < text.size() && text[tab + 1] == '\r';
  return lastOfLine ? -length : length;
}

}  // namespace orva
