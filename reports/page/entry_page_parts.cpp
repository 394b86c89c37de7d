/*
 * Builds the pieces of a one-entry report page by adding named items to a ReportPage and later
 * finding them again by name. Captions must have their final text before PlaceValuesAfterCaptions
 * runs, because it measures them as painted. The spectrum goes through three steps:
 * SetUpEntrySpectrumChart gives an inactive series, AddEntrySpectrum fills and activates it, and
 * ShowEntrySpectrum paints the chart into a picture item. Names are looked up with At, which
 * throws when the item was not added first.
 */
#include "reports/page/entry_page_parts.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/language/language_files.h"
#include "data/items/numeric_text.h"
#include "data/items/shown_value.h"
#include "data/queues/sp_tank_q_item.h"
#include "instrument/text/text_routines.h"
#include "reports/page/chart_captions.h"
#include "reports/page/report_page.h"
#include "reports/page/report_pictures.h"
#include "view/spectrum/spectrum_chart_model.h"
#include "view/spectrum/wavelength_color.h"

namespace orva {
namespace {

// Page pixel of the detail band's origin; EntryDetail adds it, so detail position (10, 20) is page
// pixel (48, 141).
constexpr QPoint kDetail(38, 121);

// Indexed by bar number minus one: bar 9 takes 0xDC0028. The values carry no alpha, which
// QColor::fromRgb ignores, so the bars are opaque.
constexpr QRgb kBarColours[kEntryPageCriBars] = {0xF8BFA1, 0xCFBE6E, 0x85B954, 0x0CB2A6, 0x3BAFDE,
                                                 0x4AA5DA, 0xA39AC7, 0xE2A9BC, 0xDC0028, 0xF9F500,
                                                 0x009A66, 0x201DA6, 0xFEF0E3, 0x019058, 0xFDDCB9};

}  // namespace

// Without a separator both searches give -1 and mid(0) returns the whole text; a path ending in a
// separator gives an empty name.
QString FileNamePart(const QString& path) {
  const qsizetype separator =
      std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  return path.mid(separator + 1);
}

QRect EntryDetail(int x, int y, int width, int height) {
  return {kDetail.x() + x, kDetail.y() + y, width, height};
}

QRect EntryDetail(const QRect& rect) { return EntryDetail(rect.x(), rect.y(), rect.width(), rect.height()); }

void AddEntrySectionTitle(ReportPage& page, const QString& programFolder, const char* square,
                          const char* name, int x, int y, const char* title, int width) {
  // The square stands 25 pixels left of the title and 4 below its top, so x must leave that much
  // room.
  page.AddPicture(QLatin1String(square), EntryDetail(x - 25, y + 4, 17, 17),
                  ReportPicture(programFolder, kSquarePicture, {17, 17}));
  page.AddLabel(QLatin1String(name), EntryDetail(x, y, width, 30), QLatin1String(title), 23).elide = true;
}

// Positions run row by row: at[0] and at[1] are the first row, at[2] and at[3] the second, at[4]
// the memo caption. The values start out empty and cover the whole cell, caption included, until
// PlaceValuesAfterCaptions moves their left edges.
void AddEntryInformation(ReportPage& page, const std::array<QPoint, 5>& at, int memoWidth, int right) {
  const struct {
    const char* caption;
    const char* text;
    const char* value;
  } fields[] = {{"QRLUser", "User :", "QRLabel21"},
                {"QRLTime", "Measure Time :", "QRLabel27"},
                {"QRLMdl", "Model NO. :", "QRLabel29"},
                {"QRLLit", "Light Source :", "QRLabel31"}};
  constexpr int kCaptionHeight = 26;
  constexpr int kMemoTop = 187;
  for (std::size_t i = 0; i < 4; ++i) {
    const int x = at[i].x();
    const int y = at[i].y();
    // Even indices are the left column, which ends 8 pixels before the right one begins; odd ones
    // end 8 pixels before `right`.
    const int end = i % 2 == 0 ? at[1].x() - 8 : right - 8;
    // The light source, in the right column, may take the rows down to the memo's box: the memo's
    // caption keeps to the left column.
    const int below = (i < 2 ? at[i + 2].y() : i == 3 ? kMemoTop : at[4].y()) - 4;
    // The caption gets three fifths of the cell, 180 of 300 pixels, so that a long translation
    // shrinks or is cut and leaves room for the value.
    ReportItem& caption = page.AddLabel(QLatin1String(fields[i].caption),
                                        EntryDetail(x, y, (end - x) * 3 / 5, kCaptionHeight),
                                        QLatin1String(fields[i].text), 19);
    caption.elide = true;
    ReportItem& value = page.AddLabel(QLatin1String(fields[i].value), EntryDetail(x, y, end - x, below - y),
                                      QString(), 19);
    value.wrap = true;
    value.elide = true;
  }
  page.AddLabel(QStringLiteral("QRLMemo"), EntryDetail(at[4].x(), at[4].y(), at[1].x() - 8 - at[4].x(), kCaptionHeight),
                QStringLiteral("Memo :"), 19)
      .elide = true;
  ReportItem memo;
  memo.kind = ReportItem::Kind::Memo;
  memo.name = QStringLiteral("QRMemo1");
  memo.rect = EntryDetail(at[4].x(), kMemoTop, memoWidth, 86);
  memo.fontPixels = 15;
  page.Add(std::move(memo));
}

// setLeft keeps the right edge, so the value gets narrower and does not move into the next column:
// a caption painted from 100, 60 wide, puts the value's left edge at 165. Translated or changed
// captions need this step again.
void PlaceValuesAfterCaptions(ReportPage& page,
                              std::initializer_list<std::pair<const char*, const char*>> captionsAndValues) {
  for (const auto& [caption, value] : captionsAndValues) {
    const QRect captionRect = page.At(QLatin1String(caption)).paintedRect();
    page.At(QLatin1String(value)).rect.setLeft(captionRect.x() + captionRect.width() + 5);
  }
}

void DrawChromaticityCross(QImage& picture, int size, float first, float second, const QColor& colour,
                           int diagram) {
  if (!IsMeasuredValue(first) || !IsMeasuredValue(second)) return;
  const int half = size / 2;
  double px = 0.0;
  double py = 0.0;
  // Picture rows grow downwards, so the second coordinate is taken from the top of the scale: 0.9
  // lies at row 20 here, 0.7 in the other diagram. For (0.3, 0.4) this gives 249.67 and 347.78,
  // cut to pixel (249, 347).
  if (diagram == 0) {
    px = first * 655.5555 + 53.0;
    py = (0.9 - second) * 655.55 + 20.0;
  } else {
    // For (0.2, 0.5) this gives 221.57 and 188.57, cut to pixel (221, 188).
    px = first * 842.8571 + 53.0;
    py = (0.7 - second) * 842.8571 + 20.0;
  }
  if (!std::isfinite(px) || !std::isfinite(py)) return;
  // Clamped before the cast, because converting a double outside the range of int is undefined; a
  // cross that far off is simply clipped by the painter.
  const int x = static_cast<int>(std::clamp(px, -1e6, 1e6));
  const int y = static_cast<int>(std::clamp(py, -1e6, 1e6));
  QPainter painter(&picture);
  painter.setPen(QPen(colour, 4));
  painter.drawLine(x - half, y, x + half, y);
  painter.drawLine(x, y - half, x, y + half);
}

void ShowChromaticityCrosses(ReportPage& page, const QImage& cie1931, const QImage& cie1976,
                             const ColourResult& result) {
  // QImage copies share pixels until one is painted on, so the caller's diagrams stay unmarked and
  // can serve for the next result.
  QImage marked1931 = cie1931;
  QImage marked1976 = cie1976;
  DrawChromaticityCross(marked1931, 25, result.yxy[1], result.yxy[2], Qt::black, 0);
  DrawChromaticityCross(marked1976, 25, result.yuvPrime[1], result.yuvPrime[2], Qt::black, 1);
  page.At(QStringLiteral("QRImagef1")).picture = marked1931;
  page.At(QStringLiteral("QRImagef2")).picture = marked1976;
}

QString CriBarName(int n) { return QStringLiteral("QRShape%1").arg(n); }

// Also puts back the outline and pen that SetCriBar changes for a negative index and HideCriBars
// removes. SetCriBar does not restore them for a positive one, so this comes before the bars are
// set again.
void ColourCriBars(ReportPage& page) {
  for (int n = 1; n <= kEntryPageCriBars; ++n) {
    ReportItem& bar = page.At(CriBarName(n));
    bar.fill = QColor::fromRgb(kBarColours[n - 1]);
    bar.outline = bar.fill;
    bar.penWidth = 1;
  }
}

// An index of 80 scales to 226.58 and a bar of 226 pixels; -50 gives -141, drawn 141 long with the
// black outline. The sign is tested after truncation, so -0.3 becomes 0 and keeps the plain
// outline.
void SetCriBar(ReportPage& page, int n, float value) {
  ReportItem& bar = page.At(CriBarName(n));
  const double scaled = static_cast<double>(value) * kEntryPageBarPixelsPerUnit;
  const int w = std::isfinite(scaled) ? static_cast<int>(std::clamp(scaled, -1e6, 1e6)) : 0;
  if (w < 0) {
    bar.outline = Qt::black;
    bar.penWidth = 3;
  }
  // No bar reaches past the chart: a strongly negative index would run off the page.
  int length = std::min(std::abs(w), kEntryPageFullBar);
  if (n == 9 && std::fabs(value) >= 100.0f) length = kEntryPageFullBar;
  bar.rect.setWidth(length);
}

void HideCriBars(ReportPage& page, int from, int to) {
  for (int n = from; n <= to; ++n) {
    ReportItem& bar = page.At(CriBarName(n));
    // Both are needed: Render skips a box of no width only when its outline is invalid too, and
    // would otherwise leave a vertical line.
    bar.rect.setWidth(0);
    bar.outline = QColor();
  }
}

void ShowCriBars(ReportPage& page, const ColourResult& result, int from, int to) {
  for (int n = from; n <= to; ++n) {
    // Bars count from 1, the indices from 0; `from` and `to` are both included.
    const float value = result.ri[n - 1];
    if (IsMeasuredValue(value) && HasRenderingFigures(result))
      SetCriBar(page, n, value);
    else
      HideCriBars(page, n, n);
  }
}

// Replaces whole texts, so it must run before FillReportHeader appends to the captions, or the
// appended values are lost. "QRLUser" is looked up as "QRLUser.Caption". No item is added during
// the walk, just texts changed.
void TranslateEntryLabels(ReportPage& page, const IniFile* languageFile, const QString& code) {
  if (languageFile == nullptr) return;
  for (const ReportItem& item : page.items()) {
    if (item.kind != ReportItem::Kind::Label || item.name.startsWith(QStringLiteral("QRLab"))) continue;
    page.At(item.name).text =
        languageText(*languageFile, code, item.name + QStringLiteral(".Caption"), QStringLiteral("TQRLabel"));
  }
}

// A row memo wins; a loaded entry named "data/a.txt" gives "a.txt", and a measured one without a
// memo stays empty.
QString EntryMemo(const QString& rowMemo, const TSPTankQItem& entry) {
  if (rowMemo.isEmpty() && entry.measured == 0) return FileNamePart(entry.name);
  return rowMemo;
}

ChartSeries* SetUpEntrySpectrumChart(SpectrumChartModel& chart, QSize size, int plotWidth) {
  chart.size = size;
  chart.background = 0xFFFFFF;
  chart.axisColour = 0xFFFFFF;
  // The right margin is what remains beside a plot of plotWidth + 1 columns, which has room for
  // both end values: 500 pixels with a plotWidth of 400 leave 92.
  chart.margins = QMargins(7, 10, size.width() - 7 - (plotWidth + 1), 20);
  chart.left = {0.0, 1.0, 0.1, false, QString()};
  chart.bottom = {360.0, 780.0, 20.0, false, QString()};
  ChartSeries* area = chart.CreateSeries(ChartSeries::Kind::Area);
  area->active = false;
  area->transparency = 20;
  area->penVisible = false;
  return area;
}

// With a first caption of 380, a spectrum from 350 to 1050 gives 340 to 1060. A start of 0 or
// less, an end of 2000 or more, or a value that is not finite is ignored, and that end keeps its
// default.
WavelengthAxis EntryWavelengthAxis(double firstCaption, const SpectrumRecord& spectrum) {
  constexpr double kStep = 20.0;
  WavelengthAxis axis{firstCaption, 780.0};
  if (std::isfinite(spectrum.start) && spectrum.start < axis.first && spectrum.start > 0.0f)
    axis.first = std::floor(spectrum.start / kStep) * kStep;
  if (std::isfinite(spectrum.end) && spectrum.end > axis.last && spectrum.end < 2000.0f)
    axis.last = std::ceil(spectrum.end / kStep) * kStep;
  return axis;
}

// The entry must have a result with a main spectrum, as both are dereferenced unchecked. Points
// are appended, so the area should come in empty.
void AddEntrySpectrum(SpectrumChartModel& chart, ChartSeries& area, const TSPTankQItem& entry, WavelengthAxis axis) {
  const SpectrumRecord& spectrum = *entry.result->mainSpectrum;
  area.title = entry.name;
  // Both ends count: 380 to 780 gives 401 points. A reversed or NaN span gives none, and the limit
  // of 1e6 keeps the cast to int in range before the capacity is applied.
  const float span = spectrum.end - spectrum.start;
  const int count =
      span >= 0.0f ? std::min(kSpectrumCapacity, static_cast<int>(std::min(span, 1e6f)) + 1) : 0;
  for (int i = 0; i < count; ++i) {
    const float w = spectrum.start + static_cast<float>(i);
    area.points.emplace_back(w, spectrum.values[i]);
    // One colour per point in the same order, as the two lists are filled side by side.
    area.pointColours.push_back(WavelengthToColor(w));
  }
  chart.bottom.minimum = axis.first;
  chart.bottom.maximum = axis.last;
  area.active = true;
  chart.Attach(&area);
}

void ShowEntrySpectrum(ReportPage& page, const QString& picture, SpectrumChartModel& chart, int captionPixels,
                       bool lastCaption) {
  ChartCaptions captions;
  captions.fontPixels = captionPixels;
  captions.leftText = [](double value) {
    // A value too large or small for plain digits would overflow the narrow caption column or read
    // as 0.0.
    if (WrittenWithExponent(value)) return QString::fromStdString(ExponentText(value, NumberSeparators{}));
    return QString::number(value, 'f', 1);
  };
  captions.bottomText = [](double value) { return QString::number(std::lround(value)); };
  captions.leftCaptionWidth = 22;
  captions.lastBottomCaption = lastCaption;
  ShowChart(page, picture, chart, captions);
}

int PeakLabelOffset(const QString& peakText, WavelengthAxis axis, int plotWidth) {
  // Kept in a variable because utf16() points into the string, which must outlive the conversion.
  const QString peakDigits = DigitsOnly(peakText);
  const float peak = WStrToFloat(reinterpret_cast<const char16_t*>(peakDigits.utf16()));
  const double span = axis.last - axis.first;
  // A peak of 555 on an axis from 380 to 780 over 600 pixels gives 262.5, cut to 262. A peak
  // outside the axis gives a negative offset or one past the plot, which PeakLabelBox pulls back;
  // an empty axis gives 0.
  const double offset = span > 0.0 ? std::trunc((peak - axis.first) / span * plotWidth) : 0.0;
  return static_cast<int>(std::clamp(offset, -1e5, 1e5));
}

QRect PeakLabelBox(const ReportItem& label, QPoint at, const QRect& plot) {
  const QFontMetrics metrics(label.font());
  // Capping the width at the plot's keeps the clamp's upper bound from falling below its lower
  // one.
  const int width = std::min(plot.width(), metrics.horizontalAdvance(label.text) + 2);
  // QRect::right() is the last pixel inside, hence the + 1: in a plot from 100, 400 wide, a label
  // 60 wide asked for at 480 moves to 440.
  const int left = std::clamp(at.x(), plot.left(), plot.right() + 1 - width);
  return {left, at.y(), width, metrics.height()};
}

}  // namespace orva
