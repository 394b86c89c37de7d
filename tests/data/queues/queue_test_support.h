#pragma once
// What the queue tests share: a clock that counts its readings, and results to file.
#include <QDateTime>
#include <memory>

#include "data/queues/queue_services.h"
#include "instrument/colour/colour_result.h"
#include "tests/data/qstring_printing.h"

namespace orva::test {

// Starts at the given moment and moves one second on at every reading.
struct CountingClock {
  QDateTime next;
  int readings = 0;

  LocalClock Clock() {
    return [this] {
      ++readings;
      const QDateTime now = next;
      next = next.addSecs(1);
      return now;
    };
  }
};

inline QDateTime Moment(int year, int month, int day, int hours, int minutes, int seconds,
                        int milliseconds = 0) {
  return QDateTime(QDate(year, month, day), QTime(hours, minutes, seconds, milliseconds));
}

// A result with a recognisable peak and a flat main spectrum of value on a 1 nm grid.
inline std::unique_ptr<ColourResult> SourceResult(float peak, float peakWavelength = 450.0f,
                                                  std::uint16_t extendedModel = 0) {
  std::unique_ptr<ColourResult> result = ColourResultCreate();
  result->peakValue = peak;
  result->peakWavelength = peakWavelength;
  result->extendedModel = extendedModel;
  result->cct = 5000;
  SpectrumRecord& spectrum = *result->mainSpectrum;
  spectrum.start = 380.0f;
  spectrum.end = 780.0f;
  spectrum.count = 401;
  spectrum.scale = peak;
  for (int i = 0; i < spectrum.count; ++i) spectrum.values[i] = 0.5f;
  return result;
}

}  // namespace orva::test
