/*
 * Chooses the decimal character first and then a group character that differs from it, so the two
 * roles stay apart in a written number.
 */
#include "data/items/number_separators.h"

#include <QLocale>

namespace orva {

NumberSeparators NumberSeparatorsOf(const QLocale& locale) {
  NumberSeparators separators;
  separators.decimal = locale.decimalPoint() == QLatin1String(",") ? ',' : '.';
  const QString group = locale.groupSeparator();
  const char16_t single = group.size() == 1 ? group[0].unicode() : u'\0';
  const bool digitOrSign = (single >= u'0' && single <= u'9') || single == u'-' || single == u'+';
  // A no-break space (U+00A0) fails this printable ASCII test and becomes a blank in the next
  // branch.
  if (single > u' ' && single < 127 && single != static_cast<char16_t>(separators.decimal) && !digitOrSign) {
    separators.group = static_cast<char>(single);
  } else if (group.size() == 1 && group[0].isSpace()) {
    separators.group = ' ';
  } else {
    separators.group = separators.decimal == ',' ? '.' : ',';
  }
  return separators;
}

}  // namespace orva
