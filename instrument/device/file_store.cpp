/*
 * Reads files from a meter's store by a fixed sequence of commands. prepare asks for the largest
 * chunk, opens the name and reads the file's information; transfer then starts the transfer and
 * fetches the data in chunks, waiting for the meter after the start and after each chunk. The
 * information and data commands carry no name, so they depend on the open that came before.
 * DevDownload wraps transfer and ends it in the meter on failure.
 */
#include "instrument/device/file_store.h"

#include <algorithm>
#include <array>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/wait_ready.h"
#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

// Two bytes of opcode, two of storage and 63 name units of two bytes make 130, so even the longest
// name is followed by a zero unit.
constexpr std::size_t kOpenPayloadBytes = 132;
constexpr std::size_t kOpenStorage = 2;
constexpr std::size_t kOpenName = 4;
constexpr std::size_t kInformationBytes = 12;
constexpr std::uint32_t kFromMeter = 1;

struct FileInformation {
  bool exists = false;
  std::uint32_t size = 0;
};

bool readInformation(DeviceContext& device, FileInformation& information) {
  std::array<std::uint8_t, kInformationBytes> answer{};
  if (!CmdReadBlock(device, kCmdFileInformation, answer)) return false;
  information.exists = LoadLe32(answer, 4) != 0;
  information.size = LoadLe32(answer, 8);
  return true;
}

// Largest chunk, open, information: the steps before a size or a download.
bool prepare(DeviceContext& device, std::u16string_view name, FileInformation& information) {
  std::uint32_t largest = 0;
  if (!CmdReadValue(device, kCmdFileLargestChunk, largest)) return false;
  // transfer takes its chunk length from this field, so prepare has to run before it.
  device.largestChunk = largest;
  return FsOpenName(device, name) && readInformation(device, information);
}

bool transfer(DeviceContext& device, std::span<std::uint8_t> buffer, std::u16string_view name,
              std::uint32_t& size) {
  FileInformation information;
  if (!prepare(device, name, information) || !information.exists) return false;
  // A chunk of 0 would never finish; a file larger than the buffer would overrun it.
  const std::uint32_t chunk = std::min(device.largestChunk, kLargestTransferChunk);
  if (chunk == 0 || information.size > buffer.size()) return false;
  if (!CmdSend(device, kCmdFileStartTransfer, {kFromMeter, information.size}) ||
      !DevWaitReadyEvery(device, kReadyTimeoutTransfer, kFileTransferStepMs))
    return false;
  for (std::uint32_t offset = 0; offset < information.size;) {
    // The last chunk is whatever remains: 2,500,000 bytes in chunks of 1,048,576 leave 402,848 for
    // the third. An empty file skips the loop and succeeds with size 0.
    const std::uint32_t length = std::min(information.size - offset, chunk);
    if (!CmdReadBlock(device, kCmdFileData, buffer.subspan(offset, length)) ||
        !DevWaitReadyEvery(device, kReadyTimeoutTransfer, kFileTransferStepMs))
      return false;
    offset += length;
  }
  // Written only after the last chunk, so a failed transfer leaves the caller's size as it was.
  size = information.size;
  return true;
}

}  // namespace

bool FsOpenName(DeviceContext& device, std::u16string_view name) { return FsOpenNameIn(device, name, 0); }

bool FsOpenNameIn(DeviceContext& device, std::u16string_view name, std::uint16_t storage) {
  // Checked first, because a longer name would run past the payload.
  if (name.size() > kFileNameUnits) return false;
  std::array<std::uint8_t, kOpenPayloadBytes> payload{};
  // The payload starts with the opcode of the command that carries it.
  StoreLe16(payload, 0, CmdLookupOpcode(device.protocolGeneration, kCmdFileOpenName));
  StoreLe16(payload, kOpenStorage, storage);
  for (std::size_t k = 0; k < name.size(); ++k) StoreLe16(payload, kOpenName + 2 * k, name[k]);
  return CmdWriteBlock(device, kCmdFileOpenName, payload);
}

bool FsFileExists(DeviceContext& device, std::u16string_view name) {
  FileInformation information;
  return FsOpenName(device, name) && readInformation(device, information) && information.exists;
}

// An empty file also gives 0, so 0 alone does not tell a failure from an empty file.
std::uint32_t DevFileSize(DeviceContext& device, std::u16string_view name) {
  FileInformation information;
  return prepare(device, name, information) ? information.size : 0;
}

bool DevDownload(DeviceContext& device, std::span<std::uint8_t> buffer, std::uint32_t& size,
                 std::u16string_view name) {
  if (transfer(device, buffer, name, size)) return true;
  // Sent even when the failure came before the transfer started. Its own result is ignored because
  // the download has already failed.
  CmdSend(device, kCmdFileEndTransfer, {});
  return false;
}

}  // namespace orva
