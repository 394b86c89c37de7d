#pragma once
// The program's name, version and the brand's lines on the splash and about page.

namespace orva {

inline constexpr const char* kProductTitle = "ORVA ONE";
inline constexpr const char* kVersionText = "ORVA ONE 1.0.0.9";
inline constexpr const char* kCopyrightLine = "Copyright \u00A9 ORVA. All rights reserved.";
inline constexpr const char* kWebAddress = "https://www.orva-one.example";

}  // namespace orva
