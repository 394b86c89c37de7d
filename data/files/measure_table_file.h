#pragma once
// The measurement table file: a title row naming the quantities and wavelengths, then one row
// per result, a TAB after every title and cell, CR LF after every row.
#include <QString>
#include <QStringView>
#include <memory>
#include <string_view>
#include <vector>

#include "data/files/read_refusal.h"
#include "data/items/number_separators.h"
#include "data/queues/sp_tank_q_item.h"

namespace orva {

// Writes the title row, which follows the list's first entry (its flags and model), and one row
// for every entry with non-zero flags, each in the title row's columns: the second flicker column
// only when the title row has it, and spectrum columns that cover the first entry's range and
// every written row's, each row's cell its value at that wavelength (empty where its own spectrum
// has none). Numbers with the separators. False, with any old file kept, for an empty list or
// when the file cannot be written.
bool SaveMeasureTable(const QString& path, const std::vector<std::unique_ptr<TSPTankQItem>>& list,
                      NumberSeparators separators);

// Appends one new entry per data row to the list, each with its own result, owned by the caller;
// true when the file was read (also without a data row), false when it cannot be opened or is no
// measurement table. Rows end at their line's end. A row's spectrum is read from its cells as
// written, over the wavelengths that both the title row and its own range hold (its model's, when
// the file models know it), without its empty cells at either end; an empty cell between holds no
// value and is interpolated over. A row whose spectrum holds no light has the quantities of a new
// result. Rows are refused as ReadTableFile refuses them; their refusals go to refused when it is
// given, and so does the reason of a file refused whole.
bool LoadTableFile(const QString& path, std::vector<std::unique_ptr<TSPTankQItem>>& list,
                   std::vector<ReadRefusal>* refused = nullptr);
// The same for the variant table whose title row begins with an empty title ("ID" columns).
bool LoadTableFileNoUv(const QString& path, std::vector<std::unique_ptr<TSPTankQItem>>& list,
                       std::vector<ReadRefusal>* refused = nullptr);

// One cell of a row: a number into the quantity that the normalised title names, a text into the
// entry's name, model (with its spectrum range and flags), serial, time or memo.
void StoreNumberCell(std::string_view key, float value, TSPTankQItem& entry);
void StoreTextCell(QStringView key, QStringView text, TSPTankQItem& entry);

}  // namespace orva
