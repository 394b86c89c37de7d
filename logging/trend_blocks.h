#pragma once
// The lowest and highest measured value of every block of a series' points, at block sizes of 8,
// 64, 512 ... points, kept up to date point by point. A column of a new range or width then reads
// a few blocks instead of every point. Points without a finite value (not measured) are skipped.
#include <QPointF>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace orva {

class TrendBlocks {
 public:
  // Positions in the series; -1 (and infinite values) where the span holds no measured point.
  struct Extremes {
    std::int32_t lowest = -1;
    std::int32_t highest = -1;
    double lowestY = std::numeric_limits<double>::infinity();
    double highestY = -std::numeric_limits<double>::infinity();
  };

  // Takes in points[index], the point after those taken in so far.
  void Add(const std::vector<QPointF>& points, std::size_t index);
  // The first lowest and first highest measured point of points[from] to points[to - 1].
  Extremes Find(const std::vector<QPointF>& points, std::size_t from, std::size_t to) const;

 private:
  static constexpr int kFanOut = 8;
  static constexpr int kLevels = 7;  // up to blocks of 8^7 (about two million) points

  static void Merge(Extremes& into, const Extremes& part);

  std::array<std::vector<Extremes>, kLevels> levels_;
};

}  // namespace orva
