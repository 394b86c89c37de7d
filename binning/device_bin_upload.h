#pragma once
// The binning page's upload as the program hands it: the bin file written into the meter's
// file store by the instrument library.
#include <QString>

#include "instrument/device/device_context.h"

namespace orva {

// The file at path into storage of the meter; true once the meter took every byte.
bool UploadBinFileToDevice(DeviceContext& device, const QString& path, int storage);

}  // namespace orva
