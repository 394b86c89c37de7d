#pragma once
#include <QString>

namespace orva::platform {

// The application name the data folder is keyed by.
inline constexpr const char* kApplicationName = "orva-one";

// The user's application-data folder for this program, created when missing.
// Ends without a separator. Tests move it by pointing XDG_DATA_HOME at a temporary folder.
QString appDataFolder();

}  // namespace orva::platform
