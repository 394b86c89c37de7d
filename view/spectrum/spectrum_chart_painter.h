#pragma once
// Draws a spectrum chart model on any QPainter: a widget, a picture, a report page.
#include <QRect>
#include <vector>

#include "view/shared/painted_text.h"

class QPainter;

namespace orva {

struct ChartAxis;
class SpectrumChartModel;

// Paints the chart into target (its top-left corner and size), as the model's geometry places
// it for a target of that size; the texts it draws go into `texts` when given.
void PaintSpectrumChart(QPainter& painter, const SpectrumChartModel& chart, QRect target,
                        PaintedTexts* texts = nullptr);

// The values at which an axis of the given pixel length is labelled: from its minimum by its
// increment (by a step the chart picks when the increment is 0), the step widened until labels
// lie at least minimumSpacing pixels apart. An axis of no span has the one label at its minimum.
std::vector<double> AxisLabelValues(const ChartAxis& axis, int pixelLength, int minimumSpacing);

}  // namespace orva
