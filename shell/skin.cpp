/*
 * Builds the light palette and puts it on the application. applySkin() sets the palette only after
 * applyHintTiming() returns true; on false it leaves the application's palette as it is.
 */
#include "shell/skin.h"

#include <QApplication>

#include "shell/hint_timing.h"

namespace orva {

QPalette coldPalette() {
  const QColor window(skin::kWindow);
  const QColor text(skin::kText);
  const QColor accent(skin::kAccent);
  // This constructor derives the remaining roles from the one colour, so a role not set below
  // still gets a matching shade.
  QPalette palette(window);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::AlternateBase, QColor(0xf3f6f9));
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, QColor(0xf7f9fb));
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, Qt::white);
  palette.setColor(QPalette::Light, Qt::white);
  palette.setColor(QPalette::Midlight, QColor(0xf3f6f9));
  palette.setColor(QPalette::Mid, QColor(0xb8c4d0));
  palette.setColor(QPalette::Dark, QColor(0x8a99a8));
  palette.setColor(QPalette::Shadow, QColor(0x5a6b7c));
  palette.setColor(QPalette::Highlight, accent);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, accent);
  // A factor of 120 divides the brightness by 1.2, here from 245 to about 204.
  palette.setColor(QPalette::LinkVisited, accent.darker(120));
  palette.setColor(QPalette::ToolTipBase, QColor(skin::kSidebar));
  palette.setColor(QPalette::ToolTipText, Qt::white);
  palette.setColor(QPalette::PlaceholderText, QColor(0x8a99a8));
  // The two-argument setColor() writes the colour groups together, so these disabled colours must
  // come after it or they would be overwritten.
  const QColor disabled(0x9aa8b6);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, disabled);
  palette.setColor(QPalette::Disabled, QPalette::Base, window);
  return palette;
}

void applySkin() {
  if (!applyHintTiming()) return;
  QApplication::setPalette(coldPalette());
}

}  // namespace orva
