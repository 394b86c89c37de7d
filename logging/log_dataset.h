#pragma once
// The logging page's in-memory log table: one row of fixed layout (see log_fields.h) per log
// entry, no two rows with the same name in any letter case. Rows are kept compact so that long
// runs fit in memory: numbers as 32-bit floats (every value comes from a 32-bit float or a whole
// number below 2^24, so nothing is lost), the spectrum only over the wavelengths it covers.
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "data/queues/log_tank_q_item.h"
#include "logging/log_fields.h"

namespace orva {

class TLogCDS {
 public:
  // Appends a row for the entry with the given sample index; false, appending nothing, when a
  // row with the entry's name (ignoring case) exists or the entry has no result.
  bool AppendRecord(const TLogTankQItem& entry, std::int32_t index);
  void Clear();

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // The value of a number field (Id, I-Time, the floats, Short, Long and the wavelengths); 0 for
  // a text field or a position outside the table.
  double Number(int row, int field) const;
  // The value of a text field; empty for a number field or a position outside the table.
  QString Text(int row, int field) const;

 private:
  struct Row {
    QString name;
    QString model;
    QString serial;
    QString time;
    std::array<float, kLogScalarFieldCount> numbers{};
    std::int32_t id = 0;
    bool live = false;
    std::int16_t spectrumFirst = 0;  // the wavelength of spectrum[0]
    std::vector<float> spectrum;
  };

  std::deque<Row> rows_;  // grows without copying or spare capacity
  QHash<QString, int> rowByFoldedName_;
};

}  // namespace orva
