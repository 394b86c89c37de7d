/*
 * Builds calibration sets from a model, often damages them, loads them into an engine and checks
 * the tables and the result of each slot. A slot reads 0 or -1, and a single -1 makes the overall
 * status -1. A file can also be refused while its slot still reads 0, so both the slot and the
 * table have to be looked at. What is left after a refusal differs by table: neutral values, an
 * empty table or the contents of the previous load. Tests that load several times into one engine
 * check this and depend on the order of their loads.
 */
#include "instrument/engine/calibration_load.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/instrument/engine/calibration_fixture.h"

using namespace orva;
using namespace orva::fixtures;

namespace {

// Owns the engine and copies of the outcome, so a test can inspect them after the file source is
// gone.
struct Loaded {
  std::unique_ptr<MeasureEngine> engine;
  CalibrationLoadResult result;
  std::set<std::string, std::less<>> readPaths;
};

// Each call makes a fresh engine, so nothing from an earlier load can show through. Tests about
// what survives a second load keep their own engine and source instead.
Loaded load(int engineClass, CalibrationFiles files, bool warmUp = false) {
  Loaded loaded{MakeEngine(engineClass), {}, {}};
  MemoryFileSource source(std::move(files));
  loaded.result = MeasureEngineLoadCalibration(*loaded.engine, source, warmUp);
  // Copied here because the source, which owns the list, is destroyed on return.
  loaded.readPaths = source.readPaths();
  return loaded;
}

CalibrationFiles defaultFiles(int engineClass) {
  return BuildCalibrationFiles(DefaultCalibrationModel(engineClass));
}

}  // namespace

TEST(CalibrationLoad, AConsistentSetFillsEveryTableAndEverySlotSucceeds) {
  for (const int engineClass : {0, 3, 4}) {
    const CalibrationModel model = DefaultCalibrationModel(engineClass);
    const Loaded loaded = load(engineClass, BuildCalibrationFiles(model));
    const MeasureEngine& engine = *loaded.engine;
    EXPECT_EQ(loaded.result.status, 0) << engineClass;
    EXPECT_TRUE(CalibrationReadyForDark(loaded.result));
    EXPECT_TRUE(engine.loaded);
    EXPECT_FLOAT_EQ(engine.wavelengths[0], 330.0f);
    EXPECT_FLOAT_EQ(engine.wavelengths[1023], ModelPixelWavelength(model, 1023));
    // The factor is the reciprocal of the model's responsivity at the pixel's own wavelength: a
    // responsivity of 0.5 would give a factor of 2.
    EXPECT_FLOAT_EQ(engine.calibrationFactors[512],
                    1.0f / model.responsivity(ModelPixelWavelength(model, 512)));
    EXPECT_EQ(engine.shiftTable.count, 5);
    ASSERT_TRUE(engine.ratioSpectrum.has_value());
    EXPECT_EQ(engine.ratioSpectrum->count, 401);
    EXPECT_EQ(engine.remapTable.count, 0);
    ASSERT_TRUE(engine.channelMatrices[0] && engine.channelMatrices[1]);
    EXPECT_STREQ(engine.channelMatrices[0]->items[2].name.data(), "CH2");
    EXPECT_EQ(engine.channelMatrices[0]->items[2].isDefault, 0);
    EXPECT_EQ(engine.channelMatrices[0]->items[3].isDefault, 1);
    EXPECT_DOUBLE_EQ(engine.channelMatrices[1]->items[1].matrix[4], 2.0);
    EXPECT_TRUE(engine.temperatureGains.hasFactors);
    EXPECT_FLOAT_EQ(engine.temperatureGains.highestTemperature, 44.0f);
    // One burst holds 1024 x 1024 = 1048576 elements for this engine of 1024 pixels.
    EXPECT_EQ(engine.burstBuffer.size(), 1024u * 1024u);
    // Of the three classes looped over, 4 is the one that reads the matrix and band gain files.
    // Its matrix has order 64, so 64 x 64 = 4096 values; the others must leave both files unread
    // and the matrix empty.
    const bool micro = engineClass == 4;
    EXPECT_EQ(engine.matrixOrder, micro ? 64u : 0u);
    EXPECT_EQ(engine.fixedMatrix.size(), micro ? 64u * 64u : 0u);
    EXPECT_EQ(loaded.readPaths.contains(kMatrixCPath), micro);
    EXPECT_EQ(loaded.readPaths.contains(kMGainPath), micro);
  }
}

