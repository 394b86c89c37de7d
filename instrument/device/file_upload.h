#pragma once
// Writing a local file into a numbered storage of the meter's file store: the reverse of the
// download, in chunks of the meter's largest transfer size.
#include <string_view>

#include "instrument/device/device_context.h"

namespace orva {

// Writes the file at path (its name, without folders, is its name on the meter) into storage
// (1 to 65535) of the meter; true once the meter took every byte. A file that cannot be read,
// a name longer than 63 units or a storage out of range fails without traffic; any step the
// meter refuses ends the transfer with the end-transfer command, and the meter keeps what it
// had under that name.
bool DevUploadFile(DeviceContext& device, std::u16string_view path, int storage);

}  // namespace orva
