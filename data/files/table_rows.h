#pragma once
// Composing a table file's data rows; shared by the measurement and log table writers.
#include <memory>
#include <string>
#include <vector>

#include "data/files/file_text.h"
#include "data/files/table_text.h"
#include "data/items/number_format.h"

namespace orva {

// The row of one entry: its cells of the columns, the second flicker cell when the title row has
// that column, its spectrum cells, CR LF. value(item, entry) gives an item's value; the integration
// time is written in the unit of the title row (titleMicrosecond non-zero: microseconds).
template <class Entry, class ItemValueOf>
void AppendTableRow(std::string& out, std::span<const TableColumn> columns, bool secondFlicker,
                    std::uint16_t titleMicrosecond, const Entry& entry, ItemValueOf value,
                    NumberSeparators separators, SpectrumColumns spectrum, bool pointSpectrumDecimals) {
  const std::uint16_t ownMicrosecond = entry.result->microsecondExposure;
  const auto quantity = [&](const TableColumn& column) {
    return QuantityCellText(column, value(column.item, entry), ownMicrosecond, titleMicrosecond, separators);
  };
  for (const TableColumn& column : columns) {
    switch (column.cell) {
      case TableCell::Model:
        AppendText(out, EncodeCellText(entry.model.text()));
        break;
      case TableCell::Serial:
        AppendText(out, EncodeCellText(entry.serial.text()));
        break;
      case TableCell::Time:
        AppendText(out, TableTimeText(entry.timeText.text()));
        break;
      case TableCell::Memo:
        AppendText(out, EncodeCellText(entry.memo.text()));
        break;
      case TableCell::Item:
        AppendText(out, quantity(column));
        break;
    }
    AppendText(out, "\t");
  }
  if (secondFlicker) {
    AppendText(out, quantity(ItemColumn("Pct Flicker", "Pct Flicker", 0.01f)));
    AppendText(out, "\t");
  }
  AppendSpectrumCells(out, *entry.result, spectrum, separators, pointSpectrumDecimals);
  AppendText(out, "\r\n");
}

// The whole table of a list whose first entry has a result: the title row, which follows that
// entry (its flags and model), then the row of every entry that has a result and that
// wanted(entry) keeps. With spectra, the spectrum columns cover the first entry's range and every
// written row's.
template <class Entry, class ItemValueOf, class RowWanted>
std::string ComposeTable(const std::vector<std::unique_ptr<Entry>>& list,
                         std::span<const TableColumn> columns, bool spectra, ItemValueOf value,
                         NumberSeparators separators, RowWanted wanted) {
  const Entry& first = *list.front();
  const bool secondFlicker = HasSecondFlickerColumn(first.model.text());
  SpectrumColumns spectrum;
  if (spectra) {
    spectrum = SpectrumColumnsOf(*first.result);
    for (const std::unique_ptr<Entry>& entry : list) {
      if (entry && entry->result && wanted(*entry))
        spectrum = CoveringColumns(spectrum, SpectrumColumnsOf(*entry->result));
    }
  }
  std::string out;
  AppendTitleRow(out, columns, first.extendedModel, first.result->microsecondExposure, secondFlicker,
                 "Pct Flicker", spectrum);
  for (const std::unique_ptr<Entry>& entry : list) {
    if (!entry || !entry->result || !wanted(*entry)) continue;
    AppendTableRow(out, columns, secondFlicker, first.result->microsecondExposure, *entry, value, separators,
                   spectrum, false);
  }
  return out;
}

}  // namespace orva
