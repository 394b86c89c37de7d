#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "app/ini/ini_file.h"
#include "app/ui/component_list.h"
#include "app/ui/user_prompts.h"
#include "data/bins/bin_checks.h"
#include "data/bins/bin_records.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace orva {

// The BIN Editor: the current bin set's ordered lists of bins and ellipses, edited through the
// edit boxes and commands of its two panels, one panel shown at a time. The binning page opens
// it modally, asks afterwards which list changed, and has it read and write bin files.
class TBinEdt : public QDialog {
  Q_OBJECT

 public:
  // Without prompts the editor answers its message boxes with Qt dialogs of its own. Captions
  // and messages come from the language file at languageFilePath.
  explicit TBinEdt(QWidget* owner = nullptr, UserPrompts* prompts = nullptr,
                   QString languageFilePath = QString());
  ~TBinEdt() override;

  // Replaces both lists with the file's bins and ellipses and edtTitle with its title; false
  // when the file cannot be read or its ellipse part breaks off (what was read stays). The
  // changed flags stay as they are.
  bool LoadBinFile(const QString& path);
  // Writes the title of edtTitle and the given records as a bin file; true only when the whole
  // file was written. An existing file is replaced only by a complete new one.
  bool SaveBinFile(const QString& path, std::span<const TBinRecord> bins,
                   std::span<const TEllipseRecord> ellipses);

  void SetLanguageCode(const QString& code);
  void ShowEllipsePanel(bool ellipses);
  // Captions the form from the language file's section `code`.
  void LoadLanguage(const QString& code);
  // 1 (and cleared) when the bins changed since the last call, else 2 (and cleared) when the
  // ellipses changed, else 0.
  int TakeChanges();

  const std::vector<TBinRecord>& bins() const { return bins_; }
  const std::vector<TEllipseRecord>& ellipses() const { return ellipses_; }
  // The title as the editor last closed.
  const QString& keptTitle() const { return keptTitle_; }
  const ComponentList& components() const { return components_; }

  // The form's commands, as its buttons, check box and grids call them.
  void tbBinEdtAddClick();
  void tbBinEdtModifyClick();
  void tbBinEdtDeleteClick();
  void tbElpsEdtAddClick();
  void tbElpsEdtModifyClick();
  void tbElpsEdtDeleteClick();
  void sChkBinEdtOverlapClick();
  void tbBinEdtCloseClick();
  void tbElpsEdtCloseClick();
  void sgBinTlbClick();
  void sgElpsTlbClick();
  // A mouse button released over the cell in grid row `row` (0 for the title row).
  void sgBinTlbMouseUp(int row, int column);
  void sgElpsTlbMouseUp(int row, int column);

 protected:
  void showEvent(QShowEvent* event) override;
  // Closing any other way than the bin panel's Close button: no checks.
  void reject() override;

 private:
  void build();
  QWidget* buildBinPanel();
  QWidget* buildEllipsePanel();
  QLineEdit* addEdit(QWidget* parent, const char* name);
  QLabel* addLabel(QWidget* parent, const char* name, const char* caption);
  QTableWidget* addGrid(QWidget* parent, const char* name);
  struct CommandButton;
  // A panel's three record commands, one under the other, in the column.
  void addCommandButtons(QWidget* group, QVBoxLayout* column, const std::array<CommandButton, 3>& buttons);
  bool eventFilter(QObject* watched, QEvent* event) override;

  QString GetMsg(const char* key) const;
  void tell(const char* key) const;
  void FormClose();

  CornerTexts cornerTexts() const;
  // The record the edit boxes describe, with delete mark 0; no bin when a corner is no number.
  std::optional<TBinRecord> binFromEdits() const;
  TEllipseRecord ellipseFromEdits() const;
  EllipseTexts ellipseTexts() const;
  QString recordName(const char (&field)[kBinNameField]) const;
  bool IsBinNameFree(const QString& name) const;
  bool IsEllipseNameFree(const QString& name) const;
  static bool IsEmptyName(const QString& text);
  static bool IsAscii(const QString& text);
  CornerCheck CheckBinEdits(bool excludeName, const QString& excluded) const;
  void ReadCorners();
  EllipseCheck CheckEllipseEdits() const;
  bool CheckCctName();
  void refuseEllipse(EllipseCheck check) const;
  void refuseCctName() const;
  bool AddBinFromEdits();
  bool AddEllipseFromEdits();
  bool ReplaceBinFromEdits(const QString& name);
  bool ReplaceEllipseFromEdits(const QString& name);
  void ClearBinEdits();
  void ClearEllipseEdits();
  void RefillBinGrid();
  void RefillEllipseGrid();
  // The grids' titles that are words, in the language of the last LoadLanguage.
  void ShowGridTitles();
  void toggleDeleteMark(QTableWidget* grid, int row, std::uint8_t& mark);

  std::unique_ptr<UserPrompts> ownPrompts_;
  UserPrompts& prompts_;
  QString languageFilePath_;
  IniFile languageFile_;
  QString languageCode_;
  QString keptTitle_;
  ComponentList components_;
  struct GridTitles {
    QString binName = QStringLiteral("Point Name");
    QString mark = QStringLiteral("Del");
    QString ellipseName = QStringLiteral("Ellipse Name");
    QString angle = QStringLiteral("Angle");
  };
  GridTitles gridTitles_;

  std::vector<TBinRecord> bins_;
  std::vector<TEllipseRecord> ellipses_;
  std::uint8_t allowOverlap_ = 0;
  std::uint8_t binsChanged_ = 0;
  std::uint8_t ellipsesChanged_ = 0;

  QWidget* sPnBIN_ = nullptr;
  QWidget* sPnElps_ = nullptr;
  QLineEdit* edtTitle_ = nullptr;
  QLineEdit* edtName_ = nullptr;
  QLineEdit* cornerEdits_[8] = {};
  QCheckBox* sChkBinEdtOverlap_ = nullptr;
  QTableWidget* sgBinTlb_ = nullptr;
  QLineEdit* edtElpsName_ = nullptr;
  // Centre x, centre y, a, b and angle.
  QLineEdit* ellipseEdits_[5] = {};
  QTableWidget* sgElpsTlb_ = nullptr;
};

}  // namespace orva
