/*
 * Sends each prompt of the measurement view to one of two places. Messages, warnings and beeps go
 * to the main window's prompts if those were given, else to the page dialogs. File names and
 * confirmations go to the page dialogs in both cases, and the colour dialog is opened here
 * directly.
 */
#include "view/page/view_prompts.h"

#include <QColorDialog>
#include <QMessageBox>

#include "app/ui/user_prompts.h"
#include "data/queues/t_color_qcolor.h"

namespace orva {

QtViewPrompts::QtViewPrompts(QWidget* parent, UserPrompts* windowPrompts)
    : dialogs_(parent), parent_(parent), windowPrompts_(windowPrompts) {}

void QtViewPrompts::message(const QString& text) {
  if (windowPrompts_) return windowPrompts_->showMessage(text);
  dialogs_.message(text);
}

void QtViewPrompts::warning(const QString& caption, const QString& text, bool withCancel) {
  // This route takes the text alone; caption and withCancel count just for the page dialog.
  if (windowPrompts_) return windowPrompts_->showMessage(text);
  dialogs_.warning(caption, text, withCancel);
}

QString QtViewPrompts::openFile(const QString& filter) { return dialogs_.openFile(filter); }

QString QtViewPrompts::saveFile(const QString& filter) { return dialogs_.saveFile(filter); }

void QtViewPrompts::beep() {
  if (windowPrompts_) return windowPrompts_->beep();
  dialogs_.beep();
}

bool QtViewPrompts::confirm(const QString& caption, const QString& text) { return dialogs_.confirm(caption, text); }

bool QtViewPrompts::chooseColour(TColor& colour) {
  const QColor chosen = QColorDialog::getColor(QColorOf(colour), parent_);
  // A cancelled dialog returns an invalid colour, and `colour` must then stay untouched.
  if (!chosen.isValid()) return false;
  colour = TColorOf(chosen);
  return true;
}

}  // namespace orva
