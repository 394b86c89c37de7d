/*
 * Shows rendering indices as horizontal bars on a scale that ends at 100. ShowRecord and Reset
 * change bars_ and request a repaint. No geometry is stored: plotArea, valueColumn and barRect
 * work it out from the bars, the font and the widget size on each call. The scale begins at
 * axisMinimum, so one low value moves the other bars and the grid lines too.
 */
#include "view/quick/frm_cri.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "data/items/number_format.h"
#include "data/items/shown_value.h"

namespace orva {
namespace {

// Red is the lowest byte and blue the third: 0xA1BFF8 gives red 0xF8, green 0xBF and blue 0xA1.
QColor colourOf(TColor colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

constexpr float kLowestAxisMinimum = -200.0f;

QString barLabel(int i) { return QStringLiteral("R%1").arg(i + 1); }

}  // namespace

// In index order: entry i belongs to the bar labelled by barLabel(i).
const TColor TfrmCRI::kBarColours[15] = {0xA1BFF8, 0x6EBECF, 0x54B985, 0xA6B20C, 0xDEAF3B,
                                         0xDAA54A, 0xC79AA3, 0xBCA9E2, 0x2800DC, 0x00F5F9,
                                         0x669A00, 0xA65920, 0xE3F0FE, 0x589001, 0xB9DCFD};

TfrmCRI::TfrmCRI(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmCRI"));
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  // The series as the form holds it before the first reset: R1 to R8 at 0.
  for (int i = 0; i < 8; ++i) bars_.push_back({barLabel(i), kBarColours[i], 0.0f});
}

void TfrmCRI::ShowRecord(const TSPTankQItem& entry) {
  bars_.clear();
  // Without rendering figures each bar still enters the list but is marked as not shown, so its
  // row stays and reads "N/A". The entry's result must be set.
  const bool defined = HasRenderingFigures(*entry.result);
  for (int i = 0; i < 15; ++i) {
    const float value = entry.result->ri[i];
    bars_.push_back({barLabel(i), kBarColours[i], value, defined && IsMeasuredValue(value)});
  }
  update();
}

void TfrmCRI::Reset() {
  for (std::size_t i = 0; i < std::min<std::size_t>(8, bars_.size()); ++i) bars_[i].value = 0.0f;
  // A full list is cut to eight first, since the loop below appends seven more; both the initial
  // eight and a full fifteen thus end at fifteen.
  if (bars_.size() == 15) bars_.resize(8);
  for (int i = 8; i < 15; ++i) bars_.push_back({barLabel(i), kBarColours[i], 0.0f});
  update();
}

// Bars not shown are left out, so that an unmeasured value cannot stretch the axis.
float TfrmCRI::axisMinimum() const {
  float lowest = 0.0f;
  for (const CriBar& bar : bars_)
    if (bar.shown) lowest = std::min(lowest, bar.value);
  // Far below any lamp's index the axis stops: such a bar runs to its end.
  lowest = std::max(lowest, kLowestAxisMinimum);
  // Rounds down to a multiple of ten, so -13 starts the axis at -20. Without a negative value it
  // starts at 0.
  return lowest < 0.0f ? std::floor(lowest / 10.0f) * 10.0f : 0.0f;
}

QString TfrmCRI::valueText(const CriBar& bar) {
  if (!bar.shown) return QStringLiteral("N/A");
  return QString::fromStdString(ShownNumber(bar.value, FormatFixed1, NumberSeparators{}));
}

QRect TfrmCRI::plotArea() const {
  const QFontMetrics metrics(font());
  const int labels = metrics.horizontalAdvance(QStringLiteral("R15 ")) + 6;
  // Room right of the axis's end for the widest value written after a full bar.
  int values = metrics.horizontalAdvance(QStringLiteral("100.0"));
  for (const CriBar& bar : bars_) values = std::max(values, metrics.horizontalAdvance(valueText(bar)));
  // The 24 pixels kept free below the area hold the axis numbers that paintEvent writes.
  return rect().adjusted(labels, 8, -(values + 6), -24);
}

// Maps the axis minimum to the left edge and 100 to the right. With a minimum of -20, the value 40
// is 60 / 120, halfway across. The minimum is never above 0, so the divisor is at least 100.
int TfrmCRI::valueColumn(float value) const {
  const QRect area = plotArea();
  const float low = axisMinimum();
  return area.left() + static_cast<int>((value - low) / (100.0f - low) * static_cast<float>(area.width()));
}

QRect TfrmCRI::barRect(int i) const {
  const QRect area = plotArea();
  const int count = std::max<int>(static_cast<int>(bars_.size()), 1);
  // Each bar has an equal band and fills 70 percent of it after a gap of 15 percent. A height of
  // 330 with 15 bars gives bands of 22, each bar 15 high and the first starting 3 below the top.
  const double pitch = static_cast<double>(area.height()) / count;
  const int top = area.top() + static_cast<int>(pitch * i + pitch * 0.15);
  const int height = std::max(1, static_cast<int>(pitch * 0.7));
  const CriBar& bar = bars_[static_cast<std::size_t>(i)];
  const int zero = valueColumn(0.0f);
  // The width is zero, but top and height stay valid because paintEvent places the label and "N/A"
  // by them.
  if (!bar.shown) return QRect(QPoint(zero, top), QSize(0, height));
  // Values outside the axis stop at its ends. A negative bar ends left of the zero column, hence
  // the min and max when the rectangle is built.
  const int end = valueColumn(std::clamp(bar.value, axisMinimum(), 100.0f));
  return QRect(QPoint(std::min(zero, end), top), QPoint(std::max(zero, end), top + height - 1));
}

void TfrmCRI::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Emptied first, so that texts of an earlier paint do not remain beside the new ones.
  painted_.clear();
  const QRect area = plotArea();
  const QFontMetrics metrics(font());
  painter.setPen(QColor(210, 210, 210));
  // Numbers every 20, every 50 on a long axis where they would run together.
  const int step = 100.0f - axisMinimum() > 200.0f ? 50 : 20;
  // A minimum of -100 makes an axis of exactly 200 and still steps by 20; from -110 on the step is
  // 50.
  for (int tick = static_cast<int>(axisMinimum()); tick <= 100; tick += step) {
    const int x = valueColumn(static_cast<float>(tick));
    painter.drawLine(x, area.top(), x, area.bottom());
    painter.setPen(Qt::black);
    DrawTextTold(painter, QRect(x - 20, area.bottom() + 4, 40, metrics.height()), Qt::AlignHCenter,
                 QString::number(tick), &painted_);
    painter.setPen(QColor(210, 210, 210));
  }
  for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
    const CriBar& shown = bars_[static_cast<std::size_t>(i)];
    const QRect bar = barRect(i);
    if (shown.shown) painter.fillRect(bar, colourOf(shown.colour));
    painter.setPen(Qt::black);
    DrawTextTold(painter, QRect(0, bar.top(), area.left() - 4, bar.height()), Qt::AlignRight | Qt::AlignVCenter,
                 shown.label, &painted_);
    // The text follows the bar's right end, which for a negative bar is the zero column. A bar not
    // shown has its text at the left edge of the area.
    const int left = (shown.shown ? bar.right() : area.left()) + 3;
    DrawTextTold(painter, QRect(left, bar.top(), width() - left, bar.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 valueText(shown), &painted_);
  }
  painter.setPen(Qt::black);
  painter.drawRect(area);
}

}  // namespace orva