// Checks the quick test for the presence of files, which is not the same as a successful load.
// Classes 0 and 2 need the stray light file while 3 and 4 pass without it; class 4 needs the
// matrix and class 5 the band gains. A missing ratio file does not matter to class 4.
TEST(CalibrationLoad, NeededFilesDependOnTheClass) {
  struct Case {
    int engineClass;
    std::string_view removed;
    bool has;
  };
  const Case cases[] = {
      {0, "", true},
      {0, kStrayLightPath, false},
      {2, kStrayLightPath, false},
      {3, kStrayLightPath, true},
      {3, kWaveLengthShiftPath, false},
      {1, kCalWavPath, false},
      {0, kMatrixCPath, true},
      {4, kMatrixCPath, false},
      {5, kMGainPath, false},
      {4, kStrayLightPath, true},
      {4, kSpdRatioPath, true},
  };
  for (const Case& c : cases) {
    // Class 5 is given the files built for class 4, so that the matrix and band gain files are
    // there before one is removed.
    CalibrationFiles files = defaultFiles(c.engineClass == 5 ? 4 : c.engineClass);
    if (!c.removed.empty()) RemoveFile(files, c.removed);
    const auto engine = MakeEngine(c.engineClass);
    MemoryFileSource source(files);
    EXPECT_EQ(MeasureEngineHasCalibrationFiles(*engine, source), c.has) << c.engineClass << " " << c.removed;
    // The test must ask for existence alone; a read would have left its path in the list.
    EXPECT_TRUE(source.readPaths().empty());
  }
}

// The two checks differ on purpose here: the file test does not ask class 3 for stray light, yet
// the load fails that slot and dark calibration needs it. Passing the first check therefore does
// not promise the second.
TEST(CalibrationLoad, AClass3MeterWithoutStrayLightPassesTheFileTestButCannotBeDarkCalibrated) {
  CalibrationFiles files = defaultFiles(3);
  RemoveFile(files, kStrayLightPath);
  const auto engine = MakeEngine(3);
  MemoryFileSource source(files);
  EXPECT_TRUE(MeasureEngineHasCalibrationFiles(*engine, source));
  const CalibrationLoadResult result = MeasureEngineLoadCalibration(*engine, source, false);
  EXPECT_EQ(result.slots[kSlotStrayLight], -1);
  EXPECT_EQ(result.status, -1);
  EXPECT_FALSE(CalibrationReadyForDark(result));
  // The loaded flag is set even though the status is -1. It says that a load has run, not that its
  // slots succeeded.
  EXPECT_TRUE(engine->loaded);
}

// Removes one file per case and expects -1 in exactly one slot. CM01 and CM02 share a slot, so
// losing either fails it. The last column separates the files that block dark calibration from
// those whose loss still allows it.
TEST(CalibrationLoad, EachMissingFileFailsOnlyItsSlot) {
  struct Case {
    int engineClass;
    std::string_view path;
    int slot;
    bool neededForDark;
  };
  const Case cases[] = {
      {0, kCalWavPath, kSlotCalWav, true},         {0, kLinearPath, kSlotLinear, true},
      {0, kCalPointPath, kSlotCalPoint, true},     {0, kWaveLengthShiftPath, kSlotWaveLengthShift, true},
      {0, kStrayLightPath, kSlotStrayLight, true}, {4, kMatrixCPath, kSlotMatrixC, true},
      {4, kMGainPath, kSlotMGain, false},          {0, kSpdRatioPath, kSlotSpdRatio, false},
      {0, kSpdWlsPath, kSlotSpdWls, false},        {0, kCm01Path, kSlotChannelMatrices, false},
      {0, kCm02Path, kSlotChannelMatrices, false}, {0, kTempGainPath, kSlotTempGain, false},
  };
  for (const Case& c : cases) {
    CalibrationFiles files = defaultFiles(c.engineClass);
    RemoveFile(files, c.path);
    const Loaded loaded = load(c.engineClass, files);
    // All slots are checked, including those a class does not use: for class 0 the matrix slot
    // stays 0 although its file is not read.
    for (int slot = 0; slot < kCalibrationSlots; ++slot)
      EXPECT_EQ(loaded.result.slots[slot], slot == c.slot ? -1 : 0) << c.path << " slot " << slot;
    EXPECT_EQ(loaded.result.status, -1);
    EXPECT_EQ(CalibrationReadyForDark(loaded.result), !c.neededForDark) << c.path;
  }
}

