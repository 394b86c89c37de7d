#include "instrument/device/command_transact.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "tests/instrument/device/sim_device.h"

namespace orva {
namespace {

using testing::SimDevices;
using Sizes = std::vector<std::uint32_t>;

class Transactions : public SimDevices {};

TEST_F(Transactions, ASuccessClearsTheErrorFieldsAndCountsOne) {
  auto device = open();
  device->lastError = 0x5003;
  device->lastFailedOpcode = 0x1234;
  const std::uint64_t before = device->transactionCount;
  std::array<std::uint8_t, 12> answer{};
  ASSERT_TRUE(CmdReadBlock(*device, kCmdBusyPoll, answer));
  EXPECT_EQ(device->lastError, 0u);
  EXPECT_EQ(device->lastFailedOpcode, 0u);
  EXPECT_EQ(device->transactionCount, before + 1);
  EXPECT_EQ(sizes(BridgeOp::Write), Sizes{26}) << "a frame without parameters is 26 bytes";
  EXPECT_EQ(sizes(BridgeOp::Read), (Sizes{12, 16}));
}

struct ErrorCase {
  const char* name;
  std::function<void(SimBridge&, SimMeter&)> inject;
  std::uint32_t error;
  bool meterStays = true;
};

class TransactionErrors : public SimDevices, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TransactionErrors, AFailedTransactionKeepsItsReasonAndOpcode) {
  auto device = open();
  GetParam().inject(*bridge, *meter);
  const std::uint64_t before = device->transactionCount;
  std::array<std::uint8_t, 12> answer{};
  EXPECT_FALSE(CmdReadBlock(*device, kCmdBusyPoll, answer));
  EXPECT_EQ(device->lastError, GetParam().error);
  EXPECT_EQ(device->lastFailedOpcode, 0x1003u);
  EXPECT_EQ(device->transactionCount, before);

