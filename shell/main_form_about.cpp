// The about page of the main window.
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "app/brand.h"
#include "shell/main_form.h"
#include "shell/system_info.h"
#include "view/page/frm_view.h"

namespace orva {
namespace {

// Fills the about page each time it is shown and answers mouse releases on it. ShowAboutPage sets
// the version text, then builds the system memo from the top: the resolution line replaces the old
// text, and the memory and operating system lines are appended below it. eventFilter serves the
// link label and the two memo viewports that buildAboutPage registers with it.
SystemInfoLabels systemInfoLabels(const TForm1& form) {
  const SystemInfoLabels english;
  // The initialisation goes by position, so the texts must keep the order of the struct's fields.
  return {form.Text("M_SYS_RESOLUTION", english.resolution),
          form.Text("M_SYS_TOTAL_MEMORY", english.totalMemory),
          form.Text("M_SYS_NO_VERSION", english.noVersion),
          form.Text("M_SYS_ARCHITECTURE", english.architecture),
          form.Text("M_SYS_PLATFORM", english.platform),
          form.Text("M_SYS_BUILD", english.build),
          form.Text("M_SYS_MAJOR", english.major),
          form.Text("M_SYS_MINOR", english.minor),
          form.Text("M_SYS_SERVICE_PACK", english.servicePack)};
}

}  // namespace

void TForm1::ShowAboutPage() {
  tpAbout->show();
  sMemo1->setPlainText(versionText_);
  QSize pixels;
  // Geometry is in logical units: 1280 x 720 at a ratio of 1.5 gives 1920 x 1080. Without a
  // primary screen the size stays invalid, -1 by -1.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    pixels = screen->geometry().size() * screen->devicePixelRatio();
  const SystemInfoLabels labels = systemInfoLabels(*this);
  sMemoSysInfo->setPlainText(resolutionLine(pixels, labels));
  sMemoSysInfo->appendPlainText(totalMemoryLine(TotalMemory(), QLocale::system(), labels));
  ShowSystemInfo();
  frmView_->Timer1->stop();
}

void TForm1::ShowSystemInfo() {
  for (const QString& line : osVersionLines(queryOsVersion(), systemInfoLabels(*this)))
    sMemoSysInfo->appendPlainText(line);
}

double TForm1::TotalMemory() const { return readTotalMemory(); }

void TForm1::slbURLClick() { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebAddress))); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease) return QWidget::eventFilter(watched, event);
  if (watched == slbURL) {
    slbURLClick();
    // The release is used up here; a memo's release travels on, so the memo still finishes its own
    // mouse handling.
    return true;
  }
  for (QPlainTextEdit* memo : {sMemo1, sMemoSysInfo}) {
    if (watched == memo->viewport()) memo->setStyleSheet(QStringLiteral("color: white;"));
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace orva