TEST(CalibrationLoad, AnEmptyFileCountsAsUnreadable) {
  CalibrationFiles files = defaultFiles(0);
  files[std::string(kWaveLengthShiftPath)].clear();
  files[std::string(kSpdRatioPath)].clear();
  const Loaded loaded = load(0, files);
  EXPECT_EQ(loaded.result.slots[kSlotWaveLengthShift], -1);
  EXPECT_EQ(loaded.result.slots[kSlotSpdRatio], -1);
  // With an empty ratio file the engine holds the 401-point default, just as when the file is
  // missing.
  EXPECT_EQ(loaded.engine->ratioSpectrum->count, 401);
}

TEST(CalibrationLoad, WaveLengthShiftOfThreeLinesGivesFivePoints) {
  CalibrationModel model = DefaultCalibrationModel(0);
  model.shiftLines = {{400, 0.5f}, {500, 1.0f}, {600, -0.25f}};
  const Loaded loaded = load(0, BuildCalibrationFiles(model));
  const ShiftTable& table = loaded.engine->shiftTable;
  ASSERT_EQ(table.count, 5);
  EXPECT_FLOAT_EQ(table.points[0].wavelength, loaded.engine->wavelengths[0]);
  EXPECT_FLOAT_EQ(table.points[0].shift, 0.5f);
  EXPECT_FLOAT_EQ(table.points[2].wavelength, 500.0f);
  EXPECT_FLOAT_EQ(table.points[2].shift, 1.0f);
  EXPECT_FLOAT_EQ(table.points[4].wavelength, loaded.engine->wavelengths[1023]);
  EXPECT_FLOAT_EQ(table.points[4].shift, -0.25f);
}

// Feeds each of these tables more than it can hold and expects the surplus to be dropped without
// failing a slot.
TEST(CalibrationLoad, TablesAreNeverOverrun) {
  CalibrationModel model = DefaultCalibrationModel(4);
  model.shiftLines.clear();
  // Wavelength and shift both grow with k, so a stored point shows which line it came from.
  for (int k = 0; k < 600; ++k) model.shiftLines.push_back({300.0f + k, 0.001f * k});
  model.bandGains.assign(40, SimBandGainLine{410, 490, 0, 1.5f});
  model.linearity.assign(kLinearityEntries + 100, 2.0f);
  CalibrationFiles files = BuildCalibrationFiles(model);
  const std::vector<float> longCalPoint(1500, 3.0f);
  files[std::string(kCalPointPath)] = EncodeFloats(longCalPoint);
  const Loaded loaded = load(4, files);
  const MeasureEngine& engine = *loaded.engine;
  EXPECT_EQ(loaded.result.status, 0);
  // 568 lines are taken; the last point carries the last taken line's shift.
  ASSERT_EQ(engine.shiftTable.count, kShiftTablePoints);
  // Line k lands in point k + 1 because point 0 is the added one. The last line taken is number
  // 567, stored at 568 with wavelength 867; point 569 then repeats its shift of 0.567.
  EXPECT_FLOAT_EQ(engine.shiftTable.points[568].wavelength, 300.0f + 567);
  EXPECT_FLOAT_EQ(engine.shiftTable.points[569].shift, 0.001f * 567);
  EXPECT_EQ(engine.bandGains.count, kBandGainRecords);
  EXPECT_FLOAT_EQ(engine.linearity[65535], 2.0f);
  // The file has 1500 floats, but the engine has 1024 pixels, so index 1023 is the last one
  // filled.
  EXPECT_FLOAT_EQ(engine.calibrationFactors[1023], 3.0f);
}

// A short file is accepted: entries it covers are taken and the rest stay at 1. With 100 floats
// plus one stray byte, 401 bytes in all, index 99 is the last from the file and index 100 is
// neutral.
TEST(CalibrationLoad, ShortBinaryTablesKeepOneWhereTheFileEnds) {
  CalibrationFiles files = defaultFiles(0);
  const std::vector<float> linear(100, 0.5f);
  const std::vector<float> calPoint(10, 4.0f);
  files[std::string(kLinearPath)] = EncodeFloats(linear);
  files[std::string(kLinearPath)].push_back(0x7F);  // a partial float is not taken
  files[std::string(kCalPointPath)] = EncodeFloats(calPoint);
  const Loaded loaded = load(0, files);
  EXPECT_EQ(loaded.result.status, 0);
  EXPECT_FLOAT_EQ(loaded.engine->linearity[99], 0.5f);
  EXPECT_FLOAT_EQ(loaded.engine->linearity[100], 1.0f);
  EXPECT_FLOAT_EQ(loaded.engine->calibrationFactors[9], 4.0f);
  EXPECT_FLOAT_EQ(loaded.engine->calibrationFactors[10], 1.0f);
}

