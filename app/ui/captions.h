#pragma once
#include <QObject>
#include <QString>

namespace orva {

// A component's caption, whatever widget stands for it: a button's or label's text, a group
// box's title, a menu item's text, a page's tab. Empty for components without a caption.
QString captionOf(const QObject* component);
// False, and nothing changes, for a component without a caption.
bool setCaption(QObject* component, const QString& caption);
// The hint is the tool tip; false for a component that is neither a widget nor a menu item.
bool setHint(QObject* component, const QString& hint);

}  // namespace orva
