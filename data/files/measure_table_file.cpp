/*
 * Saves measurement entries as one table and loads them back, leaving the table format itself to
 * the shared composing and reading routines. Saving joins the column lists and passes ComposeTable
 * callbacks that fetch a cell's value and pick the rows. Loading runs both table kinds through one
 * helper, whose sink gets the two cell-storing functions at the end of the file.
 */
#include "data/files/measure_table_file.h"

#include <optional>
#include <string>

#include "data/files/file_bytes.h"
#include "data/files/table_cell_store.h"
#include "data/files/table_columns.h"
#include "data/files/table_reader.h"
#include "data/files/table_rows.h"
#include "data/items/item_dictionary.h"

namespace orva {
namespace {

constexpr auto kMeasureColumns =
    JoinColumns(kEntryTextColumns, kQuantityColumns,
                std::array{ItemColumn("Pct Flicker", "Pct Flicker", 0.01f),
                           ItemColumn("Flicker Idx", "Flicker Idx"), ItemColumn("Gallilux", "Gallilux")});

bool LoadMeasureTable(const QString& path, TableKind kind, std::vector<std::unique_ptr<TSPTankQItem>>& list,
                      std::vector<ReadRefusal>* refused) {
  QueueRowSink<TSPTankQItem> sink(list, StoreNumberCell, StoreTextCell);
  return ReadTableFile(path, kind, sink, refused) == TableReadResult::Read;
}

}  // namespace

bool SaveMeasureTable(const QString& path, const std::vector<std::unique_ptr<TSPTankQItem>>& list,
                      NumberSeparators separators) {
  // The title row follows the first entry, so that entry must exist and have a result even if its
  // own flags keep it out of the rows.
  if (list.empty() || !list.front() || !list.front()->result) return false;
  const std::string out = ComposeTable(
      list, kMeasureColumns, true,
      [](std::string_view item, const TSPTankQItem& entry) { return ItemValue(item, entry); }, separators,
      [](const TSPTankQItem& entry) { return entry.flags != 0; });
  return SaveFileBytes(path, out);
}

bool LoadTableFile(const QString& path, std::vector<std::unique_ptr<TSPTankQItem>>& list,
                   std::vector<ReadRefusal>* refused) {
  return LoadMeasureTable(path, TableKind::Measure, list, refused);
}

bool LoadTableFileNoUv(const QString& path, std::vector<std::unique_ptr<TSPTankQItem>>& list,
                       std::vector<ReadRefusal>* refused) {
  return LoadMeasureTable(path, TableKind::MeasureNoUv, list, refused);
}

// The entry must already own a result, as it is dereferenced unchecked.
void StoreNumberCell(std::string_view key, float value, TSPTankQItem& entry) {
  StoreNumberInResult(key, value, *entry.result);
}

// extendedModel goes along separately because a model cell also decides that flag.
void StoreTextCell(QStringView key, QStringView text, TSPTankQItem& entry) {
  StoreTextInEntry(key, text, entry, entry.extendedModel);
}

}  // namespace orva
