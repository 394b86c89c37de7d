#pragma once
// The report forms the program makes at start, hidden, with the application as owner. The
// main window calls nothing of them. The single-measurement and multi-spectrum reports have
// their own files; the pages of the others are not here yet.
#include <QWidget>

#include "reports/orvae_report.h"
#include "reports/report_form.h"
#include "reports/report_information_dialog.h"
#include "reports/sp_qr_item.h"
#include "reports/tm30/report_tm30_page2.h"

namespace orva {

// The spectrum-test report page.
class TfmTQRA2View final : public ReportForm {
  Q_OBJECT
 public:
  explicit TfmTQRA2View(QWidget* owner = nullptr) : ReportForm(owner, "fmTQRA2View", "TfmTQRA2View") {}
};

// The photon-flux report.
class TspQRItemPPF final : public ReportForm {
  Q_OBJECT
 public:
  explicit TspQRItemPPF(QWidget* owner = nullptr) : ReportForm(owner, "spQRItemPPF", "TspQRItemPPF") {}
};

// The second photon-flux report.
class TspQRItemPPF_dravo final : public ReportForm {
  Q_OBJECT
 public:
  explicit TspQRItemPPF_dravo(QWidget* owner = nullptr)
      : ReportForm(owner, "spQRItemPPF_dravo", "TspQRItemPPF_dravo") {}
};

// The second spectrum-test report page.
class TfmTQRA2View2 final : public ReportForm {
  Q_OBJECT
 public:
  explicit TfmTQRA2View2(QWidget* owner = nullptr) : ReportForm(owner, "fmTQRA2View2", "TfmTQRA2View2") {}
};

}  // namespace orva
