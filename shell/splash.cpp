/*
 * Builds a frameless window of fixed size from one picture and a few text labels. The constructor
 * chooses between the installed picture and one painted here, and that choice also decides whether
 * the subtitle is visible. The subtitle's text and the window's position are left to showEvent(),
 * so they are worked out again at each show.
 */
#include "shell/splash.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include "app/brand.h"

namespace orva {
namespace {

// The form's own picture, for when no start-up picture is installed.
QPixmap builtInPicture() {
  // A new QPixmap holds undefined pixels, so the gradient has to cover the full rectangle. The
  // title's box ends at y = 180, where the constructor places the subtitle.
  QPixmap picture(TfmSplash::kWidth, TfmSplash::kHeight);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, TfmSplash::kWidth, TfmSplash::kHeight);
  gradient.setColorAt(0, QColor(0x12, 0x2b, 0x45));
  gradient.setColorAt(1, QColor(0x05, 0x0d, 0x18));
  painter.fillRect(picture.rect(), gradient);
  QFont title = painter.font();
  title.setPixelSize(56);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(QColor(0xe8, 0xf1, 0xfa));
  painter.drawText(QRect(0, 90, TfmSplash::kWidth, 90), Qt::AlignCenter, QString::fromLatin1(kProductTitle));
  return picture;
}

// Sizes the font in pixels so that the text keeps fitting the fixed rows, and keeps the background
// transparent so that the picture shows through.
QLabel* whiteLabel(ComponentList& components, QWidget* parent, const QString& name, const QString& text,
                   int pixelSize) {
  auto* label = components.add(new QLabel(text, parent), name, "TsLabel");
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  return label;
}

}  // namespace

TfmSplash::TfmSplash(QWidget* owner, const QString& versionText, const QString& programFolder,
                     TextLookup text)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), text_(std::move(text)) {
  nameComponent(this, QStringLiteral("fmSplash"), "TfmSplash");
  setFixedSize(kWidth, kHeight);

  // Made before the other labels, because later siblings are stacked above earlier ones; created
  // last, it would cover them.
  Image1 = components_.add(new QLabel(this), QStringLiteral("Image1"), "TImage");
  Image1->setGeometry(rect());
  // A picture of another size is stretched to 600 x 360 without keeping its proportions.
  Image1->setScaledContents(true);
  const QString picturePath = programFolder + QStringLiteral("/images/Product image/ORVA-start.jpg");
  QPixmap picture;
  // A file that exists but can't be decoded falls back to the built-in picture just like a missing
  // one.
  const bool builtIn = !QFileInfo::exists(picturePath) || !picture.load(picturePath);
  Image1->setPixmap(builtIn ? builtInPicture() : picture);

  slbSubtitle = components_.add(new QLabel(this), QStringLiteral("slbSubtitle"), "TsLabel");
  QFont subtitle = slbSubtitle->font();
  subtitle.setPixelSize(16);
  slbSubtitle->setFont(subtitle);
  slbSubtitle->setAlignment(Qt::AlignCenter);
  slbSubtitle->setStyleSheet(QStringLiteral("color: #7fd4ff; background: transparent;"));
  slbSubtitle->setGeometry(0, 180, kWidth, 30);
  slbSubtitle->setVisible(builtIn);

  slbVer = whiteLabel(components_, this, QStringLiteral("slbVer"), versionText, 13);
  sLabel2 = whiteLabel(components_, this, QStringLiteral("sLabel2"), QString::fromUtf8(kCopyrightLine), 11);
  slbVer->setGeometry(20, kHeight - 52, kWidth - 40, 20);
  sLabel2->setGeometry(20, kHeight - 30, kWidth - 40, 18);
}

void TfmSplash::showEvent(QShowEvent* event) {
  // The lookup runs even when the subtitle is hidden, so the constructor must be given a callable;
  // an empty std::function would throw here.
  slbSubtitle->setText(text_("M_SPLASH_SUBTITLE", QStringLiteral("Light spectrum meter")));
  // For an available area of 1920 x 1040 at the origin, (959, 519) - (299, 179) puts the top left
  // corner at (660, 340). Without a screen the window stays where it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  QWidget::showEvent(event);
}

}  // namespace orva
