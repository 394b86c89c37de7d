// The logging page's files (save and load a log), its ten plotted quantities with their check
// boxes and colours, and the chart's Y limits, value marks and X window.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"
#include "logging/frame_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "app/ini/ini_file.h"
#include "app/language/read_refusal_text.h"
#include "app/settings/settings_file.h"
#include "app/ui/slider_switch.h"
#include "data/files/log_table_file.h"
#include "data/items/column_name.h"
#include "data/items/number_format.h"
#include "data/items/number_separators.h"
#include "instrument/text/text_routines.h"

namespace orva {
namespace {

const QString kLogFilter = QStringLiteral("Excel files (*.xls;)|*.xls;");
// The index is shared by the whole page: it also picks a quantity's label, check box and colour.
// Entries 0 to 4 belong to panel_milliWatts and 5 to 9 to panel_umol. A name from here stands in
// when the settings hold none for that place.
const char* const kDefaultQuantities[10] = {"x", "y", "u'", "v'", "CCT", "PPFD", "PFD-FR", "PFD-B", "PFD-G", "PFD-R"};

double ReadNumber(const QString& text) { return WStrToFloat(reinterpret_cast<const char16_t*>(text.utf16())); }

// The section and key a quantity's name is stored under.
QString SectionOf(int n) { return n < 5 ? QStringLiteral("LOG_INFO") : QStringLiteral("PFD_INFO"); }
// Quantity 7 is kept in PFD_INFO as COLUMN2, since 7 % 5 + 1 = 2.
QString KeyOf(int n) { return QStringLiteral("COLUMN") + QString::number(n % 5 + 1); }

}  // namespace

// Asks isHidden rather than isVisible, because isVisible is also false while a parent of the panel
// is hidden.
bool TframeLog::MilliWattsShown() const { return !panel_milliWatts->isHidden(); }

// The gate in front of both saving and reporting. It shows its own message, so a caller just
// returns on false, and after true the queue holds at least one entry.
bool TframeLog::ReadyToSave() {
  if (queue_.Entries().empty()) {
    Box("M_CONFIRMATION", "M_LOG_NO_RECORD_TO_SAVE");
    return false;
  }
  if (tbtnLogGo->isChecked()) {
    Box("M_CONFIRMATION", "M_LOG_STOP_LOG_FISRT");
    return false;
  }
  return true;
}

void TframeLog::SaveLog(bool withSpectra) {
  if (!ReadyToSave()) return;
  const QString chosen = prompts_->saveFileName(kLogFilter);
  if (chosen.isEmpty()) return;
  const QFileInfo info(chosen);
  // The last suffix gives way to .xls: "run.txt" and "run" both become "run.xls", and "run.1.txt"
  // becomes "run.1.xls". The overwrite question below is asked about this final path.
  const QString path = info.dir().filePath(info.completeBaseName() + QStringLiteral(".xls"));
  if (QFile::exists(path) && !prompts_->confirm(Msg("M_WARNING"), Msg("M_BIN_SAVE_OVERWRITE") + path)) return;
  const bool written = CreateLogFile(path, queue_.Entries(), withSpectra ? 1 : 0, NumberSeparatorsOf(QLocale::system()));
  Box("M_CONFIRMATION", written ? "M_BIN_SAVE_DONE" : "M_BIN_SAVE_FAIL");
}

void TframeLog::tbtnLoadLogClick() {
  if (!queue_.Entries().empty()) {
    Box("M_CONFIRMATION", "M_LOG_DELETE_LOG_FIRST");
    return;
  }
  const QString path = prompts_->openFileName(kLogFilter);
  if (path.isEmpty()) return;
  // LoadFile fills this list, and show reads it by reference while the load is still going on.
  std::vector<ReadRefusal> refused;
  // A log refused whole says why as its only refusal, after the path.
  const auto show = [&](const QString& key) {
    QString text = Msg(key.toLatin1().constData());
    if (key == QLatin1String("M_LOG_LOAD_WRONG_FILE") && !refused.empty())
      text += QLatin1Char('\n') + path + QLatin1Char('\n') +
              ReadRefusalText(refused.front(), [this](const char* reasonKey) { return Msg(reasonKey); });
    prompts_->message(text);
  };
  const std::int32_t code = queue_.LoadFile(path, &queue_, show, &refused);
  if (code != kLogTableRead) return;
  // Refused rows do not undo the load. They are listed in one message, and the entries that were
  // read still go to the chart.
  if (!refused.empty()) {
    QString text = Msg("M_READ_ROWS_REFUSED") + QLatin1Char('\n') + path;
    for (const ReadRefusal& row : refused)
      text += QLatin1Char('\n') + ReadRefusalText(row, [this](const char* key) { return Msg(key); });
    prompts_->message(text);
  }
  // The series are built from queue_, so this has to follow the load. It sets visibility by
  // sModeSwitch; ShowPanelSeries below then sets it by the panel that is shown.
  LoadQuantities();
  chart_->SetXWindow(static_cast<std::int32_t>(queue_.Entries().size()));
  ShowPanelSeries(MilliWattsShown());
  if (yMode_ == 0) chart_->SetYAutomatic();
  // Makes tbtnLogGoClick refuse a run until Delete has cleared the loaded log, so measured entries
  // are not added to loaded ones.
  finished_ = 1;
}

// Rebuilds the ten series from the stored names. Callers bring queue_ to its new state first,
// because AddParameter is given the queue. Without a settings path the present series and labels
// stay as they are.
void TframeLog::LoadQuantities() {
  const QString path = settingsFilePath();
  if (path.isEmpty()) return;
  IniFile settings;
  // A failed load does not end the method: the names are still asked for, with the defaults as
  // fallback.
  if (!settings.load(path) && settingsProblems_ == FileProblems::Report) prompts_->message(Msg("M_CAN_OPEN_INI_FILE"));
  std::array<QString, 10> names;
  for (int n = 0; n < 10; ++n) names[n] = settings.readString(SectionOf(n), KeyOf(n), QString::fromLatin1(kDefaultQuantities[n]));
  chart_->ClearSeries();
  for (int n = 0; n < 10; ++n) {
    // The wording follows the meter; the changed name goes back where it was read from.
    const QString wanted = meter_.illuminance == 1 ? QStringLiteral("LUX") : QStringLiteral("Lv");
    const QString other = meter_.illuminance == 1 ? QStringLiteral("Lv") : QStringLiteral("LUX");
    if (names[n] == other) {
      names[n] = wanted;
      settings.writeString(SectionOf(n), KeyOf(n), wanted);
    }
    // A name with "nm" is a wavelength and keeps its stored spelling. ReportValue relies on the
    // same mark to read from the spectrum instead of the item values.
    if (!names[n].contains(QStringLiteral("nm"))) {
      names[n] = QString::fromStdString(NormalizeColumnName(names[n].toStdString()));
    }
    chart_->AddParameter(queue_, names[n], n, nextSample_);
    // The label text is the key by which series are later shown, hidden and coloured, so it must
    // equal the name given to AddParameter.
    lLogV[n]->setText(names[n]);
  }
  ApplySeriesVisibility();
}

// Sets the ten series by their check boxes, then hides the half that sModeSwitch does not select.
// The check boxes keep their state, so the hidden half comes back as it was after the next switch.
void TframeLog::ApplySeriesVisibility() {
  for (int n = 0; n < 10; ++n) {
    if (scbLogV[n]->isChecked()) {
      chart_->ShowSeries(lLogV[n]->text());
    } else {
      chart_->HideSeries(lLogV[n]->text());
    }
  }
  // With the switch checked quantities 5 to 9 are hidden, otherwise 0 to 4.
  const int hiddenFrom = sModeSwitch->isChecked() ? 5 : 0;
  for (int n = hiddenFrom; n < hiddenFrom + 5; ++n) chart_->HideSeries(lLogV[n]->text());
  for (int n = 0; n < 10; ++n) chart_->SetSeriesColor(lLogV[n]->text(), swatch_[n]);
}

// Does the work of ApplySeriesVisibility by the panel given instead of the switch, and leaves
// colours alone. With milliWattsShown false, n = 2 hides series 2 and 7, then shows 7 if its box
// is checked.
void TframeLog::ShowPanelSeries(bool milliWattsShown) {
  for (int n = 0; n < 5; ++n) {
    chart_->HideSeries(lLogV[n]->text());
    chart_->HideSeries(lLogV[n + 5]->text());
    const int shown = milliWattsShown ? n : n + 5;
    if (scbLogV[shown]->isChecked()) chart_->ShowSeries(lLogV[shown]->text());
  }
}

// Controls are numbered from 1 and the arrays from 0, hence n - 1; the same holds for spLogVClick.
void TframeLog::scbLogVClick(int n) {
  const QString& name = lLogV[n - 1]->text();
  if (scbLogV[n - 1]->isChecked()) {
    chart_->ShowSeries(name);
  } else {
    chart_->HideSeries(name);
  }
  chart_->SetSeriesColor(name, swatch_[n - 1]);
  if (yMode_ == 0) chart_->SetYAutomatic();
}

void TframeLog::spLogVClick(int n) {
  const std::optional<QColor> chosen = prompts_->chooseColor(swatch_[n - 1]);
  if (!chosen) return;
  // The colour is kept here as well as on the chart, because ApplySeriesVisibility paints rebuilt
  // series from swatch_.
  swatch_[n - 1] = *chosen;
  spLogV[n - 1]->setStyleSheet(QStringLiteral("background:%1; border:1px solid #777;").arg(chosen->name()));
  chart_->SetSeriesColor(lLogV[n - 1]->text(), *chosen);
}

void TframeLog::sModeSwitchSliderChange() {
  // Each panel flips its own state, so the two stay opposite only if exactly one of them is shown
  // to begin with.
  panel_milliWatts->setVisible(panel_milliWatts->isHidden());
  panel_umol->setVisible(panel_umol->isHidden());
  chartWidget_->LeftAxis().automatic = true;
  if (yMode_ == 0) chart_->SetYAutomatic();
  ApplySeriesVisibility();
}

void TframeLog::ssbLOGlistClick() {
  if (!services_.columnSetup) return;
  const int page = sModeSwitch->isChecked() ? 2 : 8;
  // A false answer leaves names, series and marks untouched.
  if (!services_.columnSetup(page, meter_.illuminance, meter_.specialModel)) return;
  LoadQuantities();
  // The new series need the present mark state applied to them. ToggleMarks inverts marks_, so it
  // is inverted beforehand: true becomes false here and true again there, now set on the new
  // series.
  marks_ = !marks_;
  ToggleMarks();
  if (yMode_ == 0) chart_->SetYAutomatic();
}

void TframeLog::ToggleMarks() {
  const std::vector<TrendSeries*>& series = chartWidget_->Series();
  const bool show = !marks_;
  // Showing starts at the second series and leaves the first without marks; hiding goes through
  // the whole list.
  for (std::size_t i = show ? 1 : 0; i < series.size(); ++i) {
    series[i]->marksVisible = show;
    // The number pattern follows the series' largest value. A series without values is formatted
    // as for 0, so MaxY is not asked of an empty one.
    series[i]->valueFormat = QString::fromLatin1(GroupedPatternFor(static_cast<float>(series[i]->HasValues() ? series[i]->MaxY() : 0)).data());
  }
  marks_ = show;
  ssbMark->setChecked(marks_);
  chartWidget_->Changed();
}

void TframeLog::ResetYRange() {
  cbLogtmMinValue->setCurrentIndex(0);
  // The maximum list needs at least 11 items for index 10 to select one.
  cbLogtmMaxValue->setCurrentIndex(10);
  rememberedYMin_ = 0;
  rememberedYMax_ = 0;
  rememberedMinIndex_ = 0;
  rememberedMaxIndex_ = 10;
  chart_->SetYRange(0, 0);
  chart_->SetYAutomatic();
  cbLogtmMinValue->setEnabled(false);
  cbLogtmMaxValue->setEnabled(false);
}

void TframeLog::srbFITClick() {
  // Mode 0 makes new samples and changes of the shown series refit the Y axis; mode 1, set in
  // srbABSClick, keeps them from doing so.
  yMode_ = 0;
  chart_->SetYAutomatic();
  cbLogtmMinValue->setEnabled(false);
  cbLogtmMaxValue->setEnabled(false);
}

void TframeLog::srbABSClick() {
  const double maximum = ReadNumber(cbLogtmMaxValue->currentText());
  const double minimum = ReadNumber(cbLogtmMinValue->currentText());
  yMode_ = 1;
  chart_->SetYRange(minimum, maximum);
  cbLogtmMinValue->setEnabled(true);
  cbLogtmMaxValue->setEnabled(true);
}

// Both value and index are remembered, because a typed number may have no item of its own.
// RestoreYBox needs the two to bring the box back after a refused entry.
void TframeLog::cbLogtmMinValueEnter() {
  rememberedYMin_ = ReadNumber(cbLogtmMinValue->currentText());
  rememberedMinIndex_ = cbLogtmMinValue->currentIndex();
}

void TframeLog::cbLogtmMaxValueEnter() {
  rememberedYMax_ = ReadNumber(cbLogtmMaxValue->currentText());
  rememberedMaxIndex_ = cbLogtmMaxValue->currentIndex();
}

void TframeLog::cbLogtmMinValueCloseUp() {
  const double v = ReadNumber(cbLogtmMinValue->currentText());
  // The comparison is strict: 100 in both boxes is refused, and the box returns to what was last
  // remembered.
  if (ReadNumber(cbLogtmMaxValue->currentText()) > v) {
    chart_->SetYMin(v);
    rememberedYMin_ = v;
    rememberedMinIndex_ = cbLogtmMinValue->currentIndex();
    return;
  }
  Box("M_WARNING", "M_CHK_MIN_MUST_LESS_MAX");
  RestoreYBox(cbLogtmMinValue, rememberedMinIndex_, rememberedYMin_);
}

void TframeLog::cbLogtmMaxValueCloseUp() {
  const double v = ReadNumber(cbLogtmMaxValue->currentText());
  if (ReadNumber(cbLogtmMinValue->currentText()) < v) {
    chart_->SetYMax(v);
    rememberedYMax_ = v;
    rememberedMaxIndex_ = cbLogtmMaxValue->currentIndex();
    return;
  }
  Box("M_WARNING", "M_CHK_MAX_MUST_MORETHAN_MIN");
  RestoreYBox(cbLogtmMaxValue, rememberedMaxIndex_, rememberedYMax_);
}

namespace {

// Digits and points only, or a leading minus; anything else is ignored on Enter.
bool YTextPasses(const QString& text) {
  if (text.startsWith(u'-')) return true;
  // "1.5" passes here, while "1,5" and "1e3" do not.
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || c == u'.'; });
}

}  // namespace

