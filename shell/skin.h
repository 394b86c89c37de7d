#pragma once
#include <QColor>
#include <QPalette>

namespace orva {

// The program's one look, "Cold": the Fusion style with the program's hint timing and a cool,
// light palette, set once on the application so every window and dialog shares it; a dark
// sidebar of tabs and a dark about panel in the same slate.
namespace skin {
inline constexpr QRgb kSidebar = 0x1f2d3d;
inline constexpr QRgb kSidebarHover = 0x293b4f;
inline constexpr QRgb kSidebarSelected = 0x34495e;
inline constexpr QRgb kSidebarText = 0xaabbcc;
inline constexpr QRgb kSidebarSelectedText = 0xffffff;
inline constexpr QRgb kAccent = 0x2f7bf5;
inline constexpr QRgb kWindow = 0xe9eef4;
inline constexpr QRgb kText = 0x1f2d3d;
}  // namespace skin

QPalette coldPalette();

// Sets the style, the hint timing and the palette on the running application; a second call
// changes nothing.
void applySkin();

}  // namespace orva
