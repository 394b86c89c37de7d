#pragma once
// The BASIC panel: five chosen items of the shown entry, each with its value and unit.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "app/ui/component_list.h"
#include "data/queues/sp_tank_q_item.h"

class QLabel;

namespace orva {

class TSpExpBSet;

class TfrmBasic : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kItems = 5;

  explicit TfrmBasic(QWidget* parent = nullptr);
  ~TfrmBasic() override;

  // The item names shown in slName1 ... slName5.
  void SetItemNames(const QStringList& names);
  QStringList ItemNames() const;
  // Swaps "LUX" and "Lv" in the names by the flag, then shows the entry's values.
  void ShowRecord(const TSPTankQItem& entry, std::uint8_t luxFlag);
  // The values of the entry (none: the texts for no entry) as they are shown: the item's text
  // and unit, or "N/A" where a person reads no value (ItemShownText).
  void ShowValues(const TSPTankQItem* entry);
  // Every value "0".
  void Reset();

  QLabel* nameLabel(int i) const { return names_[i]; }
  QLabel* valueLabel(int i) const { return values_[i]; }
  const ComponentList& components() const { return components_; }
  // The panel's own column-setup dialog, made hidden without an owner window.
  TSpExpBSet* columnSetup() const { return columnSetup_.get(); }

 private:
  ComponentList components_;
  std::unique_ptr<TSpExpBSet> columnSetup_;
  QLabel* names_[kItems] = {};
  QLabel* values_[kItems] = {};
};

}  // namespace orva
