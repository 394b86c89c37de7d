#include "view/sp_exp_bset.h"

#include "platform/qt/form_components.h"

namespace orva {

TSpExpBSet::TSpExpBSet(QWidget* owner) : QDialog(owner) {
  platform::nameComponent(this, "SpExpBSet", "TSpExpBSet");
}

}  // namespace orva