void TframeLog::cbLogtmMinValueKeyDown() {
  const QString text = cbLogtmMinValue->currentText();
  if (!YTextPasses(text)) return;
  const double v = ReadNumber(text);
  if (ReadNumber(cbLogtmMaxValue->currentText()) > v) {
    chart_->SetYMin(v);
    // The index is not updated for a typed number. RestoreYBox selects the last remembered item
    // and then writes this value over its text.
    rememberedYMin_ = v;
    return;
  }
  Box("M_WARNING", "M_CHK_MIN_MUST_LESS_MAX");
  RestoreYBox(cbLogtmMinValue, rememberedMinIndex_, rememberedYMin_);
}

void TframeLog::cbLogtmMaxValueKeyDown() {
  const QString text = cbLogtmMaxValue->currentText();
  if (!YTextPasses(text)) return;
  const double v = ReadNumber(text);
  if (ReadNumber(cbLogtmMinValue->currentText()) < v) {
    chart_->SetYMax(v);
    rememberedYMax_ = v;
    return;
  }
  Box("M_WARNING", "M_CHK_MAX_MUST_MORETHAN_MIN");
  RestoreYBox(cbLogtmMaxValue, rememberedMaxIndex_, rememberedYMax_);
}

void TframeLog::RestoreYBox(QComboBox* box, int index, double value) {
  // The index goes first because selecting an item replaces the edit text. With item "50"
  // remembered and 75 typed later, the box passes through "50" and ends at "75".
  box->setCurrentIndex(index);
  // A typed value is no item of the list.
  if (ReadNumber(box->currentText()) != value) box->setEditText(QString::number(value));
}