// Unlike the linearity and calibration factor files, this one must match its length exactly. One
// byte more or less fails the slot and nothing is copied, so a fresh engine still has 0 at pixel
// 100.
TEST(CalibrationLoad, ACalWavOfAnotherLengthFailsAndLeavesTheWavelengths) {
  for (const bool longer : {false, true}) {
    CalibrationFiles files = defaultFiles(0);
    if (longer)
      AppendByte(files, kCalWavPath);
    else
      ShortenByOneByte(files, kCalWavPath);
    const Loaded loaded = load(0, files);
    EXPECT_EQ(loaded.result.slots[kSlotCalWav], -1);
    EXPECT_FLOAT_EQ(loaded.engine->wavelengths[100], 0.0f);
  }
}

TEST(CalibrationLoad, StrayLightOfThreeLinesTakesTheFirstAsCoefficientAndTheLastAsLimit) {
  CalibrationFiles files = defaultFiles(0);
  // The middle value differs from the other two, so taking the wrong line as the limit would show
  // as 480 instead of 510.5.
  const float lines[] = {0.02f, 480.0f, 510.5f};
  files[std::string(kStrayLightPath)] = EncodeStrayLight(lines);
  const Loaded loaded = load(0, files);
  EXPECT_FLOAT_EQ(loaded.engine->strayLightCoefficient, 0.02f);
  EXPECT_FLOAT_EQ(loaded.engine->strayLightLimit, 510.5f);
}

// A file that is read replaces the neutral record rather than adding to it, so two lines give a
// count of 2, not 3. Without the file the single record with gain 1 remains, which leaves values
// unchanged when multiplied.
TEST(CalibrationLoad, BandGainsReplaceTheNeutralRecordOrKeepItOnFailure) {
  CalibrationModel model = DefaultCalibrationModel(4);
  model.bandGains = {{400, 500, 7, 1.2f}, {600, 700, 0, 3.0f}};
  const Loaded twoLines = load(4, BuildCalibrationFiles(model));
  ASSERT_EQ(twoLines.engine->bandGains.count, 2);
  EXPECT_FLOAT_EQ(twoLines.engine->bandGains.records[0].gain, 1.2f);
  EXPECT_EQ(twoLines.engine->bandGains.records[0].unused, 7);
  EXPECT_FLOAT_EQ(twoLines.engine->bandGains.records[1].low, 600.0f);

  CalibrationFiles files = BuildCalibrationFiles(model);
  RemoveFile(files, kMGainPath);
  const Loaded missing = load(4, files);
  EXPECT_EQ(missing.result.slots[kSlotMGain], -1);
  ASSERT_EQ(missing.engine->bandGains.count, 1);
  EXPECT_FLOAT_EQ(missing.engine->bandGains.records[0].gain, 1.0f);
}

