#include "data/files/log_table_file.h"

#include <optional>
#include <string>

#include "data/files/file_bytes.h"
#include "data/files/table_cell_store.h"
#include "data/files/table_reader.h"
#include "data/files/table_rows.h"
#include "data/items/item_dictionary.h"

namespace orva {
namespace {

constexpr TableColumn kLogColumns[] = {
    TextColumn("Model Name", TableCell::Model),
    TextColumn("Serial Number", TableCell::Serial),
    TextColumn("Time", TableCell::Time),
    TextColumn("Memo", TableCell::Memo),
    ItemColumn("Gallilux", "Gallilux"),
    ChosenItemColumn("LUX(lx)", "Lv(nits)", TitleChoice::ByExtendedModel, "LUX"),
    ItemColumn("fc", "fc"),
    ItemColumn("CCT(K)", "CCT"),
    ItemColumn("Duv", "Duv"),
    ChosenItemColumn("I-Time(ms)", "I-Time(us)", TitleChoice::ByMicrosecond, "I-Time"),
    ItemColumn("x", "x"),
    ItemColumn("y", "y"),
    ItemColumn("x10", "x10"),
    ItemColumn("y10", "y10"),
    ItemColumn("u'", "u'"),
    ItemColumn("v'", "v'"),
    ItemColumn("u'10", "u'10"),
    ItemColumn("v'10", "v'10"),
    ItemColumn("deltax", "deltax"),
    ItemColumn("deltay", "deltay"),
    ItemColumn("deltau'", "deltau'"),
    ItemColumn("deltav'", "deltav'"),
    ItemColumn("LambdaP(nm)", "LambdaP"),
    ItemColumn("LambdaPValue(mW/m^2)", "LambdaPV"),
    ItemColumn("LambdaD(nm)", "LambdaD"),
    ItemColumn("X", "X"),
    ItemColumn("Y", "Y"),
    ItemColumn("Z", "Z"),
    ItemColumn("S/P", "S/P"),
    ItemColumn("Purity(%)", "Purity", 0.01f),
    ItemColumn("CRI", "CRI"),
    ItemColumn("R1", "R1"),
    ItemColumn("R2", "R2"),
    ItemColumn("R3", "R3"),
    ItemColumn("R4", "R4"),
    ItemColumn("R5", "R5"),
    ItemColumn("R6", "R6"),
    ItemColumn("R7", "R7"),
    ItemColumn("R8", "R8"),
    ItemColumn("R9", "R9"),
    ItemColumn("R10", "R10"),
    ItemColumn("R11", "R11"),
    ItemColumn("R12", "R12"),
    ItemColumn("R13", "R13"),
    ItemColumn("R14", "R14"),
    ItemColumn("R15", "R15"),
    ItemColumn("CQS", "CQS"),
    ItemColumn("GAI", "GAI"),
    ItemColumn("TLCI", "TLCI"),
    ItemColumn("Rf", "Rf"),
    ItemColumn("Rg", "Rg"),
    ItemColumn("IRR", "IRR"),
    ItemColumn("PFD", "PFD"),
    ItemColumn("PPFD", "PPFD"),
    ItemColumn("PFD-UV", "PFD-UV"),
    ItemColumn("PFD-B", "PFD-B"),
    ItemColumn("PFD-G", "PFD-G"),
    ItemColumn("PFD-R", "PFD-R"),
    ItemColumn("PFD-FR", "PFD-FR"),
};

constexpr SpectrumColumns kNoSpectrum{0, -1};

float LogValue(std::string_view item, const TLogTankQItem& entry) { return LogItemValue(item, entry); }

}  // namespace

bool CreateLogFile(const QString& path, const std::vector<std::unique_ptr<TLogTankQItem>>& list,
                   std::int32_t spectra, NumberSeparators separators) {
  if (list.empty() || !list.front() || !list.front()->result) return false;
  const TLogTankQItem& first = *list.front();
  const SpectrumColumns spectrum = spectra != 0 ? SpectrumColumnsOf(*first.result) : kNoSpectrum;
  const bool secondFlicker = HasSecondFlickerColumn(first.model.text());
  std::string out;
  AppendTitleRow(out, kLogColumns, first.extendedModel, first.result->microsecondExposure, secondFlicker,
                 "Pct Flicker", spectrum);
  for (const std::unique_ptr<TLogTankQItem>& entry : list) {
    if (!entry || !entry->result) continue;
    AppendTableRow(out, kLogColumns, secondFlicker, *entry, LogValue, separators, spectrum, false);
  }
  return SaveFileBytes(path, out);
}

bool AppendLogFile(const TLogTankQItem& entry, QFileDevice& file, bool writeTitle, NumberSeparators separators) {
  if (!entry.result || !file.isOpen()) return false;
  const SpectrumColumns spectrum = SpectrumColumnsOf(*entry.result);
  const bool secondFlicker = HasSecondFlickerColumn(entry.model.text());
  std::string out;
  if (writeTitle) {
    AppendTitleRow(out, kLogColumns, entry.extendedModel, entry.result->microsecondExposure, secondFlicker,
                   "Pct Flicker", spectrum);
  }
  AppendTableRow(out, kLogColumns, secondFlicker, entry, LogValue, separators, spectrum, true);
  if (!file.seek(file.size())) return false;
  const auto size = static_cast<qint64>(out.size());
  return file.write(out.data(), size) == size && file.flush();
}

std::int32_t LoadLogTableFile(const QString& path, std::vector<std::unique_ptr<TLogTankQItem>>& list) {
  const TableReadResult read = ReadTableFile(path, TableKind::Log, [&list]() -> std::optional<TableRow> {
    std::unique_ptr<TLogTankQItem> owned = NewQueueEntry<TLogTankQItem>();
    if (!owned) return std::nullopt;
    TLogTankQItem* entry = AppendQueueEntry(list, std::move(owned));
    if (!entry) return std::nullopt;
    return TableRow{entry->result.get(),
                    {[entry](std::string_view key, float value) { StoreLogNumberCell(key, value, *entry); },
                     [entry](QStringView key, QStringView text) { StoreLogTextCell(key, text, *entry); }}};
  });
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