std::int32_t TframeLog::ReadXWindow() const {
  bool read = false;
  const int n = cbLogtmHMaxValue->currentText().toInt(&read);
  // Text that is no number, zero or negative gives a window of 1, so "abc" and "-4" both yield 1.
  return read && n >= 1 ? n : 1;
}

void TframeLog::SetXWindowFromBox(std::int32_t n) {
  // Later growth goes on from the window the user chose.
  xWindow_ = n;
  chart_->SetXWindow(n);
}

void TframeLog::cbLogtmHMaxValueCloseUp() {
  const std::int32_t n = ReadXWindow();
  // The bars go back before the new window is set, as in GrowXWindow, so that their own range does
  // not replace it.
  strbLogHRange->setValue(1);
  strbLogHShift->setRange(1, 1);
  strbLogHShift->setValue(1);
  SetXWindowFromBox(n);
}

void TframeLog::cbLogtmHMaxValueKeyDown() {
  const QString text = cbLogtmHMaxValue->currentText();
  bool read = false;
  const int n = text.toInt(&read);
  // toInt also accepts a sign and surrounding blanks, which this check refuses. The read flag in
  // turn catches empty text and numbers beyond int, such as 3000000000.
  const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (!digits || !read || n < 2) {
    Box("M_CONFIRMATION", "M_LOG_INPUT_INTERGER_GREATER_ONE");
    return;
  }
  SetXWindowFromBox(n);
}