  // The next transaction starts clean.
  bridge->clearFaults();
  meter->clearStatusFaults();
  EXPECT_EQ(CmdReadBlock(*device, kCmdBusyPoll, answer), GetParam().meterStays);
  if (GetParam().meterStays) {
    EXPECT_EQ(device->lastError, 0u);
  } else {
    EXPECT_EQ(device->lastError, kErrorFrameWrite) << "the meter has gone";
  }
}

SimStatusFault statusFault(SimStatusFaultKind kind, std::uint16_t word = 0x8001) {
  SimStatusFault fault;
  fault.kind = kind;
  fault.statusWord = word;
  return fault;
}

SimCallFault callFault(BridgeOp op, SimCallFaultKind kind, int skip = 0) {
  SimCallFault fault;
  fault.op = op;
  fault.kind = kind;
  fault.skip = skip;
  return fault;
}

using K = SimCallFaultKind;
INSTANTIATE_TEST_SUITE_P(
    Faults, TransactionErrors,
    ::testing::Values(
        ErrorCase{
            "StatusWord8001",
            [](SimBridge&, SimMeter& m) { m.addStatusFault(statusFault(SimStatusFaultKind::StatusWord)); },
            kErrorStatusWord},
        ErrorCase{"WrongIdWithSuccessWord",
                  [](SimBridge&, SimMeter& m) { m.addStatusFault(statusFault(SimStatusFaultKind::WrongId)); },
                  kErrorTransactionId},
        ErrorCase{
            "WrongMagic",
            [](SimBridge&, SimMeter& m) { m.addStatusFault(statusFault(SimStatusFaultKind::WrongMagic)); },
            kErrorStatusMagic},
        ErrorCase{"MagicCheckedBeforeId",
                  [](SimBridge&, SimMeter& m) {
                    m.addStatusFault(statusFault(SimStatusFaultKind::WrongId));
                    m.addStatusFault(statusFault(SimStatusFaultKind::WrongMagic));
                  },
                  kErrorStatusMagic},
        ErrorCase{"IdCheckedBeforeStatusWord",
                  [](SimBridge&, SimMeter& m) {
                    m.addStatusFault(statusFault(SimStatusFaultKind::StatusWord));
                    m.addStatusFault(statusFault(SimStatusFaultKind::WrongId));
                  },
                  kErrorTransactionId},
        ErrorCase{"FrameWriteFails",
                  [](SimBridge& b, SimMeter&) { b.addFault(callFault(BridgeOp::Write, K::Fail)); },
                  kErrorFrameWrite},
        ErrorCase{"FrameWriteShort",
                  [](SimBridge& b, SimMeter&) { b.addFault(callFault(BridgeOp::Write, K::Short)); },
                  kErrorFrameWrite},
        ErrorCase{"DataReadFails",
                  [](SimBridge& b, SimMeter&) { b.addFault(callFault(BridgeOp::Read, K::Fail)); },
                  kErrorDataPhase},
        ErrorCase{"DataReadShort",
                  [](SimBridge& b, SimMeter&) { b.addFault(callFault(BridgeOp::Read, K::Short)); },
                  kErrorDataPhase},
        ErrorCase{"StatusReadFails",
                  [](SimBridge& b, SimMeter&) { b.addFault(callFault(BridgeOp::Read, K::Fail, 1)); },
                  kErrorStatusRead},
        ErrorCase{"StatusReadShort",
                  [](SimBridge& b, SimMeter&) { b.addFault(callFault(BridgeOp::Read, K::Short, 1)); },
                  kErrorStatusRead},
        // The meter answers after the host gave up: the answer reaches the next transaction's
        // reads, which must clear it first.
        ErrorCase{"DataReadTimesOut",
                  [](SimBridge& b, SimMeter&) { b.addFault(callFault(BridgeOp::Read, K::TimeOut)); },
                  kErrorDataPhase},
        ErrorCase{"StatusReadTimesOut",
                  [](SimBridge& b, SimMeter&) { b.addFault(callFault(BridgeOp::Read, K::TimeOut, 1)); },
                  kErrorStatusRead},
        ErrorCase{"VanishesAtTheFrame",
                  [](SimBridge& b, SimMeter&) { b.addFault(callFault(BridgeOp::Write, K::Vanish)); },
                  kErrorFrameWrite, false},
        ErrorCase{"VanishesInTheDataPhase",
                  [](SimBridge& b, SimMeter&) { b.addFault(callFault(BridgeOp::Read, K::Vanish)); },
                  kErrorDataPhase, false},
        ErrorCase{"VanishesBeforeTheStatus",
                  [](SimBridge& b, SimMeter&) { b.addFault(callFault(BridgeOp::Read, K::Vanish, 1)); },
                  kErrorStatusRead, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two commands of the same answer size: the second never takes the first one's late answer
// for its own, whichever transfer of the first timed out.
TEST_F(Transactions, ALateAnswerIsNeverTakenForTheNextCommandsOwn) {
  SimMeterConfig config;
  config.stored.exposureMode = 1;
  config.stored.maxIntegration = 4321;
  auto device = open(config);
  for (const int timedOut : {0, 1}) {
    SCOPED_TRACE(timedOut == 0 ? "answer late" : "status late");
    bridge->addFault(callFault(BridgeOp::Read, K::TimeOut, timedOut));
    std::uint32_t mode = 0;
    EXPECT_FALSE(CmdReadValue(*device, kCmdGetExposureMode, mode));
    std::uint32_t maximum = 0;
    ASSERT_TRUE(CmdReadValue(*device, kCmdGetMaxIntegration, maximum));
    EXPECT_EQ(maximum, 4321u);
    ASSERT_TRUE(CmdReadValue(*device, kCmdGetExposureMode, mode));
    EXPECT_EQ(mode, 1u);
  }
}

TEST_F(Transactions, ACommandTheGenerationLacksIsNeverSent) {
  SimMeterConfig config;
  config.protocolVersion = 259;  // generation 2
  auto device = open(config);
  EXPECT_FALSE(CmdSend(*device, kCmdExtendedCapture, {100, 0, 1, 0, 0, 0, 0, 0, 0}));
  std::uint32_t value = 77;
  EXPECT_FALSE(CmdReadValue(*device, kCmdGetMaxIntegration, value));
  EXPECT_EQ(value, 77u);
  std::array<std::uint8_t, 8> answer;
  answer.fill(0xAB);
  EXPECT_FALSE(CmdReadBlock(*device, kCmdSensorHead, answer));
  EXPECT_EQ(answer[0], 0xAB);
  EXPECT_FALSE(CmdWriteValue(*device, kCmdSetMaxIntegration, 5));
  EXPECT_TRUE(bridge->calls().empty());
  EXPECT_TRUE(meter->commands().empty());
}

TEST_F(Transactions, VersionsOutsideTheKnownRangeHaveEveryCommand) {
  for (std::uint16_t version : {256, 263}) {
    SimMeterConfig config;
    config.protocolVersion = version;
    auto device = open(config);
    EXPECT_EQ(device->protocolGeneration, 6) << version;
    EXPECT_TRUE(CmdSend(*device, kCmdExtendedCapture, {100, 0, 1, 0, 0, 0, 0, 0, 0})) << version;
    EXPECT_EQ(meter->commandCount(0x1007), 1u) << version;
  }
}

TEST_F(Transactions, ParametersGoOutAsWordsOfTheCommandsBlock) {
  auto device = open();
  ASSERT_TRUE(CmdSend(*device, kCmdBasicCapture, {25, 0, 1}));
  const auto commands = meter->commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].opcode, 0x1001);
  EXPECT_EQ(commands[0].parameters, (std::vector<std::uint32_t>{25, 0, 1}));
  EXPECT_EQ(sizes(BridgeOp::Write), Sizes{24 + 16});
}

TEST_F(Transactions, ASendThatDoesNotFitItsCommandSendsNothing) {
  auto device = open();
  std::array<std::uint8_t, 4> buffer{};
  EXPECT_FALSE(CmdSend(*device, kCmdBusyPoll, {1})) << "no room for a parameter";
  EXPECT_FALSE(CmdSend(*device, kCmdBasicCapture, {1, 2, 3}, buffer)) << "no data phase";
  EXPECT_FALSE(CmdSend(*device, 20, {})) << "not a command the library sends";
  EXPECT_TRUE(bridge->calls().empty());
}

TEST_F(Transactions, WriteValueSendsZeroThenTheValue) {
  auto device = open();
  ASSERT_TRUE(CmdWriteValue(*device, kCmdSetMaxIntegration, 123456));
  const std::vector<std::uint8_t> expected{0, 0, 0, 0, 0x40, 0xE2, 0x01, 0};
  EXPECT_EQ(meter->commands().back().payload, expected);
  EXPECT_EQ(sizes(BridgeOp::Write), (Sizes{26, 8}));
}

TEST_F(Transactions, WriteBlockSendsItsDataAfterTheFrame) {
  auto device = open();
  std::array<std::uint8_t, 40> clockWords{};
  for (std::size_t i = 0; i < clockWords.size(); ++i) clockWords[i] = static_cast<std::uint8_t>(i * 3);
  ASSERT_TRUE(CmdWriteBlock(*device, kCmdSetClock, clockWords));
  const auto received = meter->commands().back();
  EXPECT_EQ(received.opcode, 0x0009);
  EXPECT_EQ(received.payload, std::vector<std::uint8_t>(clockWords.begin(), clockWords.end()));
  EXPECT_EQ(sizes(BridgeOp::Write), (Sizes{26, 40}));
}

TEST_F(Transactions, ReadValueGivesTheSecondWordOnlyOnSuccess) {
  auto device = open();
  std::uint32_t value = 99;
  ASSERT_TRUE(CmdReadValue(*device, kCmdGetExposureMode, value));
  EXPECT_EQ(value, 0u);
  meter->addStatusFault(statusFault(SimStatusFaultKind::StatusWord));
  value = 99;
  EXPECT_FALSE(CmdReadValue(*device, kCmdGetExposureMode, value));
  EXPECT_EQ(value, 99u);
}

TEST_F(Transactions, ProbeIsTrueOnlyForAReadyMeter) {
  SimMeterConfig config;
  config.probesBeforeReady = 1;
  auto device = open(config);
  EXPECT_FALSE(DevProbe(*device));
  EXPECT_EQ(device->lastError, 0u) << "answered, not ready";
  EXPECT_TRUE(DevProbe(*device));
  bridge->addFault(callFault(BridgeOp::Read, K::Fail));
  EXPECT_FALSE(DevProbe(*device));
  EXPECT_EQ(meter->commandCount(0x0101), 3u);
}

TEST_F(Transactions, TheVersionReadSetsTheProtocolVersion) {
  SimMeterConfig config;
  config.protocolVersion = 261;
  auto device = open(config);
  device->protocolVersion = 0;
  ASSERT_TRUE(DevReadProtocolVersion(*device));
  EXPECT_EQ(device->protocolVersion, 261);
  meter->addStatusFault(statusFault(SimStatusFaultKind::WrongMagic));
  EXPECT_FALSE(DevReadProtocolVersion(*device));
}

TEST_F(Transactions, TheCommandLockIsTheTransactionLock) {
  auto device = open();
  DevCmdUnlock(nullptr);
  DevCmdLock(nullptr);
  DevCmdLock(device.get());
  EXPECT_FALSE(device->transactionLock.try_lock());
  DevCmdUnlock(device.get());
  EXPECT_TRUE(device->transactionLock.try_lock());
  device->transactionLock.unlock();
}

}  // namespace
}  // namespace orva
