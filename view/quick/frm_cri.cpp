#include "view/quick/frm_cri.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace orva {
namespace {

QColor colourOf(TColor colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

QString barLabel(int i) { return QStringLiteral("R%1").arg(i + 1); }

}  // namespace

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
  for (int i = 0; i < 15; ++i) bars_.push_back({barLabel(i), kBarColours[i], entry.result->ri[i]});
  update();
}

void TfrmCRI::Reset() {
  for (std::size_t i = 0; i < std::min<std::size_t>(8, bars_.size()); ++i) bars_[i].value = 0.0f;
  if (bars_.size() == 15) bars_.resize(8);
  for (int i = 8; i < 15; ++i) bars_.push_back({barLabel(i), kBarColours[i], 0.0f});
  update();
}

float TfrmCRI::axisMinimum() const {
  float lowest = 0.0f;
  for (const CriBar& bar : bars_) lowest = std::min(lowest, bar.value);
  return lowest < 0.0f ? std::floor(lowest / 10.0f) * 10.0f : 0.0f;
}

QRect TfrmCRI::plotArea() const {
  const int labels = QFontMetrics(font()).horizontalAdvance(QStringLiteral("R15 ")) + 6;
  return rect().adjusted(labels, 8, -16, -24);
}

int TfrmCRI::valueColumn(float value) const {
  const QRect area = plotArea();
  const float low = axisMinimum();
  return area.left() + static_cast<int>((value - low) / (100.0f - low) * static_cast<float>(area.width()));
}

QRect TfrmCRI::barRect(int i) const {
  const QRect area = plotArea();
  const int count = std::max<int>(static_cast<int>(bars_.size()), 1);
  const double pitch = static_cast<double>(area.height()) / count;
  const int top = area.top() + static_cast<int>(pitch * i + pitch * 0.15);
  const int height = std::max(1, static_cast<int>(pitch * 0.7));
  const float value = bars_[static_cast<std::size_t>(i)].value;
  const int zero = valueColumn(0.0f), end = valueColumn(std::clamp(value, axisMinimum(), 100.0f));
  return QRect(QPoint(std::min(zero, end), top), QPoint(std::max(zero, end), top + height - 1));
}

void TfrmCRI::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = plotArea();
  const QFontMetrics metrics(font());
  painter.setPen(QColor(210, 210, 210));
  for (int tick = static_cast<int>(axisMinimum()); tick <= 100; tick += 20) {
    const int x = valueColumn(static_cast<float>(tick));
    painter.drawLine(x, area.top(), x, area.bottom());
    painter.setPen(Qt::black);
    painter.drawText(QRect(x - 20, area.bottom() + 4, 40, metrics.height()), Qt::AlignHCenter, QString::number(tick));
    painter.setPen(QColor(210, 210, 210));
  }
  for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
    const QRect bar = barRect(i);
    painter.fillRect(bar, colourOf(bars_[static_cast<std::size_t>(i)].colour));
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, bar.top(), area.left() - 4, bar.height()), Qt::AlignRight | Qt::AlignVCenter,
                     bars_[static_cast<std::size_t>(i)].label);
    painter.drawText(QRect(bar.right() + 3, bar.top(), 60, bar.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(static_cast<double>(bars_[static_cast<std::size_t>(i)].value), 'f', 1));
  }
  painter.setPen(Qt::black);
  painter.drawRect(area);
}

}  // namespace orva
