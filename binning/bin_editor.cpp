#include "binning/bin_editor.h"

#include "platform/qt/form_components.h"

namespace orva {

TBinEdt::TBinEdt(QWidget* owner) : QWidget(owner, Qt::Window) {
  platform::nameComponent(this, "BinEdt", "TBinEdt");
}

}  // namespace orva
