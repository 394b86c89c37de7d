#include "tests/fuzz/upload_session.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "instrument/device/device_open.h"
#include "instrument/device/file_upload.h"
#include "instrument/usb/usb_transport.h"

namespace orva::fuzz {

namespace {
constexpr int kStorage = 1;
}  // namespace

bool WriteUploadFile(const std::u16string& path) {
  std::vector<char> bytes(kUploadBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

void RunUploadSession(platform::Clock& clock, std::u16string_view path) {
  const auto device = DevOpenRecord(0, clock);
  if (!device) return;
  DevUploadFile(*device, path, kStorage);
  UsbClose(device->usbHandle);
}

}  // namespace orva::fuzz
