// The bin editor's six record commands and the checks they make, in the order they make them.
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>

#include "app/ini/legacy_text.h"
#include "app/language/fixed_texts.h"
#include "binning/bin_editor.h"
#include "data/bins/bin_file.h"
#include "data/bins/bin_numbers.h"

namespace orva {
namespace {

std::string eightBit(const QString& text) { return text.toUtf8().toStdString(); }

QString cornerText(float value) { return QString::fromStdString(FormatSignificant15(value)); }

}  // namespace

QString TBinEdt::recordName(const char (&field)[kBinNameField]) const {
  const std::string_view name = RecordName(field);
  return decodeFileText(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

CornerTexts TBinEdt::cornerTexts() const {
  CornerTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = eightBit(cornerEdits_[i]->text());
  return texts;
}

EllipseTexts TBinEdt::ellipseTexts() const {
  EllipseTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = eightBit(ellipseEdits_[i]->text());
  return texts;
}

bool TBinEdt::IsBinNameFree(const QString& name) const {
  return std::none_of(bins_.begin(), bins_.end(),
                      [&](const TBinRecord& bin) { return recordName(bin.name) == name; });
}

bool TBinEdt::IsEllipseNameFree(const QString& name) const {
  return std::none_of(ellipses_.begin(), ellipses_.end(),
                      [&](const TEllipseRecord& ellipse) { return recordName(ellipse.name) == name; });
}

bool TBinEdt::IsEmptyName(const QString& text) { return text.isEmpty(); }

bool TBinEdt::IsAscii(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 127; });
}

CornerCheck TBinEdt::CheckBinEdits(bool excludeName, const QString& excluded) const {
  const std::string excludedName = eightBit(excluded);
  return CheckBinCorners(cornerTexts(), allowOverlap_ != 0, bins_,
                         excludeName ? std::optional<std::string_view>(excludedName) : std::nullopt);
}

void TBinEdt::ReadCorners() {
  const auto corners = ReadCornerTexts(cornerTexts());
  if (!corners) return;
  const auto repaired = RepairCornerOrder(*corners);
  if (!repaired) return;
  for (std::size_t k = 0; k < 4; ++k) {
    cornerEdits_[2 * k]->setText(cornerText((*repaired)[k].x));
    cornerEdits_[2 * k + 1]->setText(cornerText((*repaired)[k].y));
  }
}

EllipseCheck TBinEdt::CheckEllipseEdits() const {
  return CheckEllipseTexts(ellipseTexts(), eightBit(edtElpsName_->text()), ellipses_);
}

bool TBinEdt::CheckCctName() {
  const auto name = NormalisedCctName(eightBit(edtElpsName_->text()));
  if (!name) return false;
  edtElpsName_->setText(QString::fromStdString(*name));
  return true;
}

std::optional<TBinRecord> TBinEdt::binFromEdits() const {
  const auto corners = ReadCornerTexts(cornerTexts());
  if (!corners) return std::nullopt;
  TBinRecord bin;
  SetRecordName(bin.name, eightBit(edtName_->text()));
  SetBinCorners(bin, *corners);
  return bin;
}

TEllipseRecord TBinEdt::ellipseFromEdits() const {
  const EllipseTexts texts = ellipseTexts();
  TEllipseRecord ellipse;
  SetRecordName(ellipse.name, eightBit(edtElpsName_->text()));
  float* fields[] = {&ellipse.cx, &ellipse.cy, &ellipse.a, &ellipse.b, &ellipse.angle};
  for (std::size_t i = 0; i < texts.size(); ++i) *fields[i] = ReadPlainNumber(texts[i]).value_or(0.0f);
  return ellipse;
}

bool TBinEdt::AddBinFromEdits() {
  const auto bin = binFromEdits();
  if (!bin) return false;
  bins_.push_back(*bin);
  return true;
}

bool TBinEdt::AddEllipseFromEdits() {
  ellipses_.push_back(ellipseFromEdits());
  return true;
}

bool TBinEdt::ReplaceBinFromEdits(const QString& name) {
  const auto edited = binFromEdits();
  const auto bin = std::find_if(bins_.begin(), bins_.end(),
                                [&](const TBinRecord& b) { return recordName(b.name) == name; });
  if (!edited || bin == bins_.end()) return false;
  *bin = *edited;
  return true;
}

bool TBinEdt::ReplaceEllipseFromEdits(const QString& name) {
  const auto ellipse = std::find_if(ellipses_.begin(), ellipses_.end(),
                                    [&](const TEllipseRecord& e) { return recordName(e.name) == name; });
  if (ellipse == ellipses_.end()) return false;
  *ellipse = ellipseFromEdits();
  return true;
}

void TBinEdt::ClearBinEdits() {
  edtName_->clear();
  for (QLineEdit* edit : cornerEdits_) edit->clear();
}

void TBinEdt::ClearEllipseEdits() {
  edtElpsName_->clear();
  for (QLineEdit* edit : ellipseEdits_) edit->clear();
}

void TBinEdt::tbBinEdtAddClick() {
  const QString name = edtName_->text();
  // A name of blanks would be saved as a blank line, which ends the bins of the file.
  if (IsEmptyName(name) || !IsBinFileName(eightBit(name))) return tell("M_BIN_USE_EMPTY_NAME");
  if (!IsBinNameFree(name)) return tell("M_BIN_USE_REPEAT_NAME");
  if (!IsAscii(name)) return prompts_.showMessage(fixedText(languageFile_, languageCode_, kEnglishOnly));
  switch (CheckBinEdits(false, {})) {
    case CornerCheck::Overlap:
      return tell("M_BIN_POINT_OVERLAP");
    case CornerCheck::NotNumber:
      return tell("M_BIN_DATA_NO_FLOAT");
    case CornerCheck::Fine:
      break;
  }
  ReadCorners();
  AddBinFromEdits();
  RefillBinGrid();
  ClearBinEdits();
  tell("M_BIN_ADD_POINT_SUCCESS");
  binsChanged_ = 1;
}

void TBinEdt::tbBinEdtModifyClick() {
  const QString name = edtName_->text();
  if (!IsAscii(name)) return prompts_.showMessage(fixedText(languageFile_, languageCode_, kEnglishOnly));
  if (IsBinNameFree(name)) return tell("M_BIN_DEL_NO_NAME");
  switch (CheckBinEdits(true, name)) {
    case CornerCheck::Overlap:
      return tell("M_BIN_POINT_MOD_OVERLAP");
    case CornerCheck::NotNumber:
      return tell("M_BIN_DATA_MOD_NO_FLOAT");
    case CornerCheck::Fine:
      break;
  }
  ReadCorners();
  ReplaceBinFromEdits(name);
  RefillBinGrid();
  ClearBinEdits();
  tell("M_BIN_MOD_POINT_SUCCESS");
  binsChanged_ = 1;
}

void TBinEdt::tbBinEdtDeleteClick() {
  if (IsBinNameFree(edtName_->text())) return tell("M_BIN_DEL_NO_NAME");
  const bool removed = RemoveMarkedRecords(bins_) > 0;
  RefillBinGrid();
  ClearBinEdits();
  if (removed) tell("M_BIN_DEL_POINT_SUCCESS");
  binsChanged_ = 1;
}

void TBinEdt::refuseEllipse(EllipseCheck check) const {
  switch (check) {
    case EllipseCheck::SameCentre:
      return tell("M_ELPS_POINT_MOD_OVERLAP");
    case EllipseCheck::NotNumber:
      return tell("M_ELPS_DATA_NO_FLOAT");
    case EllipseCheck::CentreOutOfRange:
      return tell("M_ELPS_XY_DATA_ERROR");
    case EllipseCheck::AxisOutOfRange:
      return tell("M_ELPS_AB_DATA_ERROR");
    case EllipseCheck::AngleOutOfRange:
      return tell("M_ELPS_ANGLE_DATA_ERROR");
    case EllipseCheck::Fine:
      return;
  }
}

void TBinEdt::refuseCctName() const {
  prompts_.showMessage(GetMsg("M_CHK_INPUT_NUMBERS") + QStringLiteral("(") + GetMsg("lbElpsName.Caption") +
                       QStringLiteral(" 2700~8000)"));
}

void TBinEdt::tbElpsEdtAddClick() {
  const QString name = edtElpsName_->text();
  if (IsEmptyName(name)) return tell("M_ELPS_USE_EMPTY_NAME");
  // "03000" would be stored as "3000": it repeats an ellipse of that name as well.
  const auto normalised = NormalisedCctName(eightBit(name));
  if (!IsEllipseNameFree(name) || (normalised && !IsEllipseNameFree(QString::fromStdString(*normalised))))
    return tell("M_ELPS_USE_REPEAT_NAME");
  const EllipseCheck check = CheckEllipseEdits();
  if (!CheckCctName()) return refuseCctName();
  if (check != EllipseCheck::Fine) return refuseEllipse(check);
  AddEllipseFromEdits();
  RefillEllipseGrid();
  ClearEllipseEdits();
  tell("M_ELPS_ADD_POINT_SUCCESS");
  ellipsesChanged_ = 1;
}

void TBinEdt::tbElpsEdtModifyClick() {
  const QString name = edtElpsName_->text();
  if (IsEllipseNameFree(name)) return tell("M_ELPS_NAME_NONEXIST_NAME");
  const EllipseCheck check = CheckEllipseEdits();
  if (!CheckCctName()) return refuseCctName();
  if (check != EllipseCheck::Fine) return refuseEllipse(check);
  // The ellipse found under the name as typed takes the normalised name.
  ReplaceEllipseFromEdits(name);
  RefillEllipseGrid();
  ClearEllipseEdits();
  tell("M_ELPS_MOD_POINT_SUCCESS");
  ellipsesChanged_ = 1;
}

void TBinEdt::tbElpsEdtDeleteClick() {
  if (IsEllipseNameFree(edtElpsName_->text())) return tell("M_ELPS_DEL_NO_NAME");
  const bool removed = RemoveMarkedRecords(ellipses_) > 0;
  RefillEllipseGrid();
  ClearEllipseEdits();
  if (removed) tell("M_ELPS_DEL_POINT_SUCCESS");
  ellipsesChanged_ = 1;
}

void TBinEdt::sChkBinEdtOverlapClick() { allowOverlap_ = sChkBinEdtOverlap_->isChecked() ? 1 : 0; }

}  // namespace orva
