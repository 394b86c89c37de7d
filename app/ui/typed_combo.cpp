/*
 * Makes a combo box editable, then removes the completer that setEditable installs.
 */
#include "app/ui/typed_combo.h"

#include <QComboBox>

namespace orva {

void makeTypedEditable(QComboBox* box) {
  box->setEditable(true);
  box->setCompleter(nullptr);
  box->setInsertPolicy(QComboBox::NoInsert);
}

}  // namespace orva
