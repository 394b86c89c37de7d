// The file store of a simulated meter read through the library: sizes, chunked downloads with
// their polls, the end-transfer command after any failure, and the engine's calibration load
// from the files the meter serves.
#include "instrument/device/file_store.h"

#include <gtest/gtest.h>

#include "instrument/device/device_calibration_files.h"
#include "instrument/engine/calibration_load.h"
#include "instrument/sim/sim_calibration_files.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"
#include "tests/instrument/device/sim_device.h"

namespace orva {
namespace {

using testing::kNoFault;
using testing::NumberedBytes;
using testing::SimDevices;


// Drives the library's file calls against a small store and checks both the bytes returned and the
// exact commands sent. REPORT.BIN holds 2500 numbered bytes, ERASED.BIN is listed without content,
// and MISSING.BIN is not in the store. The fixture builds that store and opens a device on it; the
// tests then read the meter's log, which grows with each call, so the order of calls and checks
// matters. The last suite loads a whole calibration set through the same calls and compares it
// with the sensor model.
const std::u16string kReport = u"/DATA/REPORT.BIN";
const std::u16string kErased = u"/DATA/ERASED.BIN";
const std::u16string kMissing = u"/DATA/MISSING.BIN";

class FileStore : public SimDevices {
 protected:
  std::unique_ptr<DeviceContext> openStore(std::uint32_t largestChunk = 1024, std::uint32_t busyPolls = 1) {
    SimMeterConfig config;
    // Leaves the calibration set out, so the tests work with the three files added below.
    config.files.calibrationSet = false;
    config.files.largestChunk = largestChunk;
    config.files.extra["/DATA/REPORT.BIN"] = NumberedBytes(2500);
    // An entry with no value is an erased file, while the empty byte list below is a file of
    // length zero.
    config.files.extra["/DATA/ERASED.BIN"] = std::nullopt;
    config.files.extra["/DATA/EMPTY.BIN"] = SimFileBytes{};
    config.busyPolls = busyPolls;
    return open(config);
  }
  // Lists the opcodes in the order the meter received them.
  std::vector<std::uint16_t> opcodes() const {
    std::vector<std::uint16_t> result;
    for (const auto& command : meter->commands()) result.push_back(command.opcode);
    return result;
  }
};

// The sequence is largest chunk, open, information and start, then three chunk reads, with polls
// after the start and after each chunk. A successful download sends no end-transfer command.
TEST_F(FileStore, A2500ByteDownloadReadsThreeChunksEachFollowedByAPoll) {
  auto device = openStore();
  std::vector<std::uint8_t> buffer(2500, 0xEE);
  std::uint32_t size = 0;
  ASSERT_TRUE(DevDownload(*device, buffer, size, kReport));
  EXPECT_EQ(size, 2500u);
  EXPECT_EQ(buffer, NumberedBytes(2500));
  // Every start and chunk keeps the meter busy for one poll; the second poll finds it ready.
  const std::vector<std::uint16_t> expected{0x4000, 0x4002, 0x4010, 0x4011, 0x1003, 0x1003, 0x4013, 0x1003,
                                            0x1003, 0x4013, 0x1003, 0x1003, 0x4013, 0x1003, 0x1003};
  EXPECT_EQ(opcodes(), expected);
  std::vector<std::uint32_t> chunks;
  for (const auto& command : meter->commands())
    if (command.opcode == 0x4013) chunks.push_back(command.payloadLength);
  // 2500 bytes in chunks of at most 1024 leave 2500 - 2048 = 452 for the last one.
  EXPECT_EQ(chunks, (std::vector<std::uint32_t>{1024, 1024, 452}));
  EXPECT_EQ(meter->commands()[3].parameters, (std::vector<std::uint32_t>{1, 2500}));
  // The limit the meter reported is kept in the device context.
  EXPECT_EQ(device->largestChunk, 1024u);
}

TEST_F(FileStore, TheFileSizeAsksTheLargestChunkOpensAndReadsTheInformation) {
  auto device = openStore();
  EXPECT_EQ(DevFileSize(*device, kReport), 2500u);
  EXPECT_EQ(opcodes(), (std::vector<std::uint16_t>{0x4000, 0x4002, 0x4010}));
  // A size of 0 stands for a missing file as well as an empty one, so callers cannot tell them
  // apart by size.
  EXPECT_EQ(DevFileSize(*device, kMissing), 0u);
  EXPECT_EQ(DevFileSize(*device, u"/DATA/EMPTY.BIN"), 0u);
}

TEST_F(FileStore, TheOpenPayloadCarriesItsOpcodeAndTheUtf16Name) {
  auto device = openStore();
  ASSERT_TRUE(FsOpenName(*device, kReport));
  const std::vector<std::uint8_t> payload = meter->commands().back().payload;
  // 132 bytes are a 4-byte head and 64 UTF-16 units of 2 bytes, the last of which is left for the
  // terminating zero.
  ASSERT_EQ(payload.size(), 132u);
  EXPECT_EQ(payload[0], 0x02);
  EXPECT_EQ(payload[1], 0x40);
  EXPECT_EQ(payload[4], '/');
  EXPECT_EQ(payload[5], 0);
  // The name has 16 units, so its last letter is at offset 4 + 2 * 15 = 34 and the zero after it
  // at 36.
  EXPECT_EQ(payload[4 + 2 * (kReport.size() - 1)], 'N');
  EXPECT_EQ(payload[4 + 2 * kReport.size()], 0);
  EXPECT_FALSE(FsOpenName(*device, kMissing));
}

TEST_F(FileStore, ANameLongerThan63UnitsIsRefusedWithoutTraffic) {
  auto device = openStore();
  EXPECT_FALSE(FsOpenName(*device, std::u16string(64, u'A')));
  EXPECT_TRUE(bridge->calls().empty());
  // 63 units still fit, so the open command is sent and fails only because the store has no such
  // file.
  EXPECT_FALSE(FsOpenName(*device, std::u16string(63, u'A')));
  EXPECT_EQ(opcodes(), (std::vector<std::uint16_t>{0x4002}));
}

TEST_F(FileStore, EveryFailedDownloadEndsWithTheEndTransferCommand) {
  struct Case {
    const char* what;
    std::u16string name;
    std::size_t buffer;
    int faultOpcode;  // a failing status on this command, or none
    std::uint32_t largestChunk;
  };
  // The cases follow the download from the open to the polls. A largest chunk of 0 could never
  // move any data, so it has to count as a failure.
  const Case cases[] = {
      {"missing file", kMissing, 2500, kNoFault, 1024},     {"erased file", kErased, 2500, kNoFault, 1024},
      {"buffer too small", kReport, 2499, kNoFault, 1024},  {"largest chunk 0", kReport, 2500, kNoFault, 0},
      {"largest chunk fails", kReport, 2500, 0x4000, 1024}, {"start fails", kReport, 2500, 0x4011, 1024},
      {"a chunk fails", kReport, 2500, 0x4013, 1024},       {"a poll fails", kReport, 2500, 0x1003, 1024},
  };
  for (const Case& c : cases) {
    // Each case opens a new device and meter, so the fault and the command counts of one case do
    // not carry over to the next.
    auto device = openStore(c.largestChunk);
    if (c.faultOpcode >= 0) meter->addStatusFault({.opcode = c.faultOpcode});
    std::vector<std::uint8_t> buffer(c.buffer, 0xEE);
    // 77 is an arbitrary mark that a failed download must leave in place.
    std::uint32_t size = 77;
    EXPECT_FALSE(DevDownload(*device, buffer, size, c.name)) << c.what;
    EXPECT_EQ(size, 77u) << c.what;
    // The end-transfer command is sent once and last, even when no transfer was started.
    EXPECT_EQ(opcodes().back(), 0x4014) << c.what;
    EXPECT_EQ(meter->commandCount(0x4014), 1u) << c.what;
    // A buffer of 2499 bytes is one short of the file, which is noticed from the file information
    // before the start command.
    if (c.buffer < 2500) {
      EXPECT_EQ(meter->commandCount(0x4011), 0u) << "nothing moved";
    }
  }
}

TEST_F(FileStore, TheCalibrationSourceReadsWholeFilesAndTellsEmptyFromMissing) {
  // With chunks of 300 bytes the report needs nine reads, eight full ones and one of 100 bytes.
  auto device = openStore(300);
  DeviceCalibrationFiles files(*device);
  EXPECT_TRUE(files.exists("/DATA/REPORT.BIN"));
  EXPECT_FALSE(files.exists("/DATA/MISSING.BIN"));
  // The two escaped bytes are one accented letter in UTF-8, so this covers a path outside ASCII.
  EXPECT_FALSE(files.exists("/DATA/\xC3\xA9.BIN"));
  EXPECT_EQ(files.read("/DATA/REPORT.BIN"), NumberedBytes(2500));
  // An empty file gives a value holding no bytes, whereas missing and erased files give no value
  // at all.
  EXPECT_EQ(files.read("/DATA/EMPTY.BIN"), SimFileBytes{});
  EXPECT_EQ(files.read("/DATA/MISSING.BIN"), std::nullopt);
  EXPECT_EQ(files.read("/DATA/ERASED.BIN"), std::nullopt);
}

// The engine loads every file of the meter's class from the set the simulated meter serves,
// and the set matches the meter's sensor model.
class MeterCalibrationSets : public SimDevices, public ::testing::WithParamInterface<const char*> {};

TEST_P(MeterCalibrationSets, TheEngineLoadsTheSetTheMeterServes) {
  const SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile(GetParam()), 1);
  auto device = open(config);
  auto owned = std::make_unique<MeasureEngine>();
  MeasureEngine& engine = *owned;
  // Class and pixel range are set before the load, from the same configuration the meter was built
  // with.
  engine.engineClass = config.identity.engineClass;
  engine.pixelCount = static_cast<std::int16_t>(config.pixelCount);
  engine.lastPixel = static_cast<std::int16_t>(config.pixelCount - 1);
  DeviceCalibrationFiles files(*device);
  EXPECT_TRUE(MeasureEngineHasCalibrationFiles(engine, files));
  const CalibrationLoadResult result = MeasureEngineLoadCalibration(engine, files, false);
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(CalibrationReadyForDark(result));
  // The expected values are computed from the configuration, not from the files, so an error in
  // writing or in parsing them would show.
  const CalibrationModel model = SimSensorModel(config);
  for (const int pixel :
       {0, static_cast<int>(config.pixelCount) / 2, static_cast<int>(config.pixelCount) - 1}) {
    EXPECT_FLOAT_EQ(engine.wavelengths[pixel], ModelPixelWavelength(model, pixel));
    // A factor is the reciprocal of the responsivity at that pixel's wavelength: 0.25 would give
    // 4.
    EXPECT_FLOAT_EQ(engine.calibrationFactors[pixel],
                    1.0f / model.responsivity(ModelPixelWavelength(model, pixel)));
  }
  // The first and last pixels must enclose the wavelength range the meter reports.
  EXPECT_LE(engine.wavelengths[0], config.identity.startWavelength);
  EXPECT_GE(engine.wavelengths[config.pixelCount - 1], config.identity.endWavelength);
  // A failed download sends 0x4014, so a count of zero means that none failed.
  EXPECT_EQ(meter->commandCount(0x4014), 0u) << "every download completed";
}

INSTANTIATE_TEST_SUITE_P(Models, MeterCalibrationSets,
                         ::testing::Values("TZ840A", "TZ840C", "TZ310A", "TZ840B SUPREME", "ORVA ONE",
                                           "TZ970G"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the spaces in model names are dropped. The results must
                           // stay distinct.
                           std::string name;
                           for (const char c : std::string_view(info.param))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace orva
