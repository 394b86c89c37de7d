#pragma once
// The bin classifier: the bins and ellipses of one bin file, which bins hold a chromaticity and
// how many ellipse steps it lies from the nearest ellipse.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "data/bins/bin_records.h"

namespace orva {

class TBinMgr {
 public:
  // Longest path and title kept.
  static constexpr int kPathLength = 255;
  static constexpr std::size_t kTitleLength = 255;

  // Keeps the path and loads the file in place of what is held. A file that cannot be read
  // changes nothing but the path; a file whose ellipse part breaks off keeps what was read.
  void LoadFromFile(const QString& path);
  // The same for the bytes of a bin file.
  void LoadFromBytes(std::string_view bytes);

  // Copies name and corners into bins()[index] and makes index + 1 the bin count (the records
  // between are empty when index is beyond the end). Negative indexes are ignored.
  void SetBin(const TBinRecord& record, int index);
  void SetEllipse(const TEllipseRecord& record, int index);
  void ClearBins();
  void ClearEllipses();
  // Keeps the first `count` records (0 empties the list); a count beyond those held keeps all.
  void SetBinCount(int count);
  void SetEllipseCount(int count);

  // The names of all bins that hold the point, in list order, joined by "," without blanks;
  // empty when none does. The last of them becomes lastHit().
  std::string GetBinNames(float x, float y);
  // Steps from the nearest ellipse's centre in that ellipse's metric, formatted "0.0"; "0" with
  // no ellipse or when that ellipse has a semi-axis of 0 or below.
  std::string GetEllipseStep(float x, float y) const;

  const QString& path() const { return path_; }
  const std::string& title() const { return title_; }
  const std::vector<TBinRecord>& bins() const { return bins_; }
  const std::vector<TEllipseRecord>& ellipses() const { return ellipses_; }
  // The last bin that held the point of the latest GetBinNames, or null.
  const TBinRecord* lastHit() const;

 private:
  QString path_;
  std::string title_;
  std::vector<TBinRecord> bins_;
  std::vector<TEllipseRecord> ellipses_;
  int lastHit_ = -1;
};

}  // namespace orva
