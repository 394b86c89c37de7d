/*
 * Finds a column by a caseless scan from index 0; the blank in " X" keeps it from answering for
 * "x".
 */
#include "view/record_table/sp_exp_fields.h"

#include <QLatin1StringView>

namespace orva {

int SpExpFieldIndex(QStringView name) {
  for (int i = 0; i < kSpExpFieldCount; ++i) {
    const std::string_view field = kSpExpFields[i].name;
    if (QLatin1StringView(field.data(), static_cast<qsizetype>(field.size()))
            .compare(name, Qt::CaseInsensitive) == 0)
      return i;
  }
  return -1;
}

}  // namespace orva