// Tells two outcomes apart. A missing file gives slot -1 and the flat default of 401 points; a
// file that is present but refused gives slot 0 and a count of 0. The slot alone therefore does
// not show whether a ratio was taken.
TEST(CalibrationLoad, SpdRatioIsTakenOnlyWhenWhole) {
  SimRatioRecord ratio;
  ratio.count = 401;
  ratio.start = 380;
  ratio.end = 780;
  ratio.scale = 2.0f;
  for (int i = 0; i < 401; ++i) ratio.values[i] = 1.0f + 0.001f * i;
  CalibrationModel model = DefaultCalibrationModel(0);
  model.ratio = ratio;
  // The record is not the first one, so the loader has to follow the index in the header to find
  // it.
  model.ratioRecord = 7;

  struct Case {
    const char* what;
    // Works on a fresh copy of the set in each round, so damage from one case cannot reach the
    // next.
    std::function<void(CalibrationFiles&)> breakIt;
    int count;
    int slot;
  };
  const Case cases[] = {
      {"whole", [](CalibrationFiles&) {}, 401, 0},
      {"one byte short", [](CalibrationFiles& f) { ShortenByOneByte(f, kSpdRatioPath); }, 0, 0},
      {"one byte long", [](CalibrationFiles& f) { AppendByte(f, kSpdRatioPath); }, 0, 0},
      {"no VER", [](CalibrationFiles& f) { ClearTag(f, kSpdRatioPath, kVersionTag); }, 0, 0},
      {"version 0", [](CalibrationFiles& f) { WriteU32(f[std::string(kSpdRatioPath)], kVersionValue, 0); }, 0,
       0},
      {"no TG2", [](CalibrationFiles& f) { ClearTag(f, kSpdRatioPath, kRecordTag); }, 0, 0},
      {"no TG3: no values", [](CalibrationFiles& f) { ClearTag(f, kSpdRatioPath, kItemsTag); }, 0, 0},
      {"fewer items than points",
       [](CalibrationFiles& f) { WriteU32(f[std::string(kSpdRatioPath)], kItemsValue, 300); }, 300, 0},
      {"record carries another index",
       [](CalibrationFiles& f) { WriteU32(f[std::string(kSpdRatioPath)], 32 + 4116 * 7, 8); }, 0, 0},
      {"record beyond 20",
       [](CalibrationFiles& f) { WriteU32(f[std::string(kSpdRatioPath)], kRecordValue, 25); }, 0, 0},
      {"missing", [](CalibrationFiles& f) { RemoveFile(f, kSpdRatioPath); }, 401, -1},
  };
  // An item count of 300 is no error: the first 300 values are used. For the mismatched index, the
  // header takes 32 bytes and a record 4116, so record 7 starts at 32 + 4116 x 7 = 28844, where
  // the 7 is overwritten by 8.
  for (const Case& c : cases) {
    CalibrationFiles files = BuildCalibrationFiles(model);
    c.breakIt(files);
    const Loaded loaded = load(0, files);
    ASSERT_TRUE(loaded.engine->ratioSpectrum.has_value());
    const RatioSpectrum& taken = *loaded.engine->ratioSpectrum;
    EXPECT_EQ(taken.count, c.count) << c.what;
    EXPECT_EQ(loaded.result.slots[kSlotSpdRatio], c.slot) << c.what;
    if (std::string_view(c.what) == "whole") {
      EXPECT_FLOAT_EQ(taken.scale, 2.0f);
      // The last of 401 values is 1 + 0.001 x 400 = 1.4, which shows that the record was read to
      // its end.
      EXPECT_FLOAT_EQ(taken.values[400], 1.4f);
    }
    if (std::string_view(c.what) == "missing") {
      EXPECT_FLOAT_EQ(taken.start, 380.0f);
      EXPECT_FLOAT_EQ(taken.end, 780.0f);
      EXPECT_FLOAT_EQ(taken.scale, 1.0f);
      EXPECT_FLOAT_EQ(taken.values[200], 1.0f);
    }
  }
}

// One engine goes through all the loads, so each expectation depends on what the step before left
// behind. A missing record tag keeps the old table, while a wrong index, a record cut off or a
// missing file empties it.
TEST(CalibrationLoad, SpdWlsSelectsItsRecordOrLeavesTheTable) {
  CalibrationModel model = DefaultCalibrationModel(0);
  model.remap = {{380, 0.5f}, {580, 0.0f}, {780, -0.5f}};
  model.remapRecord = 3;
  const CalibrationFiles good = BuildCalibrationFiles(model);

  auto engine = MakeEngine(0);
  // The source takes its own copy, so the good set stays intact and can be assigned back before
  // each new kind of damage.
  MemoryFileSource source(good);
  MeasureEngineLoadCalibration(*engine, source, false);
  ASSERT_EQ(engine->remapTable.count, 3);
  EXPECT_FLOAT_EQ(engine->remapTable.points[2].shift, -0.5f);

  // Without TG2 the table of the previous load stays.
  ClearTag(source.files(), kSpdWlsPath, kRecordTag);
  // The slot reads 0 although nothing was taken from the file; the count of 3 below comes from the
  // first load.
  EXPECT_EQ(MeasureEngineLoadCalibration(*engine, source, false).slots[kSlotSpdWls], 0);
  EXPECT_EQ(engine->remapTable.count, 3);

  source.files() = good;
  // The header takes 32 bytes and a record 88, so record 3 starts at 32 + 88 x 3 = 296. Its index
  // 3 becomes 4 and no longer matches the one selected.
  WriteU32(source.files()[std::string(kSpdWlsPath)], 32 + 88 * 3, 4);  // the record's own index
  EXPECT_EQ(MeasureEngineLoadCalibration(*engine, source, false).slots[kSlotSpdWls], 0);
  EXPECT_EQ(engine->remapTable.count, 0);

  source.files() = good;
  WriteU32(source.files()[std::string(kSpdWlsPath)], kItemsValue, 2);
  MeasureEngineLoadCalibration(*engine, source, false);
  EXPECT_EQ(engine->remapTable.count, 2);

  source.files() = good;
  // Cutting at byte 296 keeps records 0 to 2 whole and removes record 3 from its first byte on.
  source.files()[std::string(kSpdWlsPath)].resize(32 + 88 * 3);  // the selected record is cut off
  MeasureEngineLoadCalibration(*engine, source, false);
  EXPECT_EQ(engine->remapTable.count, 0);

  source.files() = good;
  // Fills the table again before the file is removed. Without this load the count would already be
  // 0 from the step before, and the last check would prove nothing.
  MeasureEngineLoadCalibration(*engine, source, false);
  RemoveFile(source.files(), kSpdWlsPath);
  EXPECT_EQ(MeasureEngineLoadCalibration(*engine, source, false).slots[kSlotSpdWls], -1);
  EXPECT_EQ(engine->remapTable.count, 0);
}

