#pragma once
// Painters on a scratch program folder (no picture files unless a test writes them), and the
// colours the tests look for.
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "tests/app/support/app_test_support.h"
#include "view/cie/sp_exp_cie.h"

namespace orva::testing {

inline const QColor kBinPen(0x00, 0x54, 0xFF);

inline QColor pixelAt(const QImage& image, QPoint at) { return image.pixelColor(at); }

// True when the colour is found within `radius` pixels of `at`.
inline bool colourNear(const QImage& image, QPoint at, const QColor& colour, int radius = 1) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const QPoint p = at + QPoint(dx, dy);
      if (image.rect().contains(p) && image.pixelColor(p) == colour) return true;
    }
  return false;
}

inline int channelDistance(const QColor& a, const QColor& b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

class PainterTest : public ::testing::Test {
 protected:
  std::unique_ptr<TSpExpCIE> painter(CieMode mode, QSize target = {500, 500}) const {
    return std::make_unique<TSpExpCIE>(target, mode, folder_.path());
  }
  QString imagesFolder() const {
    QDir(folder_.path()).mkpath(QStringLiteral("images"));
    return folder_.path() + QStringLiteral("/images");
  }

  QTemporaryDir folder_;
};

}  // namespace orva::testing
