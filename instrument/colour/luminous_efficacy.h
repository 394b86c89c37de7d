#pragma once
// Km = 683 lm/W, the maximum luminous efficacy of photopic vision (CIE 1931 2°), per mW: the
// spectra are in mW/(m²·nm), so every photopic sum of the library multiplies by this.

namespace orva {

inline constexpr double kPhotopicLumensPerMilliwatt = 0.683;

}  // namespace orva
