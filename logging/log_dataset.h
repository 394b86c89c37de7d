#pragma once
// The logging page's in-memory log table: one row of fixed layout (see log_fields.h) per log
// entry, no two rows with the same name in any letter case. Rows are kept compact so that long
// runs fit in memory: numbers as 32-bit floats (every value comes from a 32-bit float or a whole
// number below 2^24, so nothing is lost), the spectrum only over the wavelengths it covers and in
// one shared store, short texts inside the row and the texts a run repeats (model, serial) once.
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "data/queues/log_tank_q_item.h"
#include "logging/chunked_store.h"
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
  // A text of up to N Latin-1 characters kept in place, or the position of a longer one in
  // texts_.
  template <std::size_t N>
  struct ShortText {
    std::array<char, N> bytes{};
    std::uint8_t length = 0;  // kStored: bytes hold a position in texts_
  };
  static constexpr std::uint8_t kStored = 0xFF;
  // Id and the texts come before the numbers.
  static constexpr int kFirstNumberField = 7;

  struct Row {
    ShortText<15> name;  // "%04d" for a live result
    ShortText<19> time;  // year/month/day_hours:minutes:seconds
    std::array<float, kLogScalarFieldCount - kFirstNumberField> numbers{};  // I-Time to Gallilux
    std::int32_t id = 0;
    std::uint32_t model = 0;  // positions in texts_
    std::uint32_t serial = 0;
    std::uint32_t spectrumAt = 0;  // the first value's position in spectra_
    std::int16_t spectrumFirst = 0;  // its wavelength
    std::int16_t spectrumCount = 0;
    bool live = false;
  };

  // The position of the text in texts_, stored on first use.
  std::uint32_t Intern(const QString& text);
  template <std::size_t N>
  ShortText<N> Keep(const QString& text);
  template <std::size_t N>
  QString TextOf(const ShortText<N>& text) const;
  int FindName(const QString& folded, std::size_t hash) const;

  ChunkedStore<Row, 1024> rows_;
  ChunkedStore<float, 65536> spectra_;
  std::vector<QString> texts_;
  QHash<QString, std::uint32_t> textIndex_;
  // Rows by the hash of their case-folded name.
  QMultiHash<std::size_t, int> rowsByNameHash_;
};

}  // namespace orva
