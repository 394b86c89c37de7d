#include "data/bins/bin_mgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/bins/bin_file.h"
#include "data/bins/bin_file_io.h"
#include "data/bins/bin_geometry.h"
#include "data/bins/bin_numbers.h"

namespace orva {

void TBinMgr::LoadFromFile(const QString& path) {
  path_ = path.left(kPathLength);
  if (const auto bytes = ReadBinFileBytes(path)) LoadFromBytes(*bytes);
}

void TBinMgr::LoadFromBytes(std::string_view bytes) {
  BinFileContent content = ParseBinFile(bytes);
  if (content.hasTitle) title_ = content.title.substr(0, kTitleLength);
  bins_ = std::move(content.bins);
  ellipses_ = std::move(content.ellipses);
  lastHit_ = -1;
}

void TBinMgr::SetBin(const TBinRecord& record, int index) {
  if (index < 0) return;
  bins_.resize(static_cast<std::size_t>(index) + 1);
  TBinRecord& bin = bins_[static_cast<std::size_t>(index)];
  bin = record;
  bin.deleteMark = 0;
  if (lastHit_ >= static_cast<int>(bins_.size())) lastHit_ = -1;
}

void TBinMgr::SetEllipse(const TEllipseRecord& record, int index) {
  if (index < 0) return;
  ellipses_.resize(static_cast<std::size_t>(index) + 1);
  TEllipseRecord& ellipse = ellipses_[static_cast<std::size_t>(index)];
  ellipse = record;
  ellipse.deleteMark = 0;
}

void TBinMgr::ClearBins() {
  bins_.clear();
  lastHit_ = -1;
}

void TBinMgr::ClearEllipses() { ellipses_.clear(); }

void TBinMgr::SetBinCount(int count) {
  if (count < static_cast<int>(bins_.size())) bins_.resize(static_cast<std::size_t>(std::max(count, 0)));
  if (lastHit_ >= static_cast<int>(bins_.size())) lastHit_ = -1;
}

void TBinMgr::SetEllipseCount(int count) {
  if (count < static_cast<int>(ellipses_.size()))
    ellipses_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

std::string TBinMgr::GetBinNames(float x, float y) {
  std::string names;
  lastHit_ = -1;
  for (std::size_t i = 0; i < bins_.size(); ++i) {
    const BinQuad corners = BinCorners(bins_[i]);
    if (!PointInConvexPolygon({x, y}, corners)) continue;
    if (!names.empty()) names += ',';
    names += RecordName(bins_[i].name);
    lastHit_ = static_cast<int>(i);
  }
  return names;
}

std::string TBinMgr::GetEllipseStep(float x, float y) const {
  const TEllipseRecord* nearest = nullptr;
  float bound = std::numeric_limits<float>::infinity();
  for (const TEllipseRecord& ellipse : ellipses_) {
    const float dx = x - ellipse.cx;
    const float dy = y - ellipse.cy;
    const float distance = dx * dx + dy * dy;
    if (distance < bound || nearest == nullptr) {
      bound = distance;
      nearest = &ellipse;
    }
  }
  if (nearest == nullptr || !(nearest->a > 0.0f) || !(nearest->b > 0.0f)) return "0";

  const float theta = nearest->angle * 3.1415926f / 180.0f;
  const float c = std::cos(theta);
  const float s = std::sin(theta);
  const float a2 = nearest->a * nearest->a;
  const float b2 = nearest->b * nearest->b;
  const float g11 = c * c / a2 + s * s / b2;
  const float g12 = (1.0f / a2 - 1.0f / b2) * s * c;
  const float g22 = s * s / a2 + c * c / b2;
  const float dx = x - nearest->cx;
  const float dy = y - nearest->cy;
  const float step = std::sqrt(g11 * dx * dx + 2.0f * g12 * dx * dy + g22 * dy * dy);
  if (!std::isfinite(step)) return "0";
  return FormatBinFileNumber(step, "0.0");
}

const TBinRecord* TBinMgr::lastHit() const {
  return lastHit_ < 0 ? nullptr : &bins_[static_cast<std::size_t>(lastHit_)];
}

}  // namespace orva
