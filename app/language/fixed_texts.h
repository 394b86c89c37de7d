#pragma once
// Texts the pages show that read in English even without a language file: each has its key, and
// its English text is what shows when no section holds the key.
#include <QString>

#include "app/ini/ini_file.h"

namespace orva {

class TSpLang;

struct FixedText {
  const char* key;
  const char* english;
};

inline constexpr FixedText kSensorNotConnected{"M_SENSOR_NOT_CONNECTED",
                                               "Sensor is not connected. Please check it first."};
inline constexpr FixedText kConnectionError{"M_CONNECTION_ERROR",
                                            "Connection error! Please connect your devices again."};
// %1 is the meter's serial number.
inline constexpr FixedText kOverExposure{"M_OVER_EXPOSURE", "%1 is over exposure."};
inline constexpr FixedText kMultiReportLimit{"M_MULTI_REPORT_MAX",
                                             "The maximum number for MultiSpectra Report is 8."};
inline constexpr FixedText kEnglishOnly{"M_ENGLISH_ONLY", "English only"};
inline constexpr FixedText kTooManyPoints{"M_BIN_TOO_MANY_POINTS", "Too much Points!"};
inline constexpr FixedText kTemporaryFileLocation{"M_LOG_TEMP_FILE_LOCATION",
                                                  "Assign a location to create a temporary file."};
inline constexpr FixedText kConfirmationTitle{"M_CONFIRMATION", "Confirmation"};
inline constexpr FixedText kSettingsFileError{"M_OPEN_FILE_ERROR", "open file error."};

// The text in the section named by code, else in "ENG", else its English.
QString fixedText(const IniFile& languageFile, const QString& code, const FixedText& text);
// The same in the language service's file and language; its English without a service.
QString fixedText(const TSpLang* language, const FixedText& text);

}  // namespace orva
