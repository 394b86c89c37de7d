/*
 * Shows five items as pairs of labels, where the text of a name label is itself the stored choice.
 * SetItemNames writes those texts, ItemNames reads them back, and ShowValues uses each one to look
 * up the value and unit. Names therefore have to be set before values are shown, and changing a
 * name leaves the old value standing until the next ShowValues.
 */
#include "view/quick/frm_basic.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>

#include "data/items/item_dictionary.h"
#include "data/items/shown_value.h"
#include "view/record_table/sp_exp_bset.h"

namespace orva {
TfrmBasic::TfrmBasic(QWidget* parent) : QWidget(parent), columnSetup_(std::make_unique<TSpExpBSet>()) {
  nameComponent(this, QStringLiteral("frmBasic"), "TfrmBasic");
  auto* grid = new QGridLayout(this);
  QFont nameFont = font();
  nameFont.setPointSize(nameFont.pointSize() + 2);
  QFont valueFont = font();
  valueFont.setPointSize(valueFont.pointSize() + 6);
  valueFont.setBold(true);
  // The labels belong to this widget as their Qt parent, and the arrays only point to them. Index
  // 0 is slName1 and slValue1.
  for (int i = 0; i < kItems; ++i) {
    names_[i] = components_.add(new QLabel(this), QStringLiteral("slName%1").arg(i + 1), "TsLabel");
    values_[i] = components_.add(new QLabel(QStringLiteral("0"), this), QStringLiteral("slValue%1").arg(i + 1), "TsLabel");
    names_[i]->setFont(nameFont);
    values_[i]->setFont(valueFont);
    values_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(names_[i], i, 0);
    grid->addWidget(values_[i], i, 1);
  }
  grid->setColumnStretch(1, 1);
}

// Defaulted here, where TSpExpBSet is complete for the unique_ptr.
TfrmBasic::~TfrmBasic() = default;

void TfrmBasic::SetItemNames(const QStringList& names) {
  // value() gives an empty text past the end, so a short list blanks the remaining names and a
  // sixth entry is ignored.
  for (int i = 0; i < kItems; ++i) names_[i]->setText(names.value(i));
}

QStringList TfrmBasic::ItemNames() const {
  QStringList names;
  for (const QLabel* label : names_) names << label->text();
  return names;
}

void TfrmBasic::ShowRecord(const TSPTankQItem& entry, std::uint8_t luxFlag) {
  // Has to run before ShowValues, which looks items up by these texts. The new name stays in the
  // label for later calls; a flag other than 0 or 1 changes nothing.
  for (QLabel* label : names_) {
    if (label->text() == QLatin1String("LUX") && luxFlag == 0) label->setText(QStringLiteral("Lv"));
    else if (label->text() == QLatin1String("Lv") && luxFlag == 1) label->setText(QStringLiteral("LUX"));
  }
  ShowValues(&entry);
}

void TfrmBasic::ShowValues(const TSPTankQItem* entry) {
  const NumberSeparators separators = NumberSeparatorsOf(QLocale::system());
  for (int i = 0; i < kItems; ++i) {
    const QString name = names_[i]->text();
    const std::string text = ItemShownText(name, entry, separators);
    // Compared before the unit is added, so that "N/A" stands without one.
    values_[i]->setText(text == kNotApplicableText ? QStringLiteral("N/A")
                                                   : QString::fromStdString(text) + ItemUnitText(name));
  }
}

void TfrmBasic::Reset() {
  for (QLabel* label : values_) label->setText(QStringLiteral("0"));
}

}  // namespace orva
