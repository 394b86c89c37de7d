#pragma once
// Reading a table file (measurement table or log table) into new entries: the title row, then
// one entry per data row, each with its own result whose spectrum is evaluated again.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "instrument/colour/colour_result.h"

namespace orva {

enum class TableKind { Measure, MeasureNoUv, Log };

// One data row as the reader sees it, handed to the cell stores of the entry kind.
struct TableCellStores {
  std::function<void(std::string_view key, float value)> number;
  std::function<void(QStringView key, QStringView text)> text;
};

enum class TableReadResult { Read, NotOpened, WrongFile };

// Reads the table file at path. makeEntry gives a new entry's stores and its result, or nothing
// when memory runs out; every data row gets one call.
struct TableRow {
  ColourResult* result = nullptr;
  TableCellStores stores;
};
TableReadResult ReadTableFile(const QString& path, TableKind kind, const std::function<std::optional<TableRow>()>& makeEntry);

// Whether a normalised title names a text field (the name, model, serial, time or memo): such a
// column's cells are texts whatever they hold.
bool IsTextColumn(std::string_view key);

}  // namespace orva
