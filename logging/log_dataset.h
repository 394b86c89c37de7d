#pragma once
// The logging page's in-memory log table: one row of fixed layout (see log_fields.h) per log
// entry, no two rows with the same name in any letter case. Rows are kept compact so that long
// runs fit in memory: numbers as 32-bit floats (every value comes from a 32-bit float or a whole
// number below 2^24, so nothing is lost), the spectrum only over the wavelengths it covers and in
// one shared store, and the texts a run repeats (model, serial, the second) once.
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
    std::array<float, kLogScalarFieldCount> numbers{};
    std::int32_t id = 0;
    std::uint32_t model = 0;  // positions in texts_
    std::uint32_t serial = 0;
    std::uint32_t time = 0;
    std::uint32_t spectrumAt = 0;  // the first value's position in spectra_
    std::int16_t spectrumFirst = 0;  // its wavelength
    std::int16_t spectrumCount = 0;
    bool live = false;
  };

  // The position of the text in texts_, stored on first use.
  std::uint32_t Intern(const QString& text);

  std::deque<Row> rows_;  // grows without copying or spare capacity
  std::deque<float> spectra_;
  std::vector<QString> texts_;
  QHash<QString, std::uint32_t> textIndex_;
  QHash<QString, int> rowByFoldedName_;
};

}  // namespace orva
