#include "shell/system_info.h"

#include <QFile>
#include <QSysInfo>
#include <QVersionNumber>
#include <cmath>

namespace orva {

std::optional<OsVersion> queryOsVersion() {
  // Kernel versions read "6.1.0-18-amd64": major, minor and the patch level as the build.
  const QVersionNumber kernel = QVersionNumber::fromString(QSysInfo::kernelVersion());
  if (kernel.segmentCount() < 2) return std::nullopt;
  OsVersion version;
  version.kernelType = QSysInfo::kernelType();
  version.cpuArchitecture = QSysInfo::currentCpuArchitecture();
  version.description =
      QStringLiteral("%1, %2 %3")
          .arg(QSysInfo::prettyProductName(), version.kernelType, QSysInfo::kernelVersion());
  version.major = kernel.majorVersion();
  version.minor = kernel.minorVersion();
  version.build = kernel.microVersion();
  return version;
}

QStringList osVersionLines(const std::optional<OsVersion>& version) {
  if (!version) return {QStringLiteral("Unable to get OS Version Info")};
  QStringList lines{version->description};
  if (version->cpuArchitecture == QLatin1String("i386"))
    lines << QStringLiteral("Architecture: IntelX86");
  else if (version->cpuArchitecture == QLatin1String("x86_64"))
    lines << QStringLiteral("Architecture: IntelX64");
  if (version->kernelType == QLatin1String("winnt"))
    lines << QStringLiteral("Platform: Windows");
  else if (version->kernelType == QLatin1String("darwin"))
    lines << QStringLiteral("Platform: MacOS");
  else if (version->kernelType == QLatin1String("linux"))
    lines << QStringLiteral("Platform: Linux");
  lines << QStringLiteral("Build: %1").arg(version->build);
  lines << QStringLiteral("Major: %1 / Minor: %2").arg(version->major).arg(version->minor);
  lines << QStringLiteral("Service Pack - Major: %1 / Minor: %2")
               .arg(version->servicePackMajor)
               .arg(version->servicePackMinor);
  return lines;
}

QString resolutionLine(QSize pixels) {
  return QStringLiteral("Resolution:  %1 x %2").arg(pixels.width()).arg(pixels.height());
}

QString totalMemoryLine(double bytes, const QLocale& locale) {
  QLocale grouped = locale;
  grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
  const auto kilobytes = static_cast<qlonglong>(std::llround(bytes / 1024.0));
  return QStringLiteral("Total Memory:  ") + grouped.toString(kilobytes) + QStringLiteral(" KB");
}

double totalMemoryFromMeminfo(const QByteArray& meminfo) {
  for (const QByteArray& line : meminfo.split('\n')) {
    if (!line.startsWith("MemTotal:")) continue;
    QList<QByteArray> fields = line.mid(9).simplified().split(' ');
    bool ok = false;
    const qulonglong kilobytes = fields.value(0).toULongLong(&ok);
    // The kernel writes "kB" and means 1024 bytes.
    if (!ok || fields.value(1) != "kB") return 0;
    return static_cast<double>(kilobytes) * 1024.0;
  }
  return 0;
}

double readTotalMemory() {
  QFile file(QStringLiteral("/proc/meminfo"));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  return totalMemoryFromMeminfo(file.readAll());
}

}  // namespace orva
