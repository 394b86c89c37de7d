/*
 * Turns each request of the continuous capture into a call on the measurement page or one of its
 * sub-frames, keeping no state besides the page reference. The chart calls fetch the page's chart
 * anew each time and do nothing while there is none, so the capture can ask without checking
 * first.
 */
#include "view/page/view_continuous_host.h"

#include <QAbstractButton>
#include <QTimer>
#include <QToolButton>

#include "app/language/fixed_texts.h"
#include "app/language/sp_lang.h"
#include "view/page/frm_view.h"
#include "view/spectrum/frm_sptm.h"
#include "view/spectrum/sp_exp_sptm.h"
#include "view/page/view_prompts.h"

namespace orva {

const std::vector<std::shared_ptr<DeviceContext>>& ViewContinuousHost::CaptureDevices() const {
  return page_.devices();
}

TSPTankQItem* ViewContinuousHost::CaptureOnce() { return page_.CaptureOnce(); }

void ViewContinuousHost::RefreshCycle(std::span<TSPTankQItem* const> entries) { page_.RefreshRecords(entries); }

void ViewContinuousHost::HideSeries(const QString& name) {
  if (TSpExpSptm* chart = page_.sptm()) chart->HideRecord(name);
}

void ViewContinuousHost::ClearArea() {
  if (TSpExpSptm* chart = page_.sptm()) chart->ClearArea();
}

void ViewContinuousHost::SearchCurrentPeak() {
  const TSpExpSptm* chart = page_.sptm();
  // Both the chart and its current entry can be absent; testing them first keeps the dereference
  // valid, and without an entry no peak search runs.
  if (chart && chart->currentEntry) page_.frmSptm1->SearchPeak(*chart->currentEntry);
}

void ViewContinuousHost::SetCaptureButtons(bool running) {
  page_.sbtnCapture->setEnabled(!running);
  // setChecked does not emit clicked, so the state set here does not look like a user's click.
  page_.sbtnConCapture->setChecked(running);
}

void ViewContinuousHost::StartResultTimer() { page_.Timer1->start(); }

void ViewContinuousHost::StopResultTimer() { page_.Timer1->stop(); }

void ViewContinuousHost::ShowMessage(const QString& text) { page_.prompts().message(text); }

QString ViewContinuousHost::LanguageText(const char* key) const {
  if (const TSpLang* language = page_.languageService()) return language->GetMsg(QLatin1String(key));
  // Without a language service the key itself becomes the text.
  return QString::fromLatin1(key);
}

QString ViewContinuousHost::LanguageText(const FixedText& text) const {
  return fixedText(page_.languageService(), text);
}

bool ViewContinuousHost::AutomaticExposure() const { return page_.autoExposure() != 0; }

std::int32_t ViewContinuousHost::GetExposureCode() { return page_.GetExposureCode(); }

}  // namespace orva
