#pragma once
// The header record of one report run: made by the command that starts the run, filled by it
// and by the report-information dialog, read by the report forms, destroyed when the run ends.
#include <QString>
#include <array>
#include <cstdint>

namespace orva {

class IniFile;

struct TQRItemInfo {
  std::array<QString, 5> Names;  // the item names of the five chosen quantities
  QString LangCode;              // the section of CaptionFile the report captions come from
  QString FileName;              // the output file the user chose
  QString LightSource;
  QString User;
  QString Memo;
  QString Company;
  QString Address;
  QString Postcode;
  QString Location;
  QString PhoneNumber;
  const IniFile* CaptionFile = nullptr;  // the language file; not owned
  std::uint8_t UseReportPdfFilter = 0;   // 1: the report engine's own PDF export
  std::int32_t IsLiveResult = 0;         // 1: the entry came from a live measurement
};

}  // namespace orva
