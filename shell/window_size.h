#pragma once
#include <QString>

namespace orva {

inline constexpr int kDefaultWindowWidth = 1024;
inline constexpr int kDefaultWindowHeight = 742;
inline constexpr int kMinimumWindowWidth = 1024;
inline constexpr int kMinimumWindowHeight = 736;

// A saved window dimension: the whole decimal number of the text, blanks around it allowed;
// `fallback` for anything else, so a damaged settings file never stops the start.
int windowDimensionFromText(const QString& text, int fallback);

}  // namespace orva
