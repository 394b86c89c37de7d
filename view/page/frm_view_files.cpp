// The measurement view's file and report commands: the load and save menus, the row's Save
// button, the panel sizes kept between runs and the captions the page gives its own components.
#include <QMenu>
#include <QSplitter>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/language/sp_lang.h"
#include "app/ui/user_prompts.h"
#include "data/items/number_separators.h"
#include "view/cie/frm_cie.h"
#include "view/record_table/frm_sp_data.h"
#include "view/page/frm_view.h"
#include "view/quick/frm_basic.h"
#include "view/quick/frm_quick_view.h"
#include "view/spectrum/frm_sptm.h"
#include "view/spectrum/sp_exp_sptm.h"
#include "view/page/view_captions.h"
#include "view/page/view_files.h"
#include "view/page/view_files_dialogs.h"
#include "view/page/view_files_menus.h"
#include "view/page/view_files_splitters.h"
#include "view/page/view_reports.h"

namespace orva {

void TfrmView::InitFiles(ViewFileDialogs* dialogs) {
  const ViewFileMenus menus = MakeViewFileMenus(this, components_);
  popLaod = menus.popLaod;
  popSave = menus.popSave;
  sbtnLoadData->setMenu(popLaod);
  sbtnSaveData->setMenu(popSave);
  // Without a language service there are no texts for the commands' boxes: the menus stay unbound.
  if (!language_) return;
  if (!windowPrompts_) {
    ownWindowPrompts_ = std::make_unique<QtUserPrompts>(this);
    windowPrompts_ = ownWindowPrompts_.get();
  }
  if (!dialogs) {
    ownFileDialogs_ = std::make_unique<QtViewFileDialogs>(this);
    dialogs = ownFileDialogs_.get();
  }
  ViewFiles::PageSeams seams;
  seams.clearChartArea = [this] { sptm()->ClearArea(); };
  seams.showLoadedEntry = [this](TSPTankQItem& entry) {
    if (currentEntry_) HideRecord(currentEntry_->name.text());
    ShowNewRecord(entry);
    makeCurrent(entry);
  };
  files_ = std::make_unique<ViewFiles>(*frmSpData1, *language_, *windowPrompts_, *dialogs,
                                       NumberSeparatorsOf(QLocale::system()), std::move(seams));
  reports_ = std::make_unique<ViewReports>(*frmSpData1, *language_, *windowPrompts_, *dialogs, [this] {
    ReportItemNames names;
    const QStringList shown = frmQuickView1->basic()->ItemNames();
    for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(shown.size()); ++i)
      names[i] = shown[static_cast<qsizetype>(i)];
    return names;
  });
  ConnectViewFileMenus(components_, *files_, *reports_);
}

void TfrmView::SetReportWriters(ViewReportWriters* writers) {
  if (reports_) reports_->SetWriters(writers);
}

void TfrmView::SaveRecordFile(TSPTankQItem& entry) {
  if (files_) files_->SaveRecordFile(entry);
}

void TfrmView::LoadSplitterSizes() {
  pendingSplitterSizes_ = LoadViewSplitterSizes();
  // The sizes belong to the window as it is when they are read; a page of its own has no such
  // window.
  splitterWindowSize_ = window() != this ? window()->size() : QSize();
}

// The sizes read need the page's own size: they are placed when the page is first laid out. A
// window that has grown or shrunk since they were read (made larger before the page was first
// shown) scales every panel with it, as it would have grown them had the page been shown.
void TfrmView::placeSplitterSizes() {
  if (!pendingSplitterSizes_) return;
  const ViewSplitterSizes sizes = *pendingSplitterSizes_;
  pendingSplitterSizes_.reset();
  const QSize grown = splitterWindowSize_.isValid() ? window()->size() - splitterWindowSize_ : QSize(0, 0);
  const auto place = [](QSplitter* splitter, int first, int second, int growth) {
    const QList<int> parts = splitter->sizes();
    const int whole = parts.size() == 2 ? parts[0] + parts[1] : 0;
    const int before = whole - growth;
    const double scale = before > 0 && whole > 0 ? static_cast<double>(whole) / before : 1.0;
    first = first < 0 ? -1 : static_cast<int>(std::lround(first * scale));
    second = second < 0 ? -1 : static_cast<int>(std::lround(second * scale));
    if (first < 0) first = std::max(whole - second, 0);
    if (second < 0) second = std::max(whole - first, 0);
    splitter->setSizes({first, second});
  };
  place(Splitter1, sizes.upperHeight, -1, grown.height());
  place(Splitter2, -1, sizes.diagramWidth, grown.width());
  place(Splitter3, sizes.lowerWidth, sizes.quickViewWidth, grown.width());
}

void TfrmView::SaveSplitterSizes() {
  // A page never shown keeps the sizes it read.
  if (pendingSplitterSizes_) {
    SaveViewSplitterSizes(*pendingSplitterSizes_);
    return;
  }
  const QList<int> upper = Splitter1->sizes();
  const QList<int> diagrams = Splitter2->sizes();
  const QList<int> lower = Splitter3->sizes();
  if (upper.size() != 2 || diagrams.size() != 2 || lower.size() != 2) return;
  ViewSplitterSizes sizes;
  sizes.upperHeight = upper[0];
  sizes.diagramWidth = diagrams[1];
  sizes.lowerWidth = lower[0];
  sizes.quickViewWidth = lower[1];
  SaveViewSplitterSizes(sizes);
}

void TfrmView::LoadLanguage(const QString& code) {
  frmSptm1->LoadLanguage(code);
  frmSpData1->LoadLanguage(code);
  ApplyViewFrameCaptions(frmCIE1->components(), languageFile_, code);
  ApplyViewFrameCaptions(frmQuickView1->components(), languageFile_, code);
  ApplyViewCaptions(components_, languageFile_, code);
  languageCode_ = code;
}

}  // namespace orva
