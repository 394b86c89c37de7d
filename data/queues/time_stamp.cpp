/*
 * Turns one clock reading into zero-padded text, so that stamps with four-digit years sort as text
 * in order of time.
 */
#include "data/queues/time_stamp.h"

namespace orva {

QDateTime CurrentLocalTime() { return QDateTime::currentDateTime(); }

QString TimeStampText(const QDateTime& moment) {
  const QDate date = moment.date();
  const QTime time = moment.time();
  return QString::asprintf("%04d/%02d/%02d_%02d:%02d:%02d", date.year(), date.month(), date.day(),
                           time.hour(), time.minute(), time.second());
}

}  // namespace orva
