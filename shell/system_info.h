#pragma once
// The system lines of the about page, from what Linux and Qt report.
#include <QByteArray>
#include <QLocale>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace orva {

struct OsVersion {
  QString description;      // name, version and build on one line
  QString kernelType;       // QSysInfo::kernelType(): "linux", "darwin", "winnt"
  QString cpuArchitecture;  // QSysInfo::currentCpuArchitecture(): "x86_64", "i386", "arm64" ...
  int major = 0;
  int minor = 0;
  int build = 0;
  int servicePackMajor = 0;
  int servicePackMinor = 0;
};

// The words of the system lines in the user's language.
struct SystemInfoLabels {
  QString resolution = QStringLiteral("Resolution:");
  QString totalMemory = QStringLiteral("Total Memory:");
  QString noVersion = QStringLiteral("Unable to get OS Version Info");
  QString architecture = QStringLiteral("Architecture:");
  QString platform = QStringLiteral("Platform:");
  QString build = QStringLiteral("Build:");
  QString major = QStringLiteral("Major:");
  QString minor = QStringLiteral("Minor:");
  QString servicePack = QStringLiteral("Service Pack");
};

// The running system's version; none when the kernel version can't be read.
std::optional<OsVersion> queryOsVersion();

// The operating-system lines of the about page, or the one line saying they can't be had.
QStringList osVersionLines(const std::optional<OsVersion>& version, const SystemInfoLabels& labels = {});

// "Resolution:  <width> x <height>" in device pixels.
QString resolutionLine(QSize pixels, const SystemInfoLabels& labels = {});

// "Total Memory:  <kilobytes> KB", whole kilobytes with the locale's thousands separators.
QString totalMemoryLine(double bytes, const QLocale& locale, const SystemInfoLabels& labels = {});

// MemTotal of a /proc/meminfo text in bytes; 0 when the line is missing or damaged.
double totalMemoryFromMeminfo(const QByteArray& meminfo);

// The physical memory of this machine in bytes, from /proc/meminfo.
double readTotalMemory();

}  // namespace orva