// One bad item spoils its whole file: the good items beside it are not kept, and all entries
// become default ones.
TEST(CalibrationLoad, ABadChannelMatrixFileFallsBackToDefaultItems) {
  std::vector<ChannelMatrixFileItem> badItemNumber = ChannelMatrixItems(3);
  badItemNumber[1].itemNumber = 2;
  std::vector<ChannelMatrixFileItem> badLength = ChannelMatrixItems(3);
  badLength[0].length = 8;
  const std::vector<ChannelMatrixFileItem> good = ChannelMatrixItems(3);
  const std::vector<ChannelMatrixFileItem> tooMany = ChannelMatrixItems(21);

  struct Case {
    const char* what;
    Bytes cm01;
  };
  const Case cases[] = {
      {"item 2 where 1 belongs", EncodeChannelMatrices(badItemNumber)},
      {"data length 8", EncodeChannelMatrices(badLength)},
      {"current channel not below Length", EncodeChannelMatrices(good, 3)},
      {"more than 20 items", EncodeChannelMatrices(tooMany)},
      {"one byte short",
       [&] {
         Bytes b = EncodeChannelMatrices(good);
         b.resize(b.size() - 3);  // the last Data line loses its number and CR LF
         return b;
       }()},
  };
  for (const Case& c : cases) {
    CalibrationFiles files = defaultFiles(0);
    files[std::string(kCm01Path)] = c.cm01;
    const Loaded loaded = load(0, files);
    EXPECT_EQ(loaded.result.slots[kSlotChannelMatrices], -1) << c.what;
    const ChannelMatrixSet& set = *loaded.engine->channelMatrices[0];
    for (int i = 0; i < kChannelMatrixItems; ++i) {
      EXPECT_EQ(set.items[i].index, i);
      EXPECT_EQ(set.items[i].isDefault, 1) << c.what;
      EXPECT_STREQ(set.items[i].name.data(), "NoName");
      // The default starts as an identity matrix does, with 1 in the first place and 0 beside it.
      EXPECT_DOUBLE_EQ(set.items[i].matrix[0], 1.0);
      EXPECT_DOUBLE_EQ(set.items[i].matrix[1], 0.0);
    }
    // The two files share a slot but are handled separately, so a failed first file does not stop
    // the second from being loaded.
    EXPECT_EQ(loaded.engine->channelMatrices[1]->items[0].isDefault, 0) << "CM02 is still read";
  }
}

TEST(CalibrationLoad, ChannelMatrixNamesAreCutToTheirField) {
  std::vector<ChannelMatrixFileItem> items = ChannelMatrixItems(1);
  items[0].name = std::string(100, 'N');
  CalibrationFiles files = defaultFiles(0);
  files[std::string(kCm01Path)] = EncodeChannelMatrices(items);
  const Loaded loaded = load(0, files);
  EXPECT_EQ(loaded.result.slots[kSlotChannelMatrices], 0);
  // Reading the name as a C string stops at its terminating zero. Of 100 letters 63 are left, and
  // the cut is not treated as an error.
  EXPECT_EQ(std::string(loaded.engine->channelMatrices[0]->items[0].name.data()), std::string(63, 'N'));
}

