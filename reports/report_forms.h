#pragma once
// The report forms the program makes at start, hidden, with the application as owner. The
// main window calls nothing of them. The single-measurement and multi-spectrum reports have
// their own files, as do the two-page spectrum test report and the photon-flux reports.
#include "reports/orvae_report.h"
#include "reports/photon_flux/photon_flux_report.h"
#include "reports/report_form.h"
#include "reports/report_information_dialog.h"
#include "reports/sp_qr_item.h"
#include "reports/spectrum_test/tqra2_view.h"
#include "reports/spectrum_test/tqra2_view2.h"
#include "reports/tm30/report_tm30_page2.h"
