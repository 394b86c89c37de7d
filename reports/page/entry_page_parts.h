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
class SpectrumChartModel;
struct ChartSeries;
struct ColourResult;
struct SpectrumRecord;
struct TSPTankQItem;

inline constexpr int kEntryPageCriBars = 15;
inline constexpr double kEntryPageBarPixelsPerUnit = 2.83224;
inline constexpr int kEntryPageFullBar = 283;

// A detail-band position as page pixels.
QRect EntryDetail(int x, int y, int width = 0, int height = 0);
QRect EntryDetail(const QRect& rect);

// A section title at a detail position with its small square in front.
void AddEntrySectionTitle(ReportPage& page, const QString& programFolder, const char* square,
                          const char* name, int x, int y, const char* title);

// The User, Measure Time, Model and Light Source captions with their value labels at the first
// four detail positions, the Memo caption at the fifth and the memo of memoWidth under it.
void AddEntryInformation(ReportPage& page, const std::array<QPoint, 5>& at, int memoWidth);
// Each value label moved to 5 pixels after its caption as painted.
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
// Bar n drawn as long as the index (full length for R9 of 100 or more either way), outlined in
// black with a 3-pixel pen when the index is negative.
void SetCriBar(ReportPage& page, int n, float value);
void HideCriBars(ReportPage& page, int from, int to);

// Every label not named "QRLab..." re-captioned from the language file ("TQRLabel" where it
// lacks the key); nothing without a file.
void TranslateEntryLabels(ReportPage& page, const IniFile* languageFile, const QString& code);

// The row's memo, or for a loaded entry without one the file part of the entry's name.
QString EntryMemo(const QString& rowMemo, const TSPTankQItem& entry);

// The area chart of a spectrum picture: white, its own labels white on white, the plot
// plotWidth pixels wide from 7 pixels in, wavelengths from firstWavelength to 780 nm. Returns
// its inactive area series.
ChartSeries* SetUpEntrySpectrumChart(SpectrumChartModel& chart, QSize size, int plotWidth,
                                     double firstWavelength);
// Adds the entry's spectrum to the area, one point per nanometre in the colour of its
// wavelength, and runs the bottom axis over the spectrum as an automatic axis does.
void AddEntrySpectrum(SpectrumChartModel& chart, ChartSeries& area, const TSPTankQItem& entry);
// How far right of the plot's left edge the peak label stands: the peak wavelength the record
// table shows (its digits) within the spectrum's range, over plotWidth pixels.
int PeakLabelOffset(const QString& peakText, const SpectrumRecord& spectrum, int plotWidth);

}  // namespace orva
