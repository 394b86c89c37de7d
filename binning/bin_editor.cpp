#include "binning/bin_editor.h"

#include "app/ui/component_list.h"

namespace orva {

TBinEdt::TBinEdt(QWidget* owner) : QWidget(owner, Qt::Window) {
  nameComponent(this, QStringLiteral("BinEdt"), "TBinEdt");
}

}  // namespace orva
