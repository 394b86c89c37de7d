#pragma once
// The moment a result is filed, as its entry's time text: year/month/day_hours:minutes:seconds
// ("2024/01/02_10:11:12", 24-hour clock).
#include <QDateTime>
#include <QString>
#include <functional>

namespace orva {

// The local date and time now; tests give the queues a clock of their own.
using LocalClock = std::function<QDateTime()>;

QDateTime CurrentLocalTime();

// Date and time both come from the one reading, so a stamp never joins one day's date to the
// next day's time.
QString TimeStampText(const QDateTime& moment);

}  // namespace orva
