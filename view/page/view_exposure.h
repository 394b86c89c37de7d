#pragma once
// The measurement view's exposure box: the list of times it offers, the code a capture is given,
// and what an exposure typed into the box becomes.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "view/shared/exposure_list.h"

namespace orva {

struct ExposureList {
  QStringList items;
  int chosen = 0;
};

// Milliseconds: 6 to 1000 ms (23 items), with 2000 to 20000 ms more for luminance meters
// (luxFlag 0), "100 ms" chosen. Microseconds: 300 us to 1000000 us (35 items), "1000 us" chosen.
ExposureList exposureList(bool microseconds, std::uint8_t luxFlag);

// The code of the box: 13 in automatic mode; else the chosen item's number, or the typed digits'
// (-50 for a text without digits).
std::int32_t exposureCode(bool automatic, const QString& boxText, bool itemChosen, bool microseconds);

enum class HiddenWord { None, ShowAveraged, HideAveraged };

struct TypedViewExposure {
  bool accepted = false;
  // The exposure the box and the worker take: the typed number, or the fallback when refused.
  std::int32_t value = 0;
  QString boxText;
  // The item to choose, -1 for none.
  int chosenItem = -1;
  HiddenWord word = HiddenWord::None;
};

// Enter in the box: within 300 to 1000000 us, or 6 to 1000 ms (20000 ms for luminance meters),
// the number is taken; otherwise the box falls back to "1000 us" or "100 ms". Digits too many
// for a 32-bit number are out of range. "sum up" and "sum nix" (the whole text) show and hide
// the averaged capture, and are refused like any text without digits.
TypedViewExposure typedExposure(const QString& text, bool microseconds, std::uint8_t luxFlag);

}  // namespace orva
