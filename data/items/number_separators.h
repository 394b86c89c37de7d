#pragma once
// The separators that numbers in display texts and data files are written with: those of the
// user's regional settings, passed in by the caller so that nothing depends on the process locale.
class QLocale;

namespace orva {

struct NumberSeparators {
  char decimal = '.';
  char group = ',';
};

// The separators of a locale (QLocale::system() in the program). The readers accept only a point
// or a comma, so a locale whose decimal separator is neither writes a point; a group separator that
// is no single ASCII character becomes a blank for the space-like ones and otherwise the other of
// point and comma.
NumberSeparators NumberSeparatorsOf(const QLocale& locale);

}  // namespace orva
