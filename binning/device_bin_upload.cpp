#include "binning/device_bin_upload.h"

#include <string_view>

#include "instrument/device/file_upload.h"

namespace orva {

bool UploadBinFileToDevice(DeviceContext& device, const QString& path, int storage) {
  const std::u16string_view wide(reinterpret_cast<const char16_t*>(path.utf16()),
                                 static_cast<std::size_t>(path.size()));
  return DevUploadFile(device, wide, storage);
}

}  // namespace orva
