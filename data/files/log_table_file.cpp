#include "data/files/log_table_file.h"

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

constexpr auto kLogColumns =
    JoinColumns(kEntryTextColumns, std::array{ItemColumn("Gallilux", "Gallilux")}, kQuantityColumns);

float LogValue(std::string_view item, const TLogTankQItem& entry) { return LogItemValue(item, entry); }

}  // namespace

bool CreateLogFile(const QString& path, const std::vector<std::unique_ptr<TLogTankQItem>>& list,
                   std::int32_t spectra, NumberSeparators separators) {
  if (list.empty() || !list.front() || !list.front()->result) return false;
  const std::string out = ComposeTable(list, kLogColumns, spectra != 0, LogValue, separators,
                                       [](const TLogTankQItem&) { return true; });
  return SaveFileBytes(path, out);
}

bool AppendLogFile(const TLogTankQItem& entry, QFileDevice& file, bool writeTitle,
                   NumberSeparators separators) {
  if (!entry.result || !file.isOpen()) return false;
  const SpectrumColumns spectrum = SpectrumColumnsOf(*entry.result);
  const bool secondFlicker = HasSecondFlickerColumn(entry.model.text());
  std::string out;
  if (writeTitle) {
    AppendTitleRow(out, kLogColumns, entry.extendedModel, entry.result->microsecondExposure, secondFlicker,
                   "Pct Flicker", spectrum);
  }
  AppendTableRow(out, kLogColumns, secondFlicker, entry.result->microsecondExposure, entry, LogValue, separators,
                 spectrum, true);
  const qint64 start = file.size();
  if (!file.seek(start)) return false;
  const auto size = static_cast<qint64>(out.size());
  if (file.write(out.data(), size) == size && file.flush()) return true;
  // No row cut short stays for a reader to take as a whole one.
  file.resize(start);
  return false;
}

std::int32_t LoadLogTableFile(const QString& path, std::vector<std::unique_ptr<TLogTankQItem>>& list,
                              std::vector<ReadRefusal>* refused) {
  QueueRowSink<TLogTankQItem> sink(list, StoreLogNumberCell, StoreLogTextCell);
  const TableReadResult read = ReadTableFile(path, TableKind::Log, sink, refused);
  switch (read) {
    case TableReadResult::Read:
      return kLogTableRead;
    case TableReadResult::NotOpened:
      return kLogTableNotOpened;
    case TableReadResult::WrongFile:
      break;
  }
  return kLogTableWrongFile;
}

void StoreLogNumberCell(std::string_view key, float value, TLogTankQItem& entry) {
  StoreNumberInResult(key, value, *entry.result);
}

void StoreLogTextCell(QStringView key, QStringView text, TLogTankQItem& entry) {
  StoreTextInEntry(key, text, entry, entry.extendedModel);
}

}  // namespace orva
