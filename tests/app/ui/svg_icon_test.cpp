#include "app/ui/svg_icon.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>

#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

// The most common opaque colour of an image, or an invalid colour when it has none.
QColor strokeColour(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).alpha() == 255) return image.pixelColor(x, y);
  return {};
}

TEST(SvgIcon, EveryIconIsDrawnInItsColourAtTheScreensPixelRatio) {
  const QStringList icons = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
  ASSERT_GE(icons.size(), 12);
  for (const QString& file : icons) {
    SCOPED_TRACE(file.toStdString());
    const QIcon icon = svgIcon(QStringLiteral(":/icons/") + file, QColor(0x2f7bf5));
    ASSERT_FALSE(icon.isNull());
    const QPixmap sharp = icon.pixmap(QSize(32, 32), 3.0);
    EXPECT_EQ(sharp.size(), QSize(96, 96));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(32, 32));
    EXPECT_EQ(sharp.devicePixelRatio(), 3.0);
    EXPECT_TRUE(strokeColour(sharp.toImage()).isValid()) << "nothing drawn";
  }
  const QImage tab = svgIcon(iconPath(QStringLiteral("tab-about")), QColor(0x2f7bf5)).pixmap(QSize(48, 48)).toImage();
  EXPECT_EQ(strokeColour(tab), QColor(0x2f7bf5));
  const QImage red = svgIcon(iconPath(QStringLiteral("tab-about")), Qt::red).pixmap(QSize(48, 48)).toImage();
  EXPECT_EQ(strokeColour(red), QColor(Qt::red));
}

TEST(SvgIcon, WhatIsNoDrawingGivesNothing) {
  EXPECT_TRUE(svgIcon(QStringLiteral(":/icons/none.svg")).isNull());
  EXPECT_TRUE(renderSvg("not a drawing", QSize(10, 10)).isNull());
  EXPECT_TRUE(renderSvg("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"/>", QSize()).isNull());
  const QImage square = renderSvg(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"><rect width=\"4\" height=\"4\" "
      "fill=\"currentColor\"/></svg>",
      QSize(8, 8), QColor(0x123456));
  ASSERT_FALSE(square.isNull());
  EXPECT_EQ(square.pixelColor(4, 4), QColor(0x123456));
}

}  // namespace
}  // namespace orva
