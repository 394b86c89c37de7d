#pragma once
// Composing a table file's data rows; shared by the measurement and log table writers.
#include <string>

#include "data/files/file_text.h"
#include "data/files/table_text.h"
#include "data/items/number_format.h"

namespace orva {

// The row of one entry: its cells of the columns, the second flicker cell when the title row has
// that column, its spectrum cells, CR LF. value(item, entry) gives an item's value.
template <class Entry, class ItemValueOf>
void AppendTableRow(std::string& out, std::span<const TableColumn> columns, bool secondFlicker,
                    const Entry& entry, ItemValueOf value, NumberSeparators separators,
                    SpectrumColumns spectrum, bool pointSpectrumDecimals) {
  for (const TableColumn& column : columns) {
    switch (column.cell) {
      case TableCell::Model:
        AppendText(out, EncodeFieldText(entry.model.text()));
        break;
      case TableCell::Serial:
        AppendText(out, EncodeFieldText(entry.serial.text()));
        break;
      case TableCell::Time:
        AppendText(out, TableTimeText(entry.timeText.text()));
        break;
      case TableCell::Memo:
        AppendText(out, EncodeFieldText(entry.memo.text()));
        break;
      case TableCell::Item:
        AppendText(out, FormatFixed6(value(column.item, entry) * column.factor, separators));
        break;
    }
    AppendText(out, "\t");
  }
  if (secondFlicker) {
    AppendText(out, FormatFixed6(value("Pct Flicker", entry) * 0.01f, separators));
    AppendText(out, "\t");
  }
  AppendSpectrumCells(out, *entry.result, spectrum, separators, pointSpectrumDecimals);
  AppendText(out, "\r\n");
}

}  // namespace orva
