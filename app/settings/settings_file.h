#pragma once
#include <QString>

namespace orva {

// "ocon.ini" in the user's application-data folder; empty when that folder cannot be
// determined, in which case the settings are neither read nor written.
QString settingsFilePath();

}  // namespace orva
