// Every calibration parser, fed cut-off, mutated and random files (fixed seed, fixed count), then
// the correction chain and output steps run on whatever the parsers left. The checks here are
// the tables' bounds; the sanitizer builds check that nothing reads or writes out of place.
#include <gtest/gtest.h>

#include <random>

#include "instrument/engine/band_gain.h"
#include "instrument/engine/calibration_binary_tables.h"
#include "instrument/engine/calibration_load.h"
#include "instrument/engine/channel_matrix_set.h"
#include "instrument/engine/output_spectrum.h"
#include "instrument/engine/pixel_correction.h"
#include "instrument/engine/spectrum_correction_files.h"
#include "instrument/engine/stray_light_estimate.h"
#include "instrument/engine/stray_light_matrix.h"
#include "instrument/engine/temperature_gain.h"
#include "instrument/engine/temperature_gain_table.h"
#include "tests/instrument/engine/calibration_fixture.h"
#include "tests/instrument/engine/result_buffers.h"

using namespace orva;
using namespace orva::fixtures;

namespace {

// The view does not own the bytes, so they must outlive it. Its length is explicit, so zero bytes
// stay part of the text and no terminator is needed.
std::string_view text(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Pairs a calibration path with the parser for that file and any build step that depends on its
// result. The path also looks up the valid file the variants are made from, so it must be one that
// BuildCalibrationFiles produces.
struct Parser {
  std::string_view path;
  std::function<void(MeasureEngine&, const Bytes&)> parse;
};

const Parser kParsers[] = {
    {kCalWavPath,
     [](MeasureEngine& e, const Bytes& b) {
       // The wavelength table is rebuilt only after a successful parse; after a rejected file the
       // engine goes on with the table it had.
       if (CalParseWavelengthPolynomial(b, e.wavelengthPolynomial)) MeasureEngineBuildWavelengthTable(e);
     }},
    {kLinearPath, [](MeasureEngine& e, const Bytes& b) { CalReadFloatTable(b, e.linearity); }},
    {kCalPointPath, [](MeasureEngine& e, const Bytes& b) { CalReadFloatTable(b, e.calibrationFactors); }},
    {kWaveLengthShiftPath,
     [](MeasureEngine& e, const Bytes& b) {
       // The sensor's first and last wavelengths come from the engine, so the wavelength table has
       // to be filled before this parser runs.
       CalParseWavelengthShift(text(b), e.wavelengths[0], e.wavelengths[1023], e.shiftTable);
     }},
    {kStrayLightPath,
     [](MeasureEngine& e, const Bytes& b) {
       CalParseStrayLight(text(b), e.strayLightCoefficient, e.strayLightLimit);
     }},
    {kMatrixCPath,
     [](MeasureEngine& e, const Bytes& b) {
       // The fixed matrix is built whatever the parser made of the text, so the build must cope
       // with an order and coefficients left by a broken file.
       CalParseMatrixC(e, text(b));
       MeasureEngineBuildFixedMatrix(e);
     }},
    {kMGainPath, [](MeasureEngine& e, const Bytes& b) { CalParseBandGains(text(b), e.bandGains); }},
    {kSpdRatioPath, [](MeasureEngine& e, const Bytes& b) { CalParseSpdRatio(b, e.ratioSpectrum.emplace()); }},
    {kSpdWlsPath, [](MeasureEngine& e, const Bytes& b) { CalParseSpdWls(b, e.remapTable); }},
    {kCm01Path, [](MeasureEngine& e,
                   const Bytes& b) { CalParseChannelMatrices(text(b), e.channelMatrices[0].emplace()); }},
    {kTempGainPath,
     [](MeasureEngine& e, const Bytes& b) { CalParseTemperatureGain(text(b), e.temperatureGains); }},
};

// Half the draws are arbitrary bytes. The others come from characters that numeric text is made
// of, plus values at the edges of the byte range, which reach further into a text parser than
// plain noise does.
std::uint8_t interestingByte(std::mt19937& random) {
  static constexpr std::uint8_t kBytes[] = {'\t', '\r', '\n', '0', '1', '9', '-',  '+',  '.', 'e',
                                            ':',  ' ',  'V',  'T', 'G', 0,   0xFF, 0x7F, 0x80};
  std::uniform_int_distribution<int> pick(0, 1);
  if (pick(random) == 0) return static_cast<std::uint8_t>(random());
  return kBytes[random() % sizeof kBytes];
}

// The length is held to the file's size, so the end iterator cannot pass the end of the input.
Bytes cutOff(const Bytes& valid, std::size_t length) {
  return Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(std::min(length, valid.size())));
}

// Makes one to eight replacements at random positions. They may hit the same byte twice, so fewer
// bytes can differ; an empty file is returned as it is, which also keeps the modulus from being
// zero.
Bytes mutated(const Bytes& valid, std::mt19937& random) {
  Bytes bytes = valid;
  const int changes = 1 + static_cast<int>(random() % 8);
  for (int c = 0; c < changes && !bytes.empty(); ++c)
    bytes[random() % bytes.size()] = interestingByte(random);
  return bytes;
}

Bytes randomBytes(std::size_t length, std::mt19937& random) {
  Bytes bytes(length);
  for (auto& b : bytes) b = interestingByte(random);
  return bytes;
}

// Cut-off copies, copies with a few bytes changed, and random bytes (some of the file's length).
std::vector<Bytes> variantsOf(const Bytes& valid, std::mt19937& random) {
  std::vector<Bytes> variants;
  const std::size_t size = valid.size();
  // Short lengths are tried one by one, the empty file first, then cuts one to three bytes before
  // the end. A file of 40 bytes or more yields 40 + 3 + 30 + 60 + 40 = 173 variants.
  for (std::size_t n = 0; n < 40 && n < size; ++n) variants.push_back(cutOff(valid, n));
  for (std::size_t n = 1; n <= 3 && n <= size; ++n) variants.push_back(cutOff(valid, size - n));
  // The + 1 lets the whole file turn up among the cuts and keeps the modulus above zero.
  for (int k = 0; k < 30; ++k) variants.push_back(cutOff(valid, random() % (size + 1)));
  for (int k = 0; k < 60; ++k) variants.push_back(mutated(valid, random));
  for (int k = 0; k < 40; ++k)
    variants.push_back(
        randomBytes(k < 5 ? size : random() % std::min<std::size_t>(2 * size + 16, 8192), random));
  return variants;
}

// One variant of any of the three kinds.
Bytes anyVariant(const Bytes& valid, std::mt19937& random) {
  switch (random() % 3) {
    case 0:
      return cutOff(valid, random() % (valid.size() + 1));
    case 1:
      return mutated(valid, random);
    default:
      return randomBytes(random() % 2 == 0 ? valid.size() : random() % 4096, random);
  }
}

// These bounds must hold after a rejected file as well as after an accepted one, because the
// correction chain uses the counts as loop limits without asking how the parse ended.
void expectBounded(const MeasureEngine& engine) {
  EXPECT_GE(engine.shiftTable.count, 0);
  EXPECT_LE(engine.shiftTable.count, kShiftTablePoints);
  EXPECT_GE(engine.bandGains.count, 0);
  EXPECT_LE(engine.bandGains.count, kBandGainRecords);
  EXPECT_GE(engine.remapTable.count, 0);
  EXPECT_LE(engine.remapTable.count, 10);
  if (engine.ratioSpectrum) {
    EXPECT_GE(engine.ratioSpectrum->count, 0);
    EXPECT_LE(engine.ratioSpectrum->count, kRatioSpectrumValues);
  }
  // The matrix corrects the last pixels of the frame, so its order cannot exceed the pixel count.
  // Order 0 with empty storage also meets the size check.
  EXPECT_LE(engine.matrixOrder, static_cast<std::uint32_t>(engine.pixelCount));
  EXPECT_EQ(engine.strayMatrix.size(), std::size_t{engine.matrixOrder} * engine.matrixOrder);
  for (const auto& set : engine.channelMatrices)
    if (set)
      for (int i = 0; i < kChannelMatrixItems; ++i) {
        EXPECT_EQ(set->items[i].index, i);
        // A zero in the last byte guarantees that the name ends inside its array.
        EXPECT_EQ(set->items[i].name.back(), 0);
      }
}

// One measurement's processing through both chains on a random frame.
void runChains(MeasureEngine& engine, std::mt19937& random) {
  std::uniform_int_distribution<int> count(0, 65535);
  // About one pixel in eight is at full scale, which drives the lookups and clamps to their upper
  // ends.
  for (auto& c : engine.rawFrame) c = static_cast<std::uint16_t>(random() % 8 == 0 ? 65535 : count(random));
  engine.integrationTime = static_cast<std::uint32_t>(random() % 3 == 0 ? 0 : random());
  engine.darkTableB.count = 2;
  engine.darkTableB.integrationTimes = {};
  // The second time may fall below the first or equal it, so the dark interpolation also meets
  // unordered entries and intervals of zero length.
  engine.darkTableB.integrationTimes[0] = 10;
  engine.darkTableB.integrationTimes[1] = static_cast<std::uint32_t>(random());
  // Temperatures run from -9.5 to 69.5 °C in whole steps, taking in values below zero.
  MeasureEngineTemperatureGain(engine, static_cast<float>(static_cast<int>(random() % 80) - 10) + 0.5f);
  ResultBuffers result;
  // Correction writes its results back into rawFrame. The copy lets the second chain start from
  // the same counts as the first.
  const auto frame = engine.rawFrame;
  MeasureEngineCorrectFrame(engine, result.import());
  MeasureEngineOutputSpectrum(engine, result.import(), result.main());
  EXPECT_LE(result.count, 1001);
  engine.rawFrame = frame;
  MeasureEngineCorrectFrameMicro(engine, result.import());
  MeasureEngineOutputSpectrum(engine, result.import(), result.main());
  EXPECT_LE(result.count, 1001);
  EXPECT_LE(result.importCount, 4300);
}

}  // namespace