// The length decides whether the file is considered at all, then its numbers must parse. A refused
// file still leaves the slot at 0, so the flag for factors is what shows the outcome.
TEST(CalibrationLoad, TemperatureGainIsTakenOnlyAtItsTwoLengths) {
  const auto gain = [](int pixel, int temperature) {
    return 1.0f + 0.01f * (temperature - 15) + 0.0001f * pixel;
  };
  struct Case {
    const char* what;
    std::function<Bytes()> file;
    bool taken;
    int slot;
  };
  const Case cases[] = {
      {"CR LF rows, 69480 bytes", [&] { return EncodeTemperatureGain(gain); }, true, 0},
      {"LF rows, 69450 bytes", [&] { return EncodeTemperatureGain(gain, false); }, true, 0},
      {"69481 bytes",
       [&] {
         Bytes b = EncodeTemperatureGain(gain);
         b.push_back(' ');
         return b;
       },
       false, 0},
      {"a number spoiled",
       [&] {
         Bytes b = EncodeTemperatureGain(gain);
         // Overwrites bytes in place, so the length is still accepted and the refusal comes from
         // the contents.
         b[5000] = 'x';
         b[5001] = 'x';
         b[5002] = 'x';
         return b;
       },
       false, 0},
  };
  for (const Case& c : cases) {
    CalibrationFiles files = defaultFiles(0);
    files[std::string(kTempGainPath)] = c.file();
    const Loaded loaded = load(0, files);
    EXPECT_EQ(loaded.result.slots[kSlotTempGain], c.slot) << c.what;
    EXPECT_EQ(loaded.engine->temperatureGains.hasFactors, c.taken) << c.what;
    if (c.taken) {
      EXPECT_FLOAT_EQ(loaded.engine->temperatureGains.lowestTemperature, 15.0f);
      EXPECT_FLOAT_EQ(loaded.engine->temperatureGains.highestTemperature, 44.0f);
      // Row 29 is temperature 44, as 44 - 15 = 29. For pixel 255 the expected factor is 1 + 0.29 +
      // 0.0255 = 1.3155.
      EXPECT_NEAR(loaded.engine->temperatureGains.factors[29][255], gain(255, 44), 1e-6f);
    }
  }
}

// This table outlives a refused file and even a missing one, which does set the slot to -1. After
// a repeated load the flag may thus describe an older file than the one last tried.
TEST(CalibrationLoad, AnUntakenTemperatureGainKeepsThePreviousTable) {
  auto engine = MakeEngine(0);
  MemoryFileSource source(defaultFiles(0));
  MeasureEngineLoadCalibration(*engine, source, false);
  ASSERT_TRUE(engine->temperatureGains.hasFactors);
  AppendByte(source.files(), kTempGainPath);
  MeasureEngineLoadCalibration(*engine, source, false);
  EXPECT_TRUE(engine->temperatureGains.hasFactors);
  RemoveFile(source.files(), kTempGainPath);
  EXPECT_EQ(MeasureEngineLoadCalibration(*engine, source, false).slots[kSlotTempGain], -1);
  EXPECT_TRUE(engine->temperatureGains.hasFactors);
}

// A refused matrix must leave both order and values empty, so no partly read matrix remains. This
// slot also blocks dark calibration, unlike the band gains that class 4 loads as well.
TEST(CalibrationLoad, AMatrixTheFrameCannotTakeFailsSlot5) {
  const std::vector<float> identity3 = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  struct Case {
    const char* what;
    Bytes file;
    int slot;
    std::uint32_t order;
  };
  // Order 3 needs 3 x 3 = 9 values; dropping the last one leaves the set a single value short.
  const std::vector<float> eight(identity3.begin(), identity3.end() - 1);
  const std::vector<float> wide(2000, 0.0f);
  const Case cases[] = {
      {"3 x 3", EncodeMatrixC(3, identity3), 0, 3},
      {"8 of 9 values", EncodeMatrixC(3, eight), -1, 0},
      {"no CR LF", Bytes{'1', '\t', '0', '\t'}, -1, 0},
      {"order above the pixel count", EncodeMatrixC(2000, wide), -1, 0},
      {"a value that is not a number",
       [] {
         Bytes b = EncodeMatrixC(3, std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1});
         b[2] = 'x';
         return b;
       }(),
       -1, 0},
  };
  for (const Case& c : cases) {
    CalibrationFiles files = defaultFiles(4);
    files[std::string(kMatrixCPath)] = c.file;
    const Loaded loaded = load(4, files);
    EXPECT_EQ(loaded.result.slots[kSlotMatrixC], c.slot) << c.what;
    EXPECT_EQ(loaded.engine->matrixOrder, c.order) << c.what;
    EXPECT_EQ(loaded.engine->fixedMatrix.size(), std::size_t{c.order} * c.order) << c.what;
    EXPECT_EQ(CalibrationReadyForDark(loaded.result), c.slot == 0);
  }
}

