/*
 * Shortens text for fixed-capacity fields; at capacity 4, three letters and an emoji keep only the
 * letters.
 */
#include "data/queues/bounded_text.h"

namespace orva {

QString CutToCapacity(QStringView text, qsizetype capacity) {
  if (text.size() <= capacity) return text.toString();
  qsizetype length = capacity;
  if (length > 0 && text[length - 1].isHighSurrogate()) --length;
  return text.first(length).toString();
}

}  // namespace orva
