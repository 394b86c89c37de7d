#include "view/progress_window.h"

#include "platform/qt/form_components.h"

namespace orva {

TForm2::TForm2(QWidget* owner) : QWidget(owner, Qt::Window) {
  platform::nameComponent(this, "Form2", "TForm2");
}

}  // namespace orva
