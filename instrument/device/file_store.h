#pragma once
// Reading files from the meter's file store: open by name, size, and the chunked download.
// A download is not atomic against other commands of the meter: it runs on the thread that
// holds the meter's busy word.
#include <cstdint>
#include <span>
#include <string_view>

#include "instrument/device/device_context.h"

namespace orva {

// File names have at most this many UTF-16 code units.
inline constexpr std::size_t kFileNameUnits = 63;
// A file's chunks larger than this are never asked for, whatever the meter offers.
inline constexpr std::uint32_t kLargestTransferChunk = 1u << 20;
// How often a file transfer asks whether the meter is ready for its next step, in milliseconds.
inline constexpr std::uint32_t kFileTransferStepMs = 1;

// Whether the meter opens the file; a missing file is refused. A name longer than 63 units is
// refused without traffic.
bool FsOpenName(DeviceContext& device, std::u16string_view name);
// The same in a numbered storage of the store (the calibration files' paths are storage 0);
// the meter opens a file it does not hold yet, so that it can be written.
bool FsOpenNameIn(DeviceContext& device, std::u16string_view name, std::uint16_t storage);
// Whether the meter opens the file and its information says it exists.
bool FsFileExists(DeviceContext& device, std::u16string_view name);
// The file's size in bytes; 0 when any step fails.
std::uint32_t DevFileSize(DeviceContext& device, std::u16string_view name);
// Reads the whole file into buffer and its size into size; on any failure the transfer is
// ended with the end-transfer command and the result is false. A file larger than the buffer
// fails that way before any byte moves.
bool DevDownload(DeviceContext& device, std::span<std::uint8_t> buffer, std::uint32_t& size,
                 std::u16string_view name);

}  // namespace orva
