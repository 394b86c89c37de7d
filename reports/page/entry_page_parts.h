#pragma once
// What the one-entry A3 report pages share: their detail band, section titles, information
// fields, CRI bars, caption translation, the memo of a loaded entry, and the spectrum area with
// its peak label.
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
