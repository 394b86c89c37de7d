#pragma once
// The engine's calibration files, read from the meter's file store.
#include "instrument/device/device_context.h"
#include "instrument/engine/calibration_file_source.h"

namespace orva {

// Files larger than this are refused rather than allocated: the largest calibration file is a
// quarter of a megabyte.
inline constexpr std::uint32_t kLargestCalibrationFile = 16u << 20;

class DeviceCalibrationFiles final : public CalibrationFileSource {
 public:
  explicit DeviceCalibrationFiles(DeviceContext& device) : device_(device) {}

  // Paths are ASCII, as every file of the meters' calibration set is named; any other path
  // is answered as missing without traffic.
  bool exists(std::string_view path) override;
  std::optional<std::vector<std::uint8_t>> read(std::string_view path) override;

 private:
  DeviceContext& device_;
};

}  // namespace orva
