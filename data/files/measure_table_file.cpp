#include "data/files/measure_table_file.h"

#include <optional>
#include <string>

#include "data/files/file_bytes.h"
#include "data/files/table_cell_store.h"
#include "data/files/table_reader.h"
#include "data/files/table_rows.h"
#include "data/items/item_dictionary.h"

namespace orva {
namespace {

constexpr TableColumn kMeasureColumns[] = {
    TextColumn("Model Name", TableCell::Model),
    TextColumn("Serial Number", TableCell::Serial),
    TextColumn("Time", TableCell::Time),
    TextColumn("Memo", TableCell::Memo),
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
    ItemColumn("Pct Flicker", "Pct Flicker", 0.01f),
    ItemColumn("Flicker Idx", "Flicker Idx"),
    ItemColumn("Gallilux", "Gallilux"),
};

bool LoadMeasureTable(const QString& path, TableKind kind, std::vector<std::unique_ptr<TSPTankQItem>>& list) {
  const TableReadResult read = ReadTableFile(path, kind, [&list]() -> std::optional<TableRow> {
    std::unique_ptr<TSPTankQItem> owned = NewQueueEntry<TSPTankQItem>();
    if (!owned) return std::nullopt;
    TSPTankQItem* entry = AppendQueueEntry(list, std::move(owned));
    if (!entry) return std::nullopt;
    return TableRow{entry->result.get(),
                    {[entry](std::string_view key, float value) { StoreNumberCell(key, value, *entry); },
                     [entry](QStringView key, QStringView text) { StoreTextCell(key, text, *entry); }}};
  });
  return read == TableReadResult::Read;
}

}  // namespace

bool SaveMeasureTable(const QString& path, const std::vector<std::unique_ptr<TSPTankQItem>>& list,
                      NumberSeparators separators) {
  if (list.empty() || !list.front() || !list.front()->result) return false;
  const TSPTankQItem& first = *list.front();
  const SpectrumColumns spectrum = SpectrumColumnsOf(*first.result);
  const bool secondFlicker = HasSecondFlickerColumn(first.model.text());
  std::string out;
  AppendTitleRow(out, kMeasureColumns, first.extendedModel, first.result->microsecondExposure, secondFlicker,
                 "Pct Flicker", spectrum);
  for (const std::unique_ptr<TSPTankQItem>& entry : list) {
    if (!entry || !entry->result || entry->flags == 0) continue;
    AppendTableRow(out, kMeasureColumns, secondFlicker, *entry,
                   [](std::string_view item, const TSPTankQItem& e) { return ItemValue(item, e); }, separators,
                   spectrum, false);
  }
  return SaveFileBytes(path, out);
}

bool LoadTableFile(const QString& path, std::vector<std::unique_ptr<TSPTankQItem>>& list) {
  return LoadMeasureTable(path, TableKind::Measure, list);
}

bool LoadTableFileNoUv(const QString& path, std::vector<std::unique_ptr<TSPTankQItem>>& list) {
  return LoadMeasureTable(path, TableKind::MeasureNoUv, list);
}

void StoreNumberCell(std::string_view key, float value, TSPTankQItem& entry) {
  StoreNumberInResult(key, value, *entry.result);
}

void StoreTextCell(QStringView key, QStringView text, TSPTankQItem& entry) {
  StoreTextInEntry(key, text, entry, entry.extendedModel);
}

}  // namespace orva
