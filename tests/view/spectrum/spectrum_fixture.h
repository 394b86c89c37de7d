#pragma once
// Queue entries with a made-up spectrum for the spectrum chart: a triangle that peaks at 1.0 at
// its peak wavelength, a spectrum scale and a result peak value that differ, so that each
// source of absolute values can be told apart.
#include <QTableWidget>
#include <cmath>
#include <memory>

#include "data/queues/sp_tank_q.h"
#include "instrument/colour/colour_result.h"
#include "tests/app/support/app_test_support.h"
#include "view/spectrum/sp_exp_sptm.h"
#include "view/spectrum/spectrum_chart_model.h"

namespace orva::testing {

struct SpectrumShape {
  float start = 380.0f;
  float end = 780.0f;
  float peakWavelength = 550.0f;
  float scale = 2.5f;      // the spectrum's scale: the peak the values were divided by
  float peakValue = 3.0f;  // the result's peak value
  float halfWidth = 100.0f;
};

// v(i) of the shape at a wavelength: 1 at the peak, falling linearly to 0 at halfWidth away.
inline float ShapeValue(const SpectrumShape& shape, float wavelength) {
  return std::max(0.0f, 1.0f - std::fabs(wavelength - shape.peakWavelength) / shape.halfWidth);
}

inline std::unique_ptr<ColourResult> ShapedResult(const SpectrumShape& shape) {
  std::unique_ptr<ColourResult> result = ColourResultCreate();
  SpectrumRecord& spectrum = *result->mainSpectrum;
  spectrum.start = shape.start;
  spectrum.end = shape.end;
  spectrum.scale = shape.scale;
  spectrum.count = std::min(kSpectrumCapacity, static_cast<int>(shape.end - shape.start + 1.0f));
  for (int i = 0; i < kSpectrumCapacity; ++i) spectrum.values[i] = ShapeValue(shape, shape.start + static_cast<float>(i));
  result->peakWavelength = shape.peakWavelength;
  result->peakValue = shape.peakValue;
  return result;
}

// µmol/(m²·s·nm) of a power density in mW/(m²·nm) at a wavelength: E·λ/(h·c·N_A).
inline double PhysicalPhotonFlux(double milliwatts, double nanometres) {
  constexpr double kPlanck = 6.62607015e-34;
  constexpr double kLight = 299792458.0;
  constexpr double kAvogadro = 6.02214076e23;
  return milliwatts * 1e-3 * nanometres * 1e-9 / (kPlanck * kLight) / kAvogadro * 1e6;
}

// A chart, its grid and queue, and a colour dialog that answers from `chosenColour`.
class SptmTest : public ::testing::Test {
 protected:
  TSPTankQItem& addEntry(const SpectrumShape& shape = {}, bool shown = true) {
    TSPTankQItem* entry = tank.AddMeasurement(*ShapedResult(shape), u"M-100", u"12345678");
    entry->flags = shown ? 1 : 0;
    return *entry;
  }
  QString cell(int column, int row) const {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
  }

  SpectrumChartModel chart;
  QTableWidget grid;
  TSPTankQMgr tank;
  bool dialogConfirms = true;
  TColor chosenColour = 0x00FFFF;
  TSpExpSptm sptm{chart, grid,
                  [this](TColor& colour) {
                    if (dialogConfirms) colour = chosenColour;
                    return dialogConfirms;
                  },
                  tank};
};

}  // namespace orva::testing
