#pragma once
#include <QIcon>
#include <vector>

namespace orva {

// The tab image list of the main window, by the design's indices: 0 to 4 the normal icons of
// DEVICE (no connection), VIEW, LOG, BIN and CHECKER and 6 to 10 their active icons; 12 and 13
// DEVICE connected, normal and active; 14 and 15 TRANSMIT; 16 and 17 ABOUT. 5 and 11 are empty.
// Normal icons are drawn in the sidebar's text colour, active ones in its selected colour.
std::vector<QIcon> makeTabImageList();

struct TabIconPair {
  int normal;
  int active;
};

inline constexpr TabIconPair kDeviceIcons{0, 6};
inline constexpr TabIconPair kDeviceConnectedIcons{12, 13};
inline constexpr TabIconPair kViewIcons{1, 7};
inline constexpr TabIconPair kLogIcons{2, 8};
inline constexpr TabIconPair kBinIcons{3, 9};
inline constexpr TabIconPair kCheckerIcons{4, 10};
inline constexpr TabIconPair kTransmitIcons{14, 15};
inline constexpr TabIconPair kAboutIcons{16, 17};

}  // namespace orva
