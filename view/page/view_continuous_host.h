#pragma once
// The measurement view as its continuous capture sees it: the page's meters, capture and
// sub-frames behind the capture's host interface.
#include "view/page/view_continuous.h"

namespace orva {

class TfrmView;

class ViewContinuousHost final : public ContinuousCaptureHost {
 public:
  explicit ViewContinuousHost(TfrmView& page) : page_(page) {}

  const std::vector<std::shared_ptr<DeviceContext>>& CaptureDevices() const override;
  TSPTankQItem* CaptureOnce() override;
  void RefreshCycle(std::span<TSPTankQItem* const> entries) override;
  void HideSeries(const QString& name) override;
  void ClearArea() override;
  void SearchCurrentPeak() override;
  void SetCaptureButtons(bool running) override;
  void StartResultTimer() override;
  void StopResultTimer() override;
  void ShowMessage(const QString& text) override;
  QString LanguageText(const char* key) const override;
  QString LanguageText(const FixedText& text) const override;
  bool AutomaticExposure() const override;
  std::int32_t GetExposureCode() override;

 private:
  TfrmView& page_;
};

}  // namespace orva
