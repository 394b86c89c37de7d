/*
 * Writes a sensor model out as the set of files a meter holds. BuildCalibrationFiles hands each
 * part of a CalibrationModel to an Encode function and stores the bytes under the file's name; the
 * encoders build little-endian binary or text from a few append helpers. The Model functions
 * compute corrections straight from the same model, and ModelPixelWavelength serves both sides, so
 * the files and the expected values agree on where a pixel lies. Nothing is kept between calls.
 * The model's responsivity and temperatureGain must be set before building, because calling an
 * empty std::function throws.
 */
#include "instrument/sim/sim_calibration_files.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <type_traits>


namespace orva {

namespace {

void appendText(CalibrationFileBytes& bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

// Shortest text that reads back as the same float.
void appendNumber(CalibrationFileBytes& bytes, double value) {
  // Floats widen exactly to double on the way in, so 0.5f is written as 0.5 and 0.1f as
  // 0.10000000149011612. Scientific form is used where it is shorter: 100000 becomes 1e+05. The
  // longest such text is well under 64 characters, so the error code isn't looked at.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  bytes.insert(bytes.end(), text, end);
}

// The largest float takes 39 digits before the point, so with a sign, the point and six decimals
// the text needs at most 47 characters.
void appendFixed6(CalibrationFileBytes& bytes, float value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6).ptr;
  bytes.insert(bytes.end(), text, end);
}

// Shifting puts the low byte first whatever the host's byte order: 0x0102 becomes 02 01 00 00.
void appendU32(CalibrationFileBytes& bytes, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

void appendFloat(CalibrationFileBytes& bytes, float value) {
  appendU32(bytes, std::bit_cast<std::uint32_t>(value));
}

// The closing zero brings a three-letter tag to four bytes, the size of the number that follows
// it.
void appendTag(CalibrationFileBytes& bytes, std::string_view tag) {
  appendText(bytes, tag);
  bytes.push_back(0);
}

// The version tag and number take 8 bytes and are padded to 16; the two tagged numbers after them
// bring the header to 32 bytes.
CalibrationFileBytes wavelengthTableHeader(std::uint32_t record, std::uint32_t items) {
  CalibrationFileBytes bytes;
  appendTag(bytes, "VER");
  appendU32(bytes, 1);
  bytes.resize(16, 0);
  appendTag(bytes, "TG2");
  appendU32(bytes, record);
  appendTag(bytes, "TG3");
  appendU32(bytes, items);
  return bytes;
}

// The shift at a wavelength: linear between the points, 0 beyond them.
float shiftBetween(const std::vector<SimShiftLine>& points, float wavelength) {
  // Points must be in rising wavelength order. The exact match is tested first, so the division
  // below only sees a wavelength strictly between two points and can't be by zero. With points 400
  // (shift 0) and 500 (shift 2), 425 gives 0 + 0.25 x 2 = 0.5.
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (points[k].wavelength == wavelength) return points[k].shift;
    if (points[k].wavelength > wavelength) {
      if (k == 0) return 0;
      const SimShiftLine& a = points[k - 1];
      const SimShiftLine& b = points[k];
      return a.shift + (wavelength - a.wavelength) / (b.wavelength - a.wavelength) * (b.shift - a.shift);
    }
  }
  return 0;
}

// A bell that peaks at 2.2 at 560 nm. The 0.2 floor keeps the reciprocal written to the CALPOINT
// file at 5 or less.
float defaultResponsivity(float wavelength) {
  const float x = (wavelength - 560.0f) / 260.0f;
  return 2.0f * std::exp(-x * x) + 0.2f;
}

}  // namespace

SimRatioRecord SimFlatRatio() {
  SimRatioRecord ratio;
  // One value per nanometre with both ends counted: 780 - 380 + 1. The rest of the array stays 0.
  ratio.count = 401;
  ratio.start = 380.0f;
  ratio.end = 780.0f;
  ratio.scale = 1.0f;
  std::fill_n(ratio.values.begin(), ratio.count, 1.0f);
  return ratio;
}

CalibrationModel DefaultCalibrationModel(int engineClass) {
  CalibrationModel model;
  model.engineClass = engineClass;
  // Pixel 0 lies at 330 nm and pixel 1023 at 330 + 511.5 - 20.9, about 820.6 nm. The slope stays
  // positive over all 1024 pixels, so wavelengths rise with the pixel number.
  model.wavelengthPolynomial = {330.0f, 0.5f, -2.0e-5f, 0, 0, 0};
  model.responsivity = defaultResponsivity;
  model.shiftLines = {{400.0f, 0}, {550.0f, 0}, {700.0f, 0}};
  // For other classes matrixOrder stays 0, which makes BuildCalibrationFiles leave the matrix file
  // out altogether.
  if (engineClass == 4 || engineClass == 5) {
    model.matrixOrder = 64;
    model.strayMatrix.assign(64 * 64, 0.0f);
    for (int i = 0; i < 64; ++i) model.strayMatrix[i * 64 + i] = 1.0f;
  }
  model.bandGains = {SimBandGainLine{}};
  model.ratio = SimFlatRatio();
  model.temperatureGain = [](int, int) { return 1.0f; };
  return model;
}

// Sums from the constant term up in single precision. Another order of evaluation or double
// arithmetic could change the last bits, and with them the CALPOINT factors and the ends of the
// shift table.
float ModelPixelWavelength(const CalibrationModel& model, int pixel) {
  float wavelength = 0;
  float power = 1;
  for (const float coefficient : model.wavelengthPolynomial) {
    wavelength += power * coefficient;
    power *= static_cast<float>(pixel);
  }
  return wavelength;
}

float ModelShiftAt(const CalibrationModel& model, float wavelength) {
  if (model.shiftLines.empty()) return 0;
  std::vector<SimShiftLine> points;
  points.reserve(model.shiftLines.size() + 2);
  // The added end points hold the outer lines' shifts out to the sensor's edges. With the default
  // pixels and a first line at 400 nm, 350 nm gets that line's shift instead of 0. The lines must
  // rise and lie within the pixels' range, since shiftBetween relies on the order.
  points.push_back({ModelPixelWavelength(model, 0), model.shiftLines.front().shift});
  points.insert(points.end(), model.shiftLines.begin(), model.shiftLines.end());
  points.push_back({ModelPixelWavelength(model, model.pixelCount - 1), model.shiftLines.back().shift});
  return shiftBetween(points, wavelength);
}

float ModelRemapAt(const CalibrationModel& model, float wavelength) {
  return shiftBetween(model.remap, wavelength);
}

// For a band from 400 to 500 nm with gain 1.2, the centre is 450 and 425 nm gives 1 + (1 - 25/50)
// x 0.2 = 1.1. Only the first record counts here, though EncodeBandGains writes them all.
float ModelBandGainAt(const CalibrationModel& model, float wavelength) {
  if (model.bandGains.empty()) return 1.0f;
  const SimBandGainLine& band = model.bandGains.front();
  if (wavelength < band.low || wavelength > band.high) return 1.0f;
  const float centre = (band.low + band.high) / 2;
  const float halfWidth = centre - band.low;
  // A band with equal ends has no slope to follow; without this line its one wavelength would
  // divide 0 by 0.
  if (halfWidth == 0) return band.gain;
  return 1.0f + (1 - std::fabs(centre - wavelength) / halfWidth) * (band.gain - 1.0f);
}

CalibrationFileBytes EncodeFloats(std::span<const float> values) {
  CalibrationFileBytes bytes;
  for (const float value : values) appendFloat(bytes, value);
  return bytes;
}

CalibrationFileBytes EncodeWavelengthShift(std::span<const SimShiftLine> lines) {
  CalibrationFileBytes bytes;
  for (const SimShiftLine& line : lines) {
    appendNumber(bytes, line.wavelength);
    appendText(bytes, "\t");
    appendNumber(bytes, line.shift);
    appendText(bytes, "\r\n");
  }
  return bytes;
}

CalibrationFileBytes EncodeStrayLight(std::span<const float> lines) {
  CalibrationFileBytes bytes;
  for (const float line : lines) {
    appendNumber(bytes, line);
    appendText(bytes, "\r\n");
  }
  return bytes;
}

CalibrationFileBytes EncodeMatrixC(std::uint32_t order, std::span<const float> values) {
  CalibrationFileBytes bytes;
  for (std::size_t k = 0; k < values.size(); ++k) {
    appendNumber(bytes, values[k]);
    appendText(bytes, "\t");
    // Each value is followed by a tab, the last of a row included, before the row end. Order 0
    // would make the remainder undefined, so it writes a single unbroken line.
    if (order > 0 && (k + 1) % order == 0) appendText(bytes, "\r\n");
  }
  return bytes;
}

CalibrationFileBytes EncodeBandGains(std::span<const SimBandGainLine> records) {
  CalibrationFileBytes bytes;
  for (const SimBandGainLine& record : records) {
    appendNumber(bytes, record.low);
    appendText(bytes, "\t");
    appendNumber(bytes, record.high);
    appendText(bytes, "\t");
    appendNumber(bytes, record.unused);
    appendText(bytes, "\t");
    appendNumber(bytes, record.gain);
    appendText(bytes, "\r\n");
  }
  return bytes;
}

CalibrationFileBytes EncodeSpdRatio(const SimRatioRecord& ratio, std::uint32_t record) {
  CalibrationFileBytes bytes = wavelengthTableHeader(record, static_cast<std::uint32_t>(ratio.count));
  // The file has 20 records whichever one is chosen, and the others are flat. A record is 20 bytes
  // of fields plus 1024 floats, 4116 bytes, which makes 82352 with the header.
  for (std::uint32_t k = 0; k < 20; ++k) {
    // One branch is a temporary, so the whole expression is one too; binding it to a const
    // reference keeps it alive for this pass of the loop.
    const SimRatioRecord& written = k == record ? ratio : SimFlatRatio();
    appendU32(bytes, k);
    appendFloat(bytes, written.start);
    appendFloat(bytes, written.end);
    appendU32(bytes, static_cast<std::uint32_t>(written.count));
    appendFloat(bytes, written.scale);
    for (int i = 0; i < 1024; ++i) appendFloat(bytes, i < written.count ? written.values[i] : 0.0f);
  }
  return bytes;
}

CalibrationFileBytes EncodeSpdWls(std::span<const SimShiftLine> points, std::uint32_t record) {
  CalibrationFileBytes bytes = wavelengthTableHeader(record, static_cast<std::uint32_t>(points.size()));
  for (std::uint32_t k = 0; k < 20; ++k) {
    appendU32(bytes, k);
    appendU32(bytes, k == record ? static_cast<std::uint32_t>(points.size()) : 0);
    // Unused points are written as zeros to keep each record at 88 bytes, so a record can be found
    // by its number alone.
    for (std::size_t i = 0; i < 10; ++i) {
      const SimShiftLine point = k == record && i < points.size() ? points[i] : SimShiftLine{};
      appendFloat(bytes, point.wavelength);
      appendFloat(bytes, point.shift);
    }
  }
  return bytes;
}

CalibrationFileBytes EncodeChannelMatrices(std::span<const ChannelMatrixFileItem> items,
                                           std::uint32_t currentChannel) {
  CalibrationFileBytes bytes;
  const auto field = [&bytes](std::string_view key, auto value) {
    appendText(bytes, key);
    appendText(bytes, ":");
    // The choice has to be made at compile time, because appendNumber doesn't compile for text.
    if constexpr (std::is_convertible_v<decltype(value), std::string_view>)
      appendText(bytes, value);
    else
      appendNumber(bytes, value);
    appendText(bytes, "\r\n");
  };
  field("Version", 1);
  field("Length", static_cast<double>(items.size()));
  field("CurrCH", currentChannel);
  for (const ChannelMatrixFileItem& item : items) {
    field("Item", item.itemNumber);
    field("Name", std::string_view(item.name));
    field("Length", item.length);
    for (const double entry : item.matrix) field("Data", entry);
  }
  return bytes;
}

std::vector<ChannelMatrixFileItem> ChannelMatrixItems(int count) {
  std::vector<ChannelMatrixFileItem> items;
  for (int i = 0; i < count; ++i) {
    ChannelMatrixFileItem item;
    item.itemNumber = static_cast<std::uint32_t>(i);
    item.name = "CH" + std::to_string(i);
    // A different diagonal per item shows which one a reader picked: item 0 leaves values as they
    // are, item 1 doubles them.
    const double diagonal = i + 1;
    item.matrix = {diagonal, 0, 0, 0, diagonal, 0, 0, 0, diagonal};
    items.push_back(item);
  }
  return items;
}

CalibrationFileBytes EncodeTemperatureGain(const std::function<float(int pixel, int temperature)>& gain,
                                           bool crlf) {
  CalibrationFileBytes bytes;
  for (int temperature = 15; temperature <= 44; ++temperature) {
    appendFixed6(bytes, static_cast<float>(temperature));
    appendText(bytes, "\t");
    // Each row covers pixels 0 to 255 only. The file's fixed size relies on gains that print as
    // eight characters, such as 1.000000; a gain of 10 or more, or a negative one, lengthens it.
    for (int pixel = 0; pixel < 256; ++pixel) {
      appendFixed6(bytes, gain(pixel, temperature));
      appendText(bytes, "\t");
    }
    appendText(bytes, crlf ? "\r\n" : "\n");
  }
  return bytes;
}

CalibrationFiles BuildCalibrationFiles(const CalibrationModel& model) {
  CalibrationFiles files;
  files[std::string(kSimCalWavFile)] = EncodeFloats(model.wavelengthPolynomial);
  std::vector<float> linearity = model.linearity;
  if (linearity.empty()) linearity.assign(kSimLinearityEntries, 1.0f);
  files[std::string(kSimLinearFile)] = EncodeFloats(linearity);
  // The factor is the reciprocal of the responsivity at the pixel's wavelength, so multiplying by
  // it undoes the sensor: responsivity 2 gives 0.5. The responsivity must not be 0 at any pixel.
  std::vector<float> factors(static_cast<std::size_t>(model.pixelCount));
  for (int i = 0; i < model.pixelCount; ++i)
    factors[i] = 1.0f / model.responsivity(ModelPixelWavelength(model, i));
  files[std::string(kSimCalPointFile)] = EncodeFloats(factors);
  files[std::string(kSimWaveLengthShiftFile)] = EncodeWavelengthShift(model.shiftLines);
  const float stray[] = {model.strayLightCoefficient, model.strayLightLimit};
  files[std::string(kSimStrayLightFile)] = EncodeStrayLight(stray);
  if (model.matrixOrder > 0)
    files[std::string(kSimMatrixCFile)] = EncodeMatrixC(model.matrixOrder, model.strayMatrix);
  files[std::string(kSimMGainFile)] = EncodeBandGains(model.bandGains);
  files[std::string(kSimSpdRatioFile)] = EncodeSpdRatio(model.ratio, model.ratioRecord);
  files[std::string(kSimSpdWlsFile)] = EncodeSpdWls(model.remap, model.remapRecord);
  files[std::string(kSimCm01File)] = EncodeChannelMatrices(ChannelMatrixItems(3));
  files[std::string(kSimCm02File)] = EncodeChannelMatrices(ChannelMatrixItems(2));
  files[std::string(kSimTempGainFile)] = EncodeTemperatureGain(model.temperatureGain);
  return files;
}

}  // namespace orva
