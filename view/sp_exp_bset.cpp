/*
 * Makes an empty dialog under its owner and sets its component name.
 */
#include "view/sp_exp_bset.h"

#include "app/ui/component_list.h"

namespace orva {

TSpExpBSet::TSpExpBSet(QWidget* owner) : QDialog(owner) {
  nameComponent(this, QStringLiteral("SpExpBSet"), "TSpExpBSet");
}

}  // namespace orva
