/*
 * Answers the engine's questions about calibration files by turning each path into a UTF-16 name
 * and asking the meter's file store; a read gets the size first, then downloads into a buffer of
 * that size.
 */
#include "instrument/device/device_calibration_files.h"

#include <string>

#include "instrument/device/file_store.h"

namespace orva {
namespace {

std::optional<std::u16string> fileName(std::string_view path) {
  std::u16string name;
  for (const char c : path) {
    // The cast matters where char is signed: byte 0xC3 would otherwise be negative and pass the
    // test.
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
    name.push_back(static_cast<char16_t>(c));
  }
  return name;
}

}  // namespace

bool DeviceCalibrationFiles::exists(std::string_view path) {
  const auto name = fileName(path);
  return name && FsOpenName(device_, *name);
}

std::optional<std::vector<std::uint8_t>> DeviceCalibrationFiles::read(std::string_view path) {
  const auto name = fileName(path);
  if (!name) return std::nullopt;
  const std::uint32_t size = DevFileSize(device_, *name);
  // A size of 0 is an empty file, a missing one or a failure.
  if (size == 0)
    return FsFileExists(device_, *name) ? std::optional(std::vector<std::uint8_t>{}) : std::nullopt;
  if (size > kLargestCalibrationFile) return std::nullopt;
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t received = 0;
  if (!DevDownload(device_, bytes, received, *name)) return std::nullopt;
  // The download's own count, not the size asked for first, decides the final length.
  bytes.resize(received);
  return bytes;
}

}  // namespace orva
