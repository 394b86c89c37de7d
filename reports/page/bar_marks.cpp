#include "reports/page/bar_marks.h"

#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <vector>

#include "reports/page/report_page.h"
#include "view/tm30/tm30_chart.h"

namespace orva {
namespace {

constexpr int kNeighbourGap = 6;

}  // namespace

void ShowBarChart(ReportPage& page, const QString& picture, Tm30Chart& chart, int markPixels) {
  ReportItem& target = page.At(picture);
  chart.SetMarksVisible(false);
  chart.resize(target.rect.size());
  const QFontMetrics metrics(ReportFont(markPixels));
  const int count = static_cast<int>(chart.items().size());
  const int pitch = count > 1 ? std::abs(chart.ItemRect(1).center().x() - chart.ItemRect(0).center().x())
                              : target.rect.width();
  int widest = 0;
  for (const Tm30ChartItem& item : chart.items()) widest = std::max(widest, metrics.horizontalAdvance(item.label));
  // Marks side by side keep a blank's width apart, or every second one stands a line further out.
  const int tiers = widest + kNeighbourGap <= pitch ? 1 : 2;
  const int width = tiers * pitch - kNeighbourGap;
  const int height = metrics.height();
  // The marks stand inside the plot's frame, in room the chart keeps free beyond its values.
  const int room = tiers * (height + 2) + 4;
  chart.SetMarkRoom(room);
  QImage image(target.rect.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  chart.render(&image);
  target.picture = image;
  target.paintedTexts = chart.paintedTexts();

  const auto [low, high] = chart.LeftRange();
  const int highest = target.rect.top() + chart.ToPixel(0.0, high).y();
  const int lowest = target.rect.top() + chart.ToPixel(0.0, low).y();
  const QString prefix = QStringLiteral("QRLabelMark") + picture + QLatin1Char('_');
  // Each mark at its bar's end (a bar beyond a fixed axis ends where the values do); with two
  // tiers every second mark then moves out past its neighbours on the same side.
  std::vector<int> tops(static_cast<std::size_t>(count));
  const auto above = [&](int k) { return chart.items()[static_cast<std::size_t>(k)].y >= 0.0; };
  for (int k = 0; k < count; ++k) {
    const QRect bar = chart.ItemRect(k).translated(target.rect.topLeft());
    tops[static_cast<std::size_t>(k)] = above(k) ? std::clamp(bar.top(), highest, lowest) - 2 - height
                                                 : std::clamp(bar.bottom(), highest, lowest) + 2;
  }
  for (int k = 1; tiers == 2 && k < count; k += 2) {
    int& top = tops[static_cast<std::size_t>(k)];
    for (const int n : {k - 1, k + 1}) {
      if (n >= count || above(n) != above(k)) continue;
      const int next = tops[static_cast<std::size_t>(n)];
      top = above(k) ? std::min(top, next - height - 2) : std::max(top, next + height + 2);
    }
  }
  // A mark keeps within the plot's frame, clear of the numbers beside it.
  const auto [first, last] = chart.BottomRange();
  const int plotLeft = target.rect.left() + chart.ToPixel(first, low).x() + 2;
  const int plotRight = target.rect.left() + chart.ToPixel(last, low).x() - 1;
  int i = 0;
  for (; i < count; ++i) {
    const QRect bar = chart.ItemRect(i).translated(target.rect.topLeft());
    ReportItem& mark = page.ShownLabel(prefix + QString::number(i), markPixels);
    mark.alignment = Qt::AlignHCenter | Qt::AlignTop;
    const int text = std::min(width, metrics.horizontalAdvance(chart.items()[static_cast<std::size_t>(i)].label) + 2);
    const int centre = std::clamp(bar.center().x(), plotLeft + text / 2, std::max(plotLeft + text / 2, plotRight - text / 2));
    mark.rect = QRect(centre - width / 2, tops[static_cast<std::size_t>(i)], width, height);
    mark.text = chart.items()[static_cast<std::size_t>(i)].label;
  }
  page.HideNumbered(prefix, i);
}

}  // namespace orva
