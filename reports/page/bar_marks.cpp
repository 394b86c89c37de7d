#include "reports/page/bar_marks.h"

#include <QFontMetrics>
#include <QImage>
#include <algorithm>

#include "reports/page/report_page.h"
#include "view/tm30/tm30_chart.h"

namespace orva {

void ShowBarChart(ReportPage& page, const QString& picture, Tm30Chart& chart, int markPixels) {
  ReportItem& target = page.At(picture);
  chart.SetMarksVisible(false);
  chart.resize(target.rect.size());
  QImage image(target.rect.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  chart.render(&image);
  target.picture = image;

  const QFontMetrics metrics(ReportFont(markPixels));
  const int count = static_cast<int>(chart.items().size());
  const int pitch = count > 1 ? std::abs(chart.ItemRect(1).center().x() - chart.ItemRect(0).center().x())
                              : target.rect.width();
  int widest = 0;
  for (const Tm30ChartItem& item : chart.items()) widest = std::max(widest, metrics.horizontalAdvance(item.label));
  const int tiers = widest + 2 <= pitch ? 1 : 2;
  const int width = tiers * pitch - 2;
  const int height = metrics.height();

  const QString prefix = QStringLiteral("QRLabelMark") + picture + QLatin1Char('_');
  // A bar beyond a fixed axis is cut at the picture's edge, leaving room for its marks.
  const int room = tiers * height + 3;
  const int highest = target.rect.top() + room;
  const int lowest = target.rect.bottom() - room;
  int i = 0;
  for (; i < count; ++i) {
    const Tm30ChartItem& item = chart.items()[static_cast<std::size_t>(i)];
    const QRect bar = chart.ItemRect(i).translated(target.rect.topLeft());
    const int out = (i % tiers) * height;
    const int top = item.y >= 0.0 ? std::clamp(bar.top(), highest, lowest) - 3 - height - out
                                  : std::clamp(bar.bottom(), highest, lowest) + 3 + out;
    ReportItem& mark = page.ShownLabel(prefix + QString::number(i), markPixels);
    mark.alignment = Qt::AlignHCenter | Qt::AlignTop;
    mark.rect = QRect(bar.center().x() - width / 2, top, width, height);
    mark.text = item.label;
  }
  page.HideNumbered(prefix, i);
}

}  // namespace orva
