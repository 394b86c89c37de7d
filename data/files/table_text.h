#pragma once
// The text of the table files (measurement table and log table): a title row and one row per
// result, a TAB after every title and cell, CR LF after every row.
#include <QStringView>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/items/number_separators.h"
#include "instrument/colour/colour_result.h"

namespace orva {

// Appends the text to the buffer; the table writers compose their whole output with it.
void AppendText(std::string& buffer, std::string_view text);

// The time cell: a text of 19 characters or more unchanged, a shorter one taken as the digits
// yyyymmddhhnnss and written yyyy/mm/dd_hh:nn:ss, the pieces beyond its end empty; a shorter text
// with a "/", "_" or ":" in it unchanged, so that a time read back from a table stays as it was.
// An entry without a time ("null", as a spectrum-only entry has, or none) has an empty cell.
std::string TableTimeText(QStringView time);

// Where a column's title and cell come from.
enum class TableCell { Model, Serial, Time, Memo, Item };
// Which entry flag picks a column's second title.
enum class TitleChoice { Fixed, ByExtendedModel, ByMicrosecond };

struct TableColumn {
  std::string_view title;
  TableCell cell = TableCell::Item;
  std::string_view item;         // the item whose value the cell holds
  float factor = 1.0f;           // applied to the item's value
  TitleChoice choice = TitleChoice::Fixed;
  std::string_view otherTitle;   // the title when the choice's flag is set
};

constexpr TableColumn TextColumn(std::string_view title, TableCell cell) {
  return TableColumn{title, cell, {}, 1.0f, TitleChoice::Fixed, {}};
}
constexpr TableColumn ItemColumn(std::string_view title, std::string_view item, float factor = 1.0f) {
  return TableColumn{title, TableCell::Item, item, factor, TitleChoice::Fixed, {}};
}
constexpr TableColumn ChosenItemColumn(std::string_view title, std::string_view otherTitle, TitleChoice choice,
                                       std::string_view item) {
  return TableColumn{title, TableCell::Item, item, 1.0f, choice, otherTitle};
}

// The cell of a quantity whose value(item, entry) is value: -999 with six decimals for a quantity
// not measured, whatever the column's factor; an integration time counted in microseconds (own
// non-zero) or milliseconds written in the unit the title row names (titleMicrosecond non-zero:
// microseconds).
std::string QuantityCellText(const TableColumn& column, float value, std::uint16_t ownMicrosecond,
                             std::uint16_t titleMicrosecond, NumberSeparators separators);

// Whether a model's rows carry the second percent-flicker column.
bool HasSecondFlickerColumn(QStringView model);

// The whole nanometres of a table's spectrum columns.
struct SpectrumColumns {
  std::int32_t start = 0;
  std::int32_t end = -1;  // below start: no spectrum columns
};

// The spectrum columns of an entry's main spectrum, held to the spectrum's capacity.
SpectrumColumns SpectrumColumnsOf(const ColourResult& result);

// The columns that cover both, held to the spectrum's capacity from the lower start on; no
// columns count as nothing to cover.
SpectrumColumns CoveringColumns(SpectrumColumns a, SpectrumColumns b);

// The title row: the columns' titles by the title entry's flags, the second flicker column when
// asked, then one "%dnm(mW/m^2)" title per spectrum column.
void AppendTitleRow(std::string& out, std::span<const TableColumn> columns, std::uint8_t extendedModel,
                    std::uint16_t microsecond, bool secondFlicker, std::string_view secondFlickerTitle,
                    SpectrumColumns spectrum);

// The spectrum cells of one row: for every spectrum column the result's physical value at that
// wavelength, an empty cell where its own spectrum has no point; with the separators' decimal
// mark, or always a point when pointDecimals.
void AppendSpectrumCells(std::string& out, const ColourResult& result, SpectrumColumns spectrum,
                         NumberSeparators separators, bool pointDecimals);

}  // namespace orva
