// A local file written into a numbered storage of a simulated meter's file store: the chunked
// transfer with its polls, the file read back from the meter, and the end-transfer command
// after a failure, which leaves the meter's earlier file as it was.
#include "instrument/device/file_upload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/instrument/device/sim_device.h"

namespace orva {
namespace {

namespace fs = std::filesystem;
using testing::kNoFault;
using testing::NumberedBytes;
using testing::SimDevices;

// Not 0, because that number belongs to the calibration files and an upload to it is refused.
constexpr std::uint16_t kStorage = 4;

class FileUpload : public SimDevices {
 protected:
  void SetUp() override {
    SimDevices::SetUp();
    // The running test's name goes into the folder name, so tests of this suite run side by side
    // in separate processes do not delete each other's files.
    folder_ = fs::temp_directory_path() /
              ("orva_upload_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    SimDevices::TearDown();
  }

  // One busy poll makes a ready wait two 0x1003 commands long, a busy answer and then a ready one.
  // The opcode list in the first test counts on this.
  std::unique_ptr<DeviceContext> openStore(std::uint32_t largestChunk = 1024) {
    SimMeterConfig config;
    config.files.calibrationSet = false;
    config.files.largestChunk = largestChunk;
    config.busyPolls = 1;
    return open(config);
  }
  // The stream is a temporary that closes at the end of its statement, so the bytes are written
  // out before the path is returned. Opening truncates, so a second call with the same name
  // replaces the content.
  std::u16string localFile(const SimFileBytes& bytes, const std::string& name = "LoadBIN.xls") {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.u16string();
  }
  std::vector<std::uint16_t> opcodes() const {
    std::vector<std::uint16_t> result;
    for (const auto& command : meter->commands()) result.push_back(command.opcode);
    return result;
  }

  fs::path folder_;
};

TEST_F(FileUpload, A2500ByteFileGoesInThreeChunksUnderItsNameAndIsReadBackFromTheStore) {
  auto device = openStore();
  ASSERT_TRUE(DevUploadFile(*device, localFile(NumberedBytes(2500)), kStorage));
  EXPECT_EQ(meter->storedFile(kStorage, "LoadBIN.xls"), NumberedBytes(2500));
  EXPECT_EQ(meter->storedFile(kStorage + 1, "LoadBIN.xls"), std::nullopt) << "only the named storage";
  // Three set-up commands, the two polls after 0x4011, then three rounds of one 0x4013 with two
  // polls: 3 + 2 + 3 × 3 = 14 commands. The last chunk is waited for like the others.
  const std::vector<std::uint16_t> expected{0x4000, 0x4002, 0x4011, 0x1003, 0x1003, 0x4013, 0x1003, 0x1003,
                                            0x4013, 0x1003, 0x1003, 0x4013, 0x1003, 0x1003};
  EXPECT_EQ(opcodes(), expected) << "no end-transfer command after a complete upload";
  const std::vector<SimCommandRecord> commands = meter->commands();
  // The record at index 1 is the 0x4002 command. The name starts at byte 4 of its 132, which
  // leaves 128 bytes, as many as 64 two-byte units would fill without a terminator.
  const std::vector<std::uint8_t>& open = commands[1].payload;
  ASSERT_EQ(open.size(), 132u);
  EXPECT_EQ(open[2], kStorage);
  EXPECT_EQ(open[4], 'L') << "the file's name without its folders";
  EXPECT_EQ(commands[2].parameters, (std::vector<std::uint32_t>{0, 2500})) << "direction: to the meter";
  std::vector<std::uint32_t> chunks;
  for (const auto& command : commands)
    if (command.opcode == 0x4013) chunks.push_back(static_cast<std::uint32_t>(command.payload.size()));
  // 2500 − 2 × 1024 = 452, and the last chunk goes out at that size, without padding.
  EXPECT_EQ(chunks, (std::vector<std::uint32_t>{1024, 1024, 452}));

  // A second upload replaces the file; an empty one leaves it empty.
  ASSERT_TRUE(DevUploadFile(*device, localFile(NumberedBytes(700, 7)), kStorage));
  // These 700 bytes are shorter than the 2500 before them and use another seed, so a tail left
  // from the old file would show.
  EXPECT_EQ(meter->storedFile(kStorage, "LoadBIN.xls"), NumberedBytes(700, 7));
  ASSERT_TRUE(DevUploadFile(*device, localFile({}), kStorage));
  // An empty file is not the same as no file, for which storedFile gives std::nullopt.
  EXPECT_EQ(meter->storedFile(kStorage, "LoadBIN.xls"), SimFileBytes{});
}

TEST_F(FileUpload, WhatCannotBeSentFailsWithoutTraffic) {
  auto device = openStore();
  const std::u16string file = localFile(NumberedBytes(10));
  // Each case has one thing wrong: a bad path goes with the good storage, and a bad storage with
  // the good file. The file with the 64-unit name does exist, so its name alone is the reason for
  // the refusal.
  const struct {
    const char* what;
    std::u16string path;
    // An int can hold 0x10000, which cut to 16 bits would turn into 0.
    int storage;
  } cases[] = {
      {"no such local file", (folder_ / "missing.xls").u16string(), kStorage},
      {"a folder", folder_.u16string() + u"/", kStorage},
      {"the calibration files' storage", file, 0},
      {"storage out of range", file, 0x10000},
      {"a name of 64 units", localFile(NumberedBytes(10), std::string(64, 'A')), kStorage},
  };
  for (const auto& c : cases) {
    bridge->clearCalls();
    EXPECT_FALSE(DevUploadFile(*device, c.path, c.storage)) << c.what;
    // Looking at the bridge and not at the meter's commands means that even the 0x4000 query would
    // count as traffic.
    EXPECT_TRUE(bridge->calls().empty()) << c.what;
  }
}

TEST_F(FileUpload, AFailedStepEndsTheTransferAndTheMeterKeepsItsEarlierFile) {
  const struct {
    const char* what;
    int faultOpcode;
    // Matching commands let through before the fault strikes. With 2, the two polls after 0x4011
    // pass and the first poll after the first chunk fails, when 1024 of the 2500 bytes have gone.
    int skip;
    std::uint32_t largestChunk;
  } cases[] = {
      {"largest chunk 0", kNoFault, 0, 0},     {"largest chunk fails", 0x4000, 0, 1024},
      {"open fails", 0x4002, 0, 1024},         {"start fails", 0x4011, 0, 1024},
      {"the first chunk fails", 0x4013, 0, 1024}, {"a poll between chunks fails", 0x1003, 2, 1024},
  };
  for (const auto& c : cases) {
    // A new meter is plugged in for each case, so the status faults and stored files of earlier
    // cases stay with the earlier meters.
    auto device = openStore(c.largestChunk);
    // With a chunk limit of 0 no upload can succeed, so that case has no earlier file and skips
    // the last check as well.
    ASSERT_TRUE(c.largestChunk == 0 || DevUploadFile(*device, localFile(NumberedBytes(300, 3)), kStorage)) << c.what;
    meter->clearCommands();
    if (c.faultOpcode >= 0) meter->addStatusFault({.opcode = c.faultOpcode, .skip = c.skip});
    EXPECT_FALSE(DevUploadFile(*device, localFile(NumberedBytes(2500)), kStorage)) << c.what;
    EXPECT_EQ(opcodes().back(), 0x4014) << c.what;
    // Sent once even when the failure came before 0x4011 had started a transfer.
    EXPECT_EQ(meter->commandCount(0x4014), 1u) << c.what;
    if (c.largestChunk != 0) {
      EXPECT_EQ(meter->storedFile(kStorage, "LoadBIN.xls"), NumberedBytes(300, 3)) << c.what;
    }
  }
}

}  // namespace
}  // namespace orva
