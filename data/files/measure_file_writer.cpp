// The writer of the single-measurement data file.
#include <QStringView>
#include <string>

#include "data/files/file_bytes.h"
#include "data/files/file_text.h"
#include "data/files/general_float_text.h"
#include "data/files/measure_file.h"
#include "data/items/number_format.h"
#include "data/queues/whole_wavelength.h"

namespace orva {

// Composes the whole text in memory and hands it over in one call at the end. An entry without a
// result is turned down before the path is touched.
bool SaveMeasureFile(const QString& path, const TSPTankQItem& entry, NumberSeparators separators) {
  if (!entry.result) return false;
  const ColourResult& r = *entry.result;
  std::string text;
  auto line = [&text](std::string_view key, const std::string& value) {
    text.append(key);
    text += '\t';
    text += value;
    text += "\r\n";
  };
  auto fixed = [&](std::string_view key, float value) { line(key, FormatFixed6(value, separators)); };
  // Takes only the decimal separator, whereas fixed passes on both separators.
  auto general = [&](std::string_view key, float value) {
    line(key, GeneralFloatText(static_cast<double>(value), separators.decimal));
  };

  // Encoded first, because a raw TAB or line end in a text would split the line for the reader.
  line("Model Name", EncodeCellText(entry.model.text()));
  line("Serial Number", EncodeCellText(entry.serial.text()));
  line("Time", EncodeCellText(entry.timeText.text()));
  line("Memo", EncodeCellText(entry.memo.text()));
  // The same field goes out under either name; the model's flag picks the key.
  general(entry.extendedModel != 0 ? "Lv(nits)" : "LUX(lx)", r.illuminance);
  fixed("fc", r.footCandles);
  line("CCT(K)", std::to_string(r.cct));
  fixed("Duv", r.duv);
  line(r.microsecondExposure != 0 ? "I-Time(us)" : "I-Time(ms)", std::to_string(r.integrationTime));
  fixed("x", r.yxy[1]);
  fixed("y", r.yxy[2]);
  fixed("x10", r.yxy10[1]);
  fixed("y10", r.yxy10[2]);
  fixed("u'", r.yuvPrime[1]);
  fixed("v'", r.yuvPrime[2]);
  fixed("u'10", r.yuvPrime10[1]);
  fixed("v'10", r.yuvPrime10[2]);
  fixed("deltax", r.deltaX);
  fixed("deltay", r.deltaY);
  fixed("deltau'", r.deltaUPrime);
  fixed("deltav'", r.deltaVPrime);
  general("LambdaP(nm)", r.peakWavelength);
  // The reader refuses a file without this key and scales the points by it as they come, so it
  // must stay above the spectrum lines.
  fixed("LambdaPValue(mW/m^2)", r.peakValue);
  general("LambdaD(nm)", r.dominantWavelength);
  fixed("X", r.xyz[0]);
  fixed("Y", r.xyz[1]);
  fixed("Z", r.xyz[2]);
  fixed("S/P", r.spRatio);
  fixed("Purity(%)", r.purity);
  fixed("CRI", r.ra);
  for (int i = 0; i < kRenderingSamples; ++i) {
    // Appended: GCC 12 at -O3 takes "R" + std::string for an overlapping copy.
    std::string key(1, 'R');
    key += std::to_string(i + 1);
    fixed(key, r.ri[i]);
  }
  fixed("CQS", r.cqs);
  fixed("GAI", r.gai);
  fixed("TLCI", r.tlci);
  fixed("Rf", r.tm30.rf);
  fixed("Rg", r.tm30.rg);
  fixed("IRR(W/m^2)", r.irradiance);
  fixed("PFD", r.pfd);
  fixed("PPFD", r.ppfd);
  fixed("PFD-UV", r.pfdUv);
  fixed("PFD-B", r.pfdB);
  fixed("PFD-G", r.pfdG);
  fixed("PFD-R", r.pfdR);
  fixed("PFD-FR", r.pfdFr);
  fixed("Pct Flicker", r.percentFlicker);
  fixed("Flicker Idx", r.flickerIndex);
  fixed("Gallilux", r.gallilux);
  if (entry.model.text() == u"TZ840C" || entry.model.text() == u"QEX470") fixed("Pct Flicker", r.percentFlicker);

  const SpectrumRecord& spectrum = *r.mainSpectrum;
  // Whole nanometres make the step from one line to the next exactly one index of values.
  const std::int32_t start = WholeWavelength(spectrum.start);
  const std::int32_t end = WholeWavelength(spectrum.end);
  // The second condition keeps the index inside kSpectrumCapacity even when the range is wider. A
  // range of 380 to 780 uses indexes 0 to 400; an end below the start writes no line.
  for (std::int32_t n = start; n <= end && n - start < kSpectrumCapacity; ++n) {
    // The stored values are relative to the peak, so the product gives the physical value: 0.5
    // with a peak of 80 is written as 40.
    line(std::to_string(n) + "nm(mW/m^2)", FormatFixed6(spectrum.values[n - start] * r.peakValue, separators));
  }
  return SaveFileBytes(path, text);
}

}  // namespace orva