TEST(CalibrationParserFuzz, CutMutatedAndRandomFilesStayInsideEveryTable) {
  std::mt19937 random(0x5EED);
  const CalibrationModel model = DefaultCalibrationModel(4);
  const CalibrationFiles valid = BuildCalibrationFiles(model);
  for (const Parser& parser : kParsers) {
    // Each parser gets a newly loaded engine, so the other tables are valid. Its variants then
    // share that engine, and what one leaves behind is there when the next is parsed.
    auto engine = MakeEngine(4);
    MemoryFileSource source(valid);
    ASSERT_EQ(MeasureEngineLoadCalibration(*engine, source, false).status, 0);
    engine->applyTemperatureGain = true;
    const std::vector<Bytes> variants = variantsOf(valid.find(parser.path)->second, random);
    for (std::size_t k = 0; k < variants.size(); ++k) {
      parser.parse(*engine, variants[k]);
      expectBounded(*engine);
      runChains(*engine, random);
      // Stops at the first bad variant: with the fixed seed, the path and index are enough to find
      // the same input again.
      if (HasFailure()) FAIL() << parser.path << " variant " << k;
    }
  }
}

TEST(CalibrationParserFuzz, LoadsOfSetsWithEveryFileSpoiledAtOnce) {
  std::mt19937 random(0xCA1F);
  for (const int engineClass : {0, 3, 4, 5}) {
    const CalibrationFiles valid = BuildCalibrationFiles(DefaultCalibrationModel(engineClass));
    // The engine is kept for all 15 rounds, so a load also has to work over tables left by an
    // earlier spoiled set.
    auto engine = MakeEngine(engineClass);
    for (int round = 0; round < 15; ++round) {
      CalibrationFiles spoiled;
      // About one file in ten is left out, so absent files are mixed with damaged ones in the same
      // load.
      for (const auto& [path, bytes] : valid)
        if (random() % 10 != 0) spoiled[path] = anyVariant(bytes, random);
      MemoryFileSource source(spoiled);
      const CalibrationLoadResult result = MeasureEngineLoadCalibration(*engine, source, random() % 2 == 0);
      for (const int slot : result.slots) EXPECT_TRUE(slot == 0 || slot == -1);
      expectBounded(*engine);
      runChains(*engine, random);
      if (HasFailure()) FAIL() << "class " << engineClass << " round " << round;
    }
  }
}
