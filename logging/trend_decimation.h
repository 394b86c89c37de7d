#pragma once
// Thins a series' points to what a chart of a given width can show: per pixel column the first,
// lowest, highest and last point, in their order, so the drawn line looks the same.
#include <QPointF>
#include <vector>

namespace orva {

// points ascend in x; only those from xFirst to xLast are kept, plus the nearest point outside
// each end so the line runs on to the border. A width below 1 keeps every visible point.
std::vector<QPointF> DecimateForWidth(const std::vector<QPointF>& points, double xFirst, double xLast, int columns);

}  // namespace orva
