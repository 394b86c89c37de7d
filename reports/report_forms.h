#pragma once
// The report forms the program makes at start, hidden, with the application as owner. The
// main window calls nothing of them; their pages are drawn by the reports themselves, which
// are not here yet.
#include <QWidget>

#include "reports/report_information_dialog.h"

namespace orva {

class ReportForm : public QWidget {
  Q_OBJECT

 protected:
  ReportForm(QWidget* owner, const char* name, const char* vclClass);
};

// The single-measurement report.
class TspQRItem final : public ReportForm {
  Q_OBJECT
 public:
  explicit TspQRItem(QWidget* owner = nullptr) : ReportForm(owner, "spQRItem", "TspQRItem") {}
};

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

// The second TM-30 report page.
class TfmReportTM30_2 final : public ReportForm {
  Q_OBJECT
 public:
  explicit TfmReportTM30_2(QWidget* owner = nullptr)
      : ReportForm(owner, "fmReportTM30_2", "TfmReportTM30_2") {}
};

// The multi-spectrum report.
class TfmOrvaeReport1 final : public ReportForm {
  Q_OBJECT
 public:
  explicit TfmOrvaeReport1(QWidget* owner = nullptr)
      : ReportForm(owner, "fmOrvaeReport1", "TfmOrvaeReport1") {}
};

}  // namespace orva
