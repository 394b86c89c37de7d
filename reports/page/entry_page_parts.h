#pragma once
// What the one-entry A3 report pages share: their detail band, section titles, information
// fields, chromaticity crosses, CRI bars, caption translation, the memo of a loaded entry, and
// the spectrum area with its peak label.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <initializer_list>
#include <utility>

namespace orva {

class IniFile;
class ReportPage;
struct ReportItem;
class SpectrumChartModel;
struct ChartSeries;
struct ColourResult;
struct SpectrumRecord;
struct TSPTankQItem;

inline constexpr int kEntryPageCriBars = 15;
inline constexpr double kEntryPageBarPixelsPerUnit = 2.83224;
inline constexpr int kEntryPageFullBar = 283;

// What follows the last / or \ of a path.
QString FileNamePart(const QString& path);

// A detail-band position as page pixels.
QRect EntryDetail(int x, int y, int width = 0, int height = 0);
QRect EntryDetail(const QRect& rect);

// A section title at a detail position, `width` pixels wide, with its small square in front.
void AddEntrySectionTitle(ReportPage& page, const QString& programFolder, const char* square,
                          const char* name, int x, int y, const char* title, int width);

// The User, Measure Time, Model and Light Source captions with their value labels at the first
// four detail positions (User and Model on the left, the others on the right), the Memo caption
// at the fifth and the memo of memoWidth under it. A value may take the room up to the next
// column, or up to `right` on the right, and down to the next row.
void AddEntryInformation(ReportPage& page, const std::array<QPoint, 5>& at, int memoWidth, int right);
// Each value label's box made to start 5 pixels after its caption as painted.
void PlaceValuesAfterCaptions(ReportPage& page,
                              std::initializer_list<std::pair<const char*, const char*>> captionsAndValues);

// A cross of half size trunc(size / 2) in a 4-pixel pen at the chromaticity's pixel of the
// report's chromaticity pictures; diagram 0 is CIE 1931 (x, y), 1 CIE 1976 (u', v').
void DrawChromaticityCross(QImage& picture, int size, float first, float second, const QColor& colour,
                           int diagram);
// Copies of the two pictures with the result's black crosses as "QRImagef1" (CIE 1931) and
// "QRImagef2" (CIE 1976).
void ShowChromaticityCrosses(ReportPage& page, const QImage& cie1931, const QImage& cie1976,
                             const ColourResult& result);

// The name of bar n.
QString CriBarName(int n);
// Bars "QRShape1" to "QRShape15" in their own colours, outlined in them with a 1-pixel pen.
void ColourCriBars(ReportPage& page);
// Bar n drawn as long as the index, at most the full length (R9 of 100 or more either way has
// it), outlined in black with a 3-pixel pen when the index is negative.
void SetCriBar(ReportPage& page, int n, float value);
void HideCriBars(ReportPage& page, int from, int to);
// Bars from to `to` at the result's indices; a bar whose index a person cannot read (not measured,
// not a number, or left undefined for a light without a colour temperature) hidden.
void ShowCriBars(ReportPage& page, const ColourResult& result, int from, int to);

// Every label not named "QRLab..." re-captioned from the language file ("TQRLabel" where it
// lacks the key); nothing without a file.
void TranslateEntryLabels(ReportPage& page, const IniFile* languageFile, const QString& code);

// The row's memo, or for a loaded entry without one the file part of the entry's name.
QString EntryMemo(const QString& rowMemo, const TSPTankQItem& entry);

// The area chart of a spectrum picture: white, the plot plotWidth pixels wide from 7 pixels in,
// the values from 0 to 1. Returns its inactive area series.
ChartSeries* SetUpEntrySpectrumChart(SpectrumChartModel& chart, QSize size, int plotWidth);
// The wavelengths the page's captions run over: from the form's first caption to 780 nm, widened
// to whole 20 nm steps where the spectrum reaches beyond, so that all of it is shown.
struct WavelengthAxis {
  double first;
  double last;
};
WavelengthAxis EntryWavelengthAxis(double firstCaption, const SpectrumRecord& spectrum);
// Adds the entry's spectrum to the area, one point per nanometre in the colour of its
// wavelength, on the bottom axis given.
void AddEntrySpectrum(SpectrumChartModel& chart, ChartSeries& area, const TSPTankQItem& entry, WavelengthAxis axis);
// The chart painted into the picture with the captions of its values (one decimal) and of every
// 20 nm, in a type of captionPixels; lastCaption false leaves the axis's last wavelength without
// one.
void ShowEntrySpectrum(ReportPage& page, const QString& picture, SpectrumChartModel& chart, int captionPixels,
                       bool lastCaption);
// How far right of the plot's left edge the peak label stands: the peak wavelength the record
// table shows (its digits) on the axis, over plotWidth pixels.
int PeakLabelOffset(const QString& peakText, WavelengthAxis axis, int plotWidth);
// The peak label's box at its place, moved left or right as little as keeps it over the plot.
QRect PeakLabelBox(const ReportItem& label, QPoint at, const QRect& plot);

}  // namespace orva
