#include "instrument/device/file_upload.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/file_store.h"
#include "instrument/device/wait_ready.h"

namespace orva {
namespace {

constexpr std::uint32_t kToMeter = 0;
constexpr int kLastStorage = 0xFFFF;

std::optional<std::vector<std::uint8_t>> readLocalFile(std::u16string_view path) {
  std::ifstream in(std::filesystem::path(std::u16string(path)), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::u16string_view fileNameOf(std::u16string_view path) {
  const std::size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

bool send(DeviceContext& device, std::u16string_view name, std::uint16_t storage,
          std::span<const std::uint8_t> bytes) {
  std::uint32_t largest = 0;
  if (!CmdReadValue(device, kCmdFileLargestChunk, largest)) return false;
  device.largestChunk = largest;
  const std::uint32_t chunk = std::min(largest, kLargestTransferChunk);
  const auto size = static_cast<std::uint32_t>(bytes.size());
  if (chunk == 0 || !FsOpenNameIn(device, name, storage) ||
      !CmdSend(device, kCmdFileStartTransfer, {kToMeter, size}) ||
      !DevWaitReadyEvery(device, kReadyTimeoutTransfer, kFileTransferStepMs))
    return false;
  for (std::uint32_t offset = 0; offset < size;) {
    const std::uint32_t length = std::min(size - offset, chunk);
    if (!CmdWriteBlock(device, kCmdFileData, bytes.subspan(offset, length)) ||
        !DevWaitReadyEvery(device, kReadyTimeoutTransfer, kFileTransferStepMs))
      return false;
    offset += length;
  }
  return true;
}

}  // namespace

bool DevUploadFile(DeviceContext& device, std::u16string_view path, int storage) {
  const std::u16string_view name = fileNameOf(path);
  if (storage < 1 || storage > kLastStorage || name.empty() || name.size() > kFileNameUnits) return false;
  const std::optional<std::vector<std::uint8_t>> bytes = readLocalFile(path);
  // The transfer's size is a 32-bit word.
  if (!bytes || bytes->size() > UINT32_MAX) return false;
  if (send(device, name, static_cast<std::uint16_t>(storage), *bytes)) return true;
  CmdSend(device, kCmdFileEndTransfer, {});
  return false;
}

}  // namespace orva
