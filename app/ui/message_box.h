#pragma once
// The program's message boxes. A box is at least as wide as its title with the window manager's
// icon and buttons beside it: Qt sizes a box by its text, and a window manager cuts a title that
// its bar has no room for ("OR... NE").
#include <QMessageBox>
#include <QString>

class QWidget;

namespace orva {

// The width a title needs in a window's title bar.
int TitleBarWidth(const QString& title);

// The box, modal over parent; the button the user pressed.
QMessageBox::StandardButton ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           Qt::TextFormat format = Qt::AutoText);

}  // namespace orva