// Loads twice into one engine and checks that the second load resets settings as well as tables.
// The temperature gains, and the remap table when its record tag is missing, are the exceptions
// covered by other tests.
TEST(CalibrationLoad, EveryLoadStartsFromNeutralTablesAndBindsTheEngineAgain) {
  auto engine = MakeEngine(4);
  engine->hasShutter = true;
  MemoryFileSource source(defaultFiles(4));
  MeasureEngineLoadCalibration(*engine, source, false);
  // These values differ from the ones expected after the load; otherwise the checks below would
  // pass without any reset.
  engine->darkReady = true;
  engine->darkByShutter = false;
  engine->exposureMode = 1;
  engine->mainsFrequency = 50;
  engine->applyTemperatureGain = true;

  const std::vector<float> shortLinear(10, 0.5f);
  source.files()[std::string(kLinearPath)] = EncodeFloats(shortLinear);
  RemoveFile(source.files(), kMatrixCPath);
  const CalibrationLoadResult result = MeasureEngineLoadCalibration(*engine, source, false);
  EXPECT_EQ(result.slots[kSlotMatrixC], -1);
  // The first load filled a matrix of order 64, so an order of 0 shows that the failed second load
  // did not leave it in place.
  EXPECT_EQ(engine->matrixOrder, 0u);
  EXPECT_TRUE(engine->fixedMatrix.empty());
  EXPECT_FLOAT_EQ(engine->linearity[9], 0.5f);
  EXPECT_FLOAT_EQ(engine->linearity[10], 1.0f);
  EXPECT_FALSE(engine->darkReady);
  // Set to false above and true again after the load, on an engine that has a shutter.
  EXPECT_TRUE(engine->darkByShutter);
  EXPECT_EQ(engine->exposureMode, 0);
  EXPECT_EQ(engine->darkMode, 0);
  EXPECT_EQ(engine->mainsFrequency, 30u);
  EXPECT_EQ(engine->periods, 2u);
  EXPECT_FALSE(engine->applyTemperatureGain);
  EXPECT_TRUE(engine->applyMatrix);
  EXPECT_EQ(engine->minimum, 60u);
  EXPECT_EQ(engine->fastModeMaximum, 500000u);
  EXPECT_EQ(engine->normalModeMaximum, 5000000u);
}

// The fake capture records the call and checks its arguments from inside the load. It also sees
// the loaded flag still false, so the warm-up runs before the engine is marked as loaded.
TEST(CalibrationLoad, WarmUpTakesOneCaptureOfFiveFramesAtTheMinimumTime) {
  for (const bool warmUp : {false, true}) {
    auto engine = MakeEngine(0);
    int calls = 0;
    engine->capture = [&calls](MeasureEngine& e, std::span<std::uint16_t> destination, std::uint32_t time,
                               std::uint32_t frames) {
      ++calls;
      EXPECT_EQ(destination.data(), e.rawFrame.data());
      EXPECT_EQ(time, 6u);
      EXPECT_EQ(frames, 5u);
      EXPECT_FALSE(e.loaded);
      return 0;
    };
    MemoryFileSource source(defaultFiles(0));
    MeasureEngineLoadCalibration(*engine, source, warmUp);
    EXPECT_EQ(calls, warmUp ? 1 : 0);
  }
}

// Two threads load different sets, each with its own engine and source. If slot results were
// shared between engines, a -1 from the broken set could turn up in the good one or be overwritten
// by a 0. Repeating the load 20 times gives the threads more chances to overlap.
TEST(CalibrationLoad, MetersLoadingAtOnceKeepTheirOwnSlotResults) {
  CalibrationFiles broken = defaultFiles(4);
  RemoveFile(broken, kMatrixCPath);
  RemoveFile(broken, kSpdWlsPath);
  const CalibrationFiles good = defaultFiles(4);
  constexpr int kRounds = 20;
  // Sized before the threads start, so each thread writes into existing elements of its own
  // vector.
  std::vector<CalibrationLoadResult> goodResults(kRounds);
  std::vector<CalibrationLoadResult> brokenResults(kRounds);
  const auto run = [](const CalibrationFiles& files, std::vector<CalibrationLoadResult>& results) {
    auto engine = MakeEngine(4);
    MemoryFileSource source(files);
    for (auto& result : results) result = MeasureEngineLoadCalibration(*engine, source, false);
  };
  // std::thread copies its arguments, so std::ref is needed for the results to reach the vectors
  // here.
  std::thread first(run, std::cref(good), std::ref(goodResults));
  std::thread second(run, std::cref(broken), std::ref(brokenResults));
  // Both threads must have ended before the results are read, as nothing else orders those reads
  // after the writes.
  first.join();
  second.join();
  for (int k = 0; k < kRounds; ++k) {
    EXPECT_EQ(goodResults[k].status, 0);
    EXPECT_EQ(brokenResults[k].status, -1);
    EXPECT_EQ(brokenResults[k].slots[kSlotMatrixC], -1);
    EXPECT_EQ(brokenResults[k].slots[kSlotSpdWls], -1);
    EXPECT_EQ(brokenResults[k].slots[kSlotCalWav], 0);
  }
}