// The bar's value is a percentage of the window that is cut off at the left. With a window of 200
// and the bar at 25, the chart shows 50 to 200, a span of 150.
void TframeLog::strbLogHRangeChange() {
  const int x = cbLogtmHMaxValue->currentText().toInt();
  if (x < 1) return;
  const int p = strbLogHRange->value();
  const auto first = static_cast<std::int32_t>(std::ceil(p * x * 0.01));
  chart_->SetXRange(first, x);
  if (p == 1) {
    strbLogHShift->setRange(1, 1);
    strbLogHShift->setValue(1);
    return;
  }
  // At 100 percent first equals x, and a span of 0 would divide by zero below.
  const int span = first == x ? 1 : x - first;
  // The division is done in double so that a partial area counts: 200 / 150 gives 2 positions,
  // where whole division would give 1.
  const auto areas = static_cast<int>(std::ceil(static_cast<double>(x) / span));
  strbLogHShift->setRange(1, areas);
  strbLogHShift->setValue(areas);
}

// Moves the view in equal steps over the window. With a window of 200 and 4 positions the step is
// 199 / 4 = 49, so position 2 shows 49 to 98.
void TframeLog::strbLogHShiftChange() {
  const int x = cbLogtmHMaxValue->currentText().toInt();
  if (x < 1) return;
  const int q = strbLogHShift->value();
  const int areas = strbLogHShift->maximum();
  const int step = (x - 1) / areas;
  // The last position is measured back from x, so the remainder of the whole division does not cut
  // off the end: 151 to 200 in that example.
  if (q == areas) {
    chart_->SetXRange(x - step, x);
    return;
  }
  std::int32_t first = step * (q - 1);
  std::int32_t last = step * q;
  // Samples are numbered from 1, so the first position cannot begin at 0.
  if (first == 0) {
    first = 1;
    if (strbLogHRange->value() == 1) last = chart_->XMaximum();
  }
  chart_->SetXRange(first, last);
}

// Doubles the window once the samples reach it. PollResults calls this after raising nextSample_,
// so a window of 20 becomes 40 when sample 19 is in.
void TframeLog::GrowXWindow() {
  if (xWindow_ == nextSample_ || xWindow_ == static_cast<std::int32_t>(queue_.Entries().size())) {
    // The bars first: moving them back sets the range of the window the box still names, which
    // the larger window then replaces.
    strbLogHRange->setValue(1);
    strbLogHShift->setRange(1, 1);
    strbLogHShift->setValue(1);
    chart_->SetXWindow(2 * xWindow_);
    // The box and xWindow_ have to agree: the two bars take the window from the box, while growth
    // takes it from xWindow_.
    cbLogtmHMaxValue->setEditText(QString::number(2 * xWindow_));
    xWindow_ *= 2;
  }
  ShowPanelSeries(MilliWattsShown());
}

}  // namespace orva
