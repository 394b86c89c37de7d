#pragma once
// Bin files on disk: whole-file reads, saves that replace a file only once it is complete, and
// where the program keeps its last bin set and finds its example set.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace orva {

// The whole file; none when it cannot be opened or read.
std::optional<std::string> ReadBinFileBytes(const QString& path);

// Writes text to a temporary file beside path and renames it over path, so that a failed save
// leaves the previous file whole. True only when the file holds the text.
bool WriteBinFileText(const QString& path, std::string_view text);

// "LoadBIN.xls" in the application-data folder, which keeps the last bin set between runs;
// empty when that folder cannot be determined.
QString LastBinSetPath();
// "Examples/BIN/ANSI_2011.xls" in the program folder.
QString ExampleBinSetPath(const QString& programFolder);
// The set to load at start: the last set when its file exists, else the example set.
QString StartupBinSetPath(const QString& programFolder);

}  // namespace orva
