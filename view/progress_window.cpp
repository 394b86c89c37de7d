/*
 * Makes the progress window a separate window even under an owner.
 */
#include "view/progress_window.h"

#include "app/ui/component_list.h"

namespace orva {

TForm2::TForm2(QWidget* owner) : QWidget(owner, Qt::Window) {
  nameComponent(this, QStringLiteral("Form2"), "TForm2");
}

}  // namespace orva
