// The meters' USB identities of the settings file, as the program reads them at start: the
// list read, written out again and read back is the same list, and a refused one says why.
#include <QString>
#include <cstdlib>
#include <span>
#include <string>

#include "app/ini/ini_file.h"
#include "instrument/usb/usb_identity.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  static const fuzz::ScratchFile file("ocon.ini");
  if (!file.write(std::span(data, size))) return 0;
  const QString ids = IniFile(QString::fromStdString(file.path().string()))
                          .readString(QStringLiteral("USB_INFO"), QStringLiteral("DEVICE_IDS"), {});
  std::string error;
  const auto identities = ParseUsbIdentities(ids.toStdString(), error);
  if (!identities) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::string written;
  for (const UsbIdentity& identity : *identities) written += UsbIdentityText(identity) + ",";
  const auto again = ParseUsbIdentities(written, error);
  if (!again || *again != *identities) std::abort();
  return 0;
}
