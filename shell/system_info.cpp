/*
 * Collects the system's version and memory size and formats them as lines of text.
 * queryOsVersion() and readTotalMemory() ask the running machine, while the other functions work
 * only on their arguments. A failed version query travels as an empty optional and becomes a
 * single line in osVersionLines(); a failed memory read travels as 0, which totalMemoryLine()
 * prints like any other number.
 */
#include "shell/system_info.h"

#include <QFile>
#include <QSysInfo>
#include <QVersionNumber>
#include <cmath>

namespace orva {

std::optional<OsVersion> queryOsVersion() {
  // Kernel versions read "6.1.0-18-amd64": major, minor and the patch level as the build.
  const QVersionNumber kernel = QVersionNumber::fromString(QSysInfo::kernelVersion());
  // Parsing stops at the first part that isn't numeric, so "6.1.0-18-amd64" gives 6, 1 and 0. A
  // lone "6" counts as unreadable, while "6.1" passes with build 0.
  if (kernel.segmentCount() < 2) return std::nullopt;
  OsVersion version;
  version.kernelType = QSysInfo::kernelType();
  version.cpuArchitecture = QSysInfo::currentCpuArchitecture();
  // Passing the three texts in one arg() call keeps a percent sign inside one of them from being
  // taken for a placeholder.
  version.description =
      QStringLiteral("%1, %2 %3")
          .arg(QSysInfo::prettyProductName(), version.kernelType, QSysInfo::kernelVersion());
  version.major = kernel.majorVersion();
  version.minor = kernel.minorVersion();
  version.build = kernel.microVersion();
  return version;
}

QStringList osVersionLines(const std::optional<OsVersion>& version, const SystemInfoLabels& labels) {
  if (!version) return {labels.noVersion};
  QStringList lines{version->description};
  // An architecture not named here, such as "arm64", adds no line, and the same goes for the
  // kernel type below; the result has four to six lines.
  if (version->cpuArchitecture == QLatin1String("i386"))
    lines << labels.architecture + QStringLiteral(" IntelX86");
  else if (version->cpuArchitecture == QLatin1String("x86_64"))
    lines << labels.architecture + QStringLiteral(" IntelX64");
  if (version->kernelType == QLatin1String("winnt"))
    lines << labels.platform + QStringLiteral(" Windows");
  else if (version->kernelType == QLatin1String("darwin"))
    lines << labels.platform + QStringLiteral(" MacOS");
  else if (version->kernelType == QLatin1String("linux"))
    lines << labels.platform + QStringLiteral(" Linux");
  lines << QStringLiteral("%1 %2").arg(labels.build).arg(version->build);
  lines << QStringLiteral("%1 %2 / %3 %4")
               .arg(labels.major)
               .arg(version->major)
               .arg(labels.minor)
               .arg(version->minor);
  // queryOsVersion() leaves both service pack numbers at 0, so its result reads "Service Pack -
  // Major: 0 / Minor: 0" with the default labels.
  lines << QStringLiteral("%1 - %2 %3 / %4 %5")
               .arg(labels.servicePack, labels.major)
               .arg(version->servicePackMajor)
               .arg(labels.minor)
               .arg(version->servicePackMinor);
  return lines;
}

QString resolutionLine(QSize pixels, const SystemInfoLabels& labels) {
  return QStringLiteral("%1  %2 x %3").arg(labels.resolution).arg(pixels.width()).arg(pixels.height());
}

QString totalMemoryLine(double bytes, const QLocale& locale, const SystemInfoLabels& labels) {
  QLocale grouped = locale;
  // Some locales, the C locale among them, leave out group separators by default; clearing the
  // option on a copy brings them back, so 8589934592 bytes read "8,388,608 KB" in US English.
  grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
  const auto kilobytes = static_cast<qlonglong>(std::llround(bytes / 1024.0));
  return labels.totalMemory + QStringLiteral("  ") + grouped.toString(kilobytes) + QStringLiteral(" KB");
}

double totalMemoryFromMeminfo(const QByteArray& meminfo) {
  for (const QByteArray& line : meminfo.split('\n')) {
    if (!line.startsWith("MemTotal:")) continue;
    // "MemTotal:" is nine characters long, and simplified() reduces the padding to single blanks:
    // "MemTotal:   16384 kB" gives "16384" and "kB", hence 16777216 bytes. value() returns an
    // empty field past the end, so a cut-off line ends in 0.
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
