#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "binning/single_meter_page.h"
#include "data/queues/sp_tank_q.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace orva {

class TSpExpBSet;

// The pass/fail checker page: up to eight chosen quantities of the latest result, each checked
// row compared with its limits (both included), a tick or a cross per row, the verdict "P A S S"
// or "F A I L" with its sound, and the rows written to a result file. The quantities and limits
// live in [CHK_INFO] of the settings file; limits change only while the terms are unlocked, and
// captures are taken only while they are locked.
class TframeChecker : public SingleMeterPage {
  Q_OBJECT

 public:
  static constexpr int kRows = 8;
  // Images of the result column.
  static constexpr int kFailImage = 1;
  static constexpr int kPassImage = 2;

  TframeChecker(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
                std::uint8_t* passSound, std::uint8_t* failSound, std::int32_t* averagingCount,
                UserPrompts* prompts = nullptr, FileChooser* files = nullptr);
  ~TframeChecker() override;

  void LoadLanguage(const QString& code);

  TSPTankQItem* Capture();
  void ShowEntry(const TSPTankQItem& entry);
  void ShowValues(const TSPTankQItem& entry);
  // True for PASS.
  bool Evaluate();
  void PlayVerdictSound(bool pass);
  bool LimitsValid();
  void SaveLimits();
  void LoadLimits();
  void LoadQuantities(std::uint8_t illuminance);
  void SetRowVisible(int row, bool visible);
  // The result file's text of the rows as they stand.
  std::string ResultFileText() const;

  void sbtnChkCaptureClick();
  void sbtnChkLockClick();
  void ssbCHKlistClick();
  void sbtnSaveChkClick();

  bool locked() const { return locked_ != 0; }
  int resultImage(int row) const { return rows_[static_cast<std::size_t>(row - 1)].image; }
  const TSPTankQItem* lastEntry() const { return lastEntry_; }
  const TSPTankQMgr& queue() const { return queue_; }
  TSpExpBSet* columnSetup() const { return columnSetup_; }

 protected:
  void deviceChanged() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Row {
    QCheckBox* check = nullptr;
    QLabel* feature = nullptr;
    QLabel* value = nullptr;
    QLabel* result = nullptr;
    QLineEdit* minimum = nullptr;
    QLineEdit* maximum = nullptr;
    int image = kFailImage;
  };

  void build();
  void Init();
  void setResultImage(Row& row, int image);
  void setLockedLook(bool locked);
  void moveFocusTo(QLineEdit* target);

  std::uint8_t* passSound_;
  std::uint8_t* failSound_;
  TSPTankQMgr queue_;
  TSpExpBSet* columnSetup_ = nullptr;
  std::array<Row, kRows> rows_;
  QToolButton* sbtnChkLock_ = nullptr;
  QToolButton* ssbCHKlist_ = nullptr;
  QPlainTextEdit* sMemoChk_ = nullptr;
  QLabel* lbChkResult_ = nullptr;
  TSPTankQItem* lastEntry_ = nullptr;
  std::uint8_t initialised_ = 0;
  std::uint8_t locked_ = 1;
  std::uint8_t measuring_ = 0;
};

// The text up to the first of the unit letters "K", "%", "n", "m" and "u" ("5000K" gives "5000").
QString StripUnitLetters(const QString& text);

}  // namespace orva
