#pragma once
// Reading a table file (measurement table or log table) into new entries: the title row, then
// one entry per data row, each with its own result whose spectrum is evaluated again. Rows are
// made on the reading thread and evaluated on several; the entries join their list in file order.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/files/read_refusal.h"
#include "data/queues/queue_entry.h"
#include "instrument/colour/colour_result.h"

namespace orva {

enum class TableKind { Measure, MeasureNoUv, Log };

// One data row as the reader sees it, handed to the cell stores of the entry kind.
struct TableCellStores {
  std::function<void(std::string_view key, float value)> number;
  std::function<void(QStringView key, QStringView text)> text;
};

enum class TableReadResult { Read, NotOpened, WrongFile };

// A new entry's result and stores.
struct TableRow {
  ColourResult* result = nullptr;
  TableCellStores stores;
};

// Where the rows of a table go. Reserve comes first with the number of data rows; Make then gives
// the entry of each row, row by row on the reading thread until one is none (memory ran out);
// Keep(count, refused) last hands those of rows 0 to count - 1 that were not refused to their list
// in order.
class TableRowSink {
 public:
  virtual ~TableRowSink() = default;
  virtual bool Reserve(std::size_t rows) = 0;
  virtual std::optional<TableRow> Make(std::size_t row) = 0;
  virtual void Keep(std::size_t count, const std::vector<ReadRefusal>& refused) = 0;
};

// Reads the table file at path into the sink. The rows kept are those before the first whose
// entry could not be made, except the rows refused, whose refusals go to refused when it is given:
// a row with fewer cells than the title row or with more that hold something, a last row without
// its line end, a quantity cell or spectrum cell that is not a number (where a meter may leave the
// quantity unmeasured, such a cell is not measured instead), or a spectrum that does not cover 400
// to 700 nm. A file refused whole (WrongFile) gives its reason there too where it has one: a
// workbook or UTF-16 text, cells separated by semicolons or commas, or spectrum titles that do not
// run nanometre by nanometre. Quoted cells are read as spreadsheet programs write them; a UTF-8
// byte-order mark is skipped; a line of TABs and blanks is no row.
TableReadResult ReadTableFile(const QString& path, TableKind kind, TableRowSink& sink,
                              std::vector<ReadRefusal>* refused = nullptr);

// Whether a normalised title names a text field (the name, model, serial, time or memo): such a
// column's cells are texts whatever they hold.
bool IsTextColumn(std::string_view key);

// The sink of a queue list: each row a new entry, its cells stored by the entry kind's two stores,
// appended to the list.
template <class Entry>
class QueueRowSink final : public TableRowSink {
 public:
  QueueRowSink(std::vector<std::unique_ptr<Entry>>& list,
               void (*storeNumber)(std::string_view, float, Entry&),
               void (*storeText)(QStringView, QStringView, Entry&))
      : list_(list), storeNumber_(storeNumber), storeText_(storeText) {}

  bool Reserve(std::size_t rows) override {
    try {
      made_.resize(rows);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  std::optional<TableRow> Make(std::size_t row) override {
    made_[row] = NewQueueEntry<Entry>();
    Entry* entry = made_[row].get();
    if (!entry) return std::nullopt;
    return TableRow{entry->result.get(),
                    {[this, entry](std::string_view key, float value) { storeNumber_(key, value, *entry); },
                     [this, entry](QStringView key, QStringView text) { storeText_(key, text, *entry); }}};
  }
  void Keep(std::size_t count, const std::vector<ReadRefusal>& refused) override {
    for (std::size_t row = 0; row < count && row < made_.size(); ++row) {
      if (row < refused.size() && refused[row].refused()) continue;
      if (!AppendQueueEntry(list_, std::move(made_[row]))) break;
    }
    made_.clear();
  }

 private:
  std::vector<std::unique_ptr<Entry>>& list_;
  void (*storeNumber_)(std::string_view, float, Entry&);
  void (*storeText_)(QStringView, QStringView, Entry&);
  std::vector<std::unique_ptr<Entry>> made_;
};

}  // namespace orva
