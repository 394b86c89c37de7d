// The simulated meters' identity, settings and file store seen from the wire, and the text that
// picks the meters of the program's simulated bridge.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <vector>

#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_bridge_from_text.h"
#include "instrument/sim/sim_firmware.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_optics.h"
#include "instrument/sim/sim_sensor_model.h"
#include "tests/instrument/sim/raw_host.h"

namespace orva {
namespace {

using testing::Bytes;
using testing::frame;
using testing::get16;
using testing::get32;
using testing::put32;
using testing::named;
using testing::RawHost;

float getFloat(const Bytes& b, std::size_t at) { return std::bit_cast<float>(get32(b, at)); }

class SimProfiles : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, and the bridge is built from the clock, so
  // the clock has to come first.
  platform::ManualClock clock;
  SimBridge bridge{clock};
};

TEST_F(SimProfiles, EveryModelAnswersWithItsDescriptorAndInformationBlock) {
  std::set<std::uint16_t> versions;
  std::set<std::int32_t> classes;
  int n = 0;
  for (const SimModelProfile& profile : SimModelProfiles()) {
    // The running number makes each configuration its own. Meters stay plugged in through the
    // loop, so the newest one is at index n - 1.
    SimMeterConfig config = SimModelMeterConfig(profile, ++n);
    bridge.plug(config);
    RawHost host(bridge, static_cast<std::uint32_t>(n - 1));
    const auto [descriptor, descriptorStatus] = host.transact(frame(0x0002, 1, 80), 80);
    ASSERT_EQ(descriptorStatus.word, kSimStatusOk) << profile.name;
    // Each descriptor field is checked at its byte offset, so a field that moves in the layout
    // fails here even when its value is right.
    EXPECT_EQ(get16(descriptor, 20), profile.typeCode);
    EXPECT_EQ(getFloat(descriptor, 8), profile.identity.startWavelength);
    EXPECT_EQ(getFloat(descriptor, 12), profile.identity.endWavelength);
    // Byte 4 holds the number of wavelengths at 1 nm steps with both ends counted; 380 to 780, for
    // example, gives 401.
    EXPECT_EQ(getFloat(descriptor, 4), profile.identity.endWavelength - profile.identity.startWavelength + 1);
    // The serial number is read from byte 40 up to its terminating zero, so the block must hold
    // that zero as well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&descriptor[40])), config.serialNumber);
    const auto [information, informationStatus] = host.transact(frame(0x0005, 2, 44), 44);
    ASSERT_EQ(informationStatus.word, kSimStatusOk);
    EXPECT_EQ(static_cast<std::int32_t>(get32(information, 4)), profile.identity.engineClass);
    EXPECT_EQ(get32(information, 32), profile.pixelCount);
    const auto [version, versionStatus] = host.transact(frame(0x0102, 3, 8), 8);
    // Only the low 16 bits of the word at byte 4 are kept as the version.
    versions.insert(static_cast<std::uint16_t>(get32(version, 4)));
    classes.insert(profile.identity.engineClass);
  }
  // Comparing whole sets fails both when no profile has one of these values and when a profile
  // brings a new one, so a new version or class has to be added here.
  EXPECT_EQ(versions, (std::set<std::uint16_t>{257, 258, 259, 260, 261, 262, 263}));
  EXPECT_EQ(classes, (std::set<std::int32_t>{0, 1, 2, 3, 4, 5}));
}

// A meter's optics given its model's sensor, as the tests and the program plug meters, close a
// shutter on command exactly when its model has one: without it the dark levels of a shuttered
// model's flicker measurement are taken in the light.
TEST(SimModelSensor, HasTheShutterOfItsModel) {
  const std::set<std::uint16_t> shutterModels{173, 193, 194, 195, 196};
  std::vector<std::uint16_t> codes;
  for (const SimModelProfile& profile : SimModelProfiles()) codes.push_back(profile.typeCode);
  // A code without a profile must still give a usable configuration, and one without a shutter.
  codes.push_back(250);  // unlisted
  for (const std::uint16_t code : codes) {
    const SimMeterConfig config = SimModelMeterConfig(SimModelProfileOf(code), 1);
    SimOptics optics(config.pixelCount);
    optics.setSensor(SimModelSensorConfig(config));
    SimCommand close;
    // Parameter 0 closes the shutter.
    close.parameters = {0};
    SimReply reply;
    optics.handle(0x5010, close, reply);
    // Equality checks both directions: a listed model must close, and a model that is not listed
    // must stay open after the same command.
    EXPECT_EQ(optics.shutterClosed(), shutterModels.contains(code)) << code;
  }
}

TEST_F(SimProfiles, TheBrandsMeterCountsInMicroseconds) {
  // The brand's name leads to the profile listed under another name, PY310A.
  const auto brand = SimFindModelProfile("orva one");
  ASSERT_TRUE(brand);
  EXPECT_EQ(brand->typeCode, 175);
  EXPECT_EQ(brand->name, "PY310A");
  EXPECT_EQ(brand->identity.engineClass, 4);
  // A configuration made without a profile has to describe this same meter, so a change to the
  // brand's profile must be made in the defaults too.
  const SimMeterConfig defaults;
  EXPECT_EQ(defaults.typeCode, brand->typeCode);
  EXPECT_EQ(defaults.identity.engineClass, brand->identity.engineClass);
  EXPECT_EQ(defaults.identity.startWavelength, brand->identity.startWavelength);
  EXPECT_EQ(defaults.identity.firmwareMajor, brand->identity.firmwareMajor);
}

TEST_F(SimProfiles, SettingsWrittenAreReadBack) {
  bridge.plug(named("S"));
  RawHost host(bridge);
  // The values go in at bytes 4 and 16 and the rest stays zero. The reply is compared over all 52
  // bytes, so a setting stored in the wrong place shows up as well.
  Bytes gains(52, 0);
  put32(gains, 4, std::bit_cast<std::uint32_t>(1.5f));
  put32(gains, 16, std::bit_cast<std::uint32_t>(0.25f));
  // A write takes three steps in this order: the command frame announcing the length, the data of
  // that length, then the status.
  ASSERT_EQ(host.write(frame(0x0013, 1, 52)), kBridgeOk);
  ASSERT_EQ(host.write(gains), kBridgeOk);
  EXPECT_EQ(host.status().word, kSimStatusOk);
  const auto [read, readStatus] = host.transact(frame(0x0014, 2, 52), 52);
  EXPECT_EQ(read, gains);

  Bytes slot(8, 0);
  // The slot number is at byte 4, both in the data written and in the answer that reads it back.
  put32(slot, 4, 12);
  ASSERT_EQ(host.write(frame(0x0021, 3, 8)), kBridgeOk);
  ASSERT_EQ(host.write(slot), kBridgeOk);
  EXPECT_EQ(host.status().word, kSimStatusOk);
  EXPECT_EQ(get32(host.transact(frame(0x0022, 4, 8), 8).first, 4), 12u);

  // Slots run from 0 to 19, so 20 is the first number refused, both when it is selected here and
  // when its matrix is read below.
  put32(slot, 4, 20);
  ASSERT_EQ(host.write(frame(0x0021, 5, 8)), kBridgeOk);
  ASSERT_EQ(host.write(slot), kBridgeOk);
  EXPECT_EQ(host.status().word, 0x8003) << "there are 20 slots";
  EXPECT_EQ(host.transact(frame(0x0020, 6, 168, {20}), 168).second.word, 0x8003);
  const auto [matrix, matrixStatus] = host.transact(frame(0x0020, 7, 168, {12}), 168);
  EXPECT_EQ(matrixStatus.word, kSimStatusOk);
  // 1.0 with its halves swapped: the high half first.
  EXPECT_EQ(get32(matrix, 40), 0x3FF00000u);
  // A double stored plainly in little-endian order would have these two words the other way round.
  EXPECT_EQ(get32(matrix, 44), 0u);
}

TEST_F(SimProfiles, TheFileStoreServesChunksNoLargerThanItsLargest) {
  SimMeterConfig config = named("F");
  // A file of 250 bytes and chunks of at most 100 force a transfer in several parts with a shorter
  // last one.
  config.files.largestChunk = 100;
  config.files.extra["/A.BIN"] = SimFileBytes(250, 7);
  bridge.plug(config);
  RawHost host(bridge);
  // The open request starts with its own opcode 0x4002, low byte first. The name follows from byte
  // 4 with two bytes per character; the zeros already in the buffer serve as high bytes and end
  // the name.
  Bytes open(132, 0);
  open[0] = 0x02;
  open[1] = 0x40;
  const std::string name = "/A.BIN";
  for (std::size_t i = 0; i < name.size(); ++i) open[4 + 2 * i] = static_cast<std::uint8_t>(name[i]);

  // Reading before a transfer is started gives 0x8004, a different answer from the 0x8003 for a
  // bad size.
  EXPECT_EQ(host.transact(frame(0x4013, 1, 10), 10).second.word, 0x8004) << "no transfer";
  ASSERT_EQ(host.write(frame(0x4002, 2, 132)), kBridgeOk);
  ASSERT_EQ(host.write(open), kBridgeOk);
  EXPECT_EQ(host.status().word, kSimStatusOk);
  const auto [information, informationStatus] = host.transact(frame(0x4010, 3, 12), 12);
  EXPECT_EQ(get32(information, 4), 1u);
  // The size at byte 8 is the most a transfer may ask for: 251 is refused below and 250 accepted.
  // The refusal leaves the file open, so the second request needs no new open.
  EXPECT_EQ(get32(information, 8), 250u);
  EXPECT_EQ(host.transact(frame(0x4011, 4, 0, {1, 251})).second.word, 0x8003) << "more than the file";
  EXPECT_EQ(host.transact(frame(0x4011, 5, 0, {1, 250})).second.word, kSimStatusOk);
  // The refused read must not use up any data, since the three reads after it still get all 250
  // bytes.
  EXPECT_EQ(host.transact(frame(0x4013, 6, 101), 101).second.word, 0x8003) << "larger than the largest chunk";
  std::size_t received = 0;
  // 100 + 100 + 50 = 250, each within the largest chunk.
  for (const std::size_t chunk : {100u, 100u, 50u}) {
    const auto [data, status] = host.transact(frame(0x4013, 7, static_cast<std::uint32_t>(chunk)), chunk);
    EXPECT_EQ(status.word, kSimStatusOk);
    EXPECT_EQ(data, Bytes(chunk, 7));
    received += data.size();
  }
  EXPECT_EQ(received, 250u);
  // The transfer ends by itself once the last byte is served, so even one more byte is answered as
  // if none had been started.
  EXPECT_EQ(host.transact(frame(0x4013, 8, 1), 1).second.word, 0x8004) << "the transfer is over";
}

TEST_F(SimProfiles, EveryMeterServesTheCalibrationSetOfItsClass) {
  bridge.plug(named("C"));
  RawHost host(bridge);
  Bytes open(132, 0);
  open[0] = 0x02;
  open[1] = 0x40;
  // Nothing was added to this meter's files here, so the file has to come from the set the meter
  // brings itself. Its size is 4 x 1024 = 4096 bytes.
  const std::string name = "/SYS1/CALPOINT.CFG";
  for (std::size_t i = 0; i < name.size(); ++i) open[4 + 2 * i] = static_cast<std::uint8_t>(name[i]);
  ASSERT_EQ(host.write(frame(0x4002, 1, 132)), kBridgeOk);
  ASSERT_EQ(host.write(open), kBridgeOk);
  EXPECT_EQ(host.status().word, kSimStatusOk);
  EXPECT_EQ(get32(host.transact(frame(0x4010, 2, 12), 12).first, 8), 4u * 1024);
}

struct TextCase {
  const char* name;
  const char* text;
  std::vector<std::uint16_t> typeCodes;  // empty: refused
};

class SimBridgeText : public ::testing::TestWithParam<TextCase> {};

// Builds a bridge from the text, then asks each meter over the wire for its type code, so the
// check covers what a host would see and not just the configuration.
TEST_P(SimBridgeText, PicksTheMetersOrSaysWhyNot) {
  std::string error;
  platform::ManualClock clock;
  const auto bridge = SimBridgeFromText(GetParam().text, error, clock);
  // A refused text must give both no bridge and a message. The return keeps the checks below from
  // using the missing bridge.
  if (GetParam().typeCodes.empty()) {
    EXPECT_FALSE(bridge);
    EXPECT_FALSE(error.empty());
    return;
  }
  ASSERT_TRUE(bridge) << error;
  std::vector<std::uint16_t> codes;
  std::set<std::string> serials;
  for (const auto& meter : bridge->meters()) {
    serials.insert(meter->usbSerial());
    // The number of codes collected so far is also the index of the meter now being asked, so the
    // host is made before the push.
    RawHost host(*bridge, static_cast<std::uint32_t>(codes.size()));
    codes.push_back(get16(host.transact(frame(0x0002, 1, 80), 80).first, 20));
  }
  EXPECT_EQ(codes, GetParam().typeCodes);
  // Serial numbers must differ even between meters of one model, as in the text "2", which gives
  // type 175 twice.
  EXPECT_EQ(serials.size(), codes.size());
  // The program's meters see through the sensor their calibration files describe, with the
  // shutter their model has.
  const std::set<std::uint16_t> shutterModels{173, 193, 194, 195, 196};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const std::shared_ptr<SimMeter> meter = bridge->meters()[i];
    // The expected sensor is worked out again from the meter's own configuration, then compared
    // with the one its optics really hold.
    const SimSensorConfig described = SimModelSensorConfig(meter->config());
    SimSensorConfig seen;
    // The sensor's configuration is copied out inside the callback, so the checks can run after it
    // has returned.
    meter->withOptics([&](SimOptics& optics) { seen = optics.sensor().config(); });
    EXPECT_EQ(seen.firstPixelWavelength, described.firstPixelWavelength) << codes[i];
    EXPECT_EQ(seen.lastPixelWavelength, described.lastPixelWavelength) << codes[i];
    EXPECT_EQ(seen.microseconds, described.microseconds) << codes[i];
    EXPECT_TRUE(seen.responsivityCurve) << codes[i];
    EXPECT_EQ(seen.builtInShutter, shutterModels.contains(codes[i])) << codes[i];
  }
}

// A number alone is a count of default meters, while within a list a type code needs its #. Names
// ignore case and outer spaces. An unlisted code is accepted as long as it fits 16 bits, so 250
// passes and 65536 does not.
INSTANTIATE_TEST_SUITE_P(
    Texts, SimBridgeText,
    ::testing::Values(TextCase{"CountOfTwo", "2", {175, 175}},
                      TextCase{"NamesAndCodes", "TZ840A,#193, orva one ,kw-7294h", {162, 193, 175, 196}},
                      TextCase{"OneByCode", "#175", {175}},
                      TextCase{"ShutterModels", "TZ840B SUPREME,HV260A,KW-7294", {173, 194, 195}},
                      TextCase{"OneByName", "TZ970G", {193}},
                      TextCase{"UnlistedCode", "#166,#250", {166, 250}},
                      TextCase{"ABareNumberInAList", "2,3", {}}, TextCase{"UnknownName", "TZ999", {}},
                      TextCase{"EmptyItem", "TZ840A,,TZ840B", {}}, TextCase{"CodeNotANumber", "#17x", {}},
                      TextCase{"CodeTooLarge", "#65536", {}}, TextCase{"Nothing", "", {}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orva
