#pragma once
// What the upload target does with the one meter on the bridge the transport uses: open it, write
// a local file of several chunks into its file store, then close it.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace orva::fuzz {

// The bytes of the local file the session uploads.
inline constexpr std::size_t kUploadBytes = 2500;

// Writes the file the session uploads to path; false when it could not be written whole.
bool WriteUploadFile(const std::u16string& path);

void RunUploadSession(platform::Clock& clock, std::u16string_view path);

}  // namespace orva::fuzz
