#pragma once
#include <QString>

namespace orva {

// "ocon.ini" in the application-data folder; empty when that folder can't be determined, and
// then the settings are neither read nor written.
QString settingsFilePath();

// The folder of the executable, which holds the language file, pictures and skin.
QString ProgramFolder();

}  // namespace orva
