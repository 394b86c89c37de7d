#pragma once
// Forms and frames of the component framework stand as Qt widgets. Each component is a child
// widget named as the form names it, carrying the framework class it stands for in the dynamic
// property "vclClass", and each form keeps its components in the order it made them: the
// framework's component order, which re-captioning walks instead of searching the children.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <utility>
#include <vector>

namespace orva::platform {

using ComponentList = std::vector<QWidget*>;

inline constexpr const char* kVclClassProperty = "vclClass";

// Names an object and tags it with its framework class, for components that are no widget
// (timers, menu items) and so stay out of the component list.
inline void nameComponent(QObject* object, const char* name, const char* vclClass) {
  object->setObjectName(QString::fromLatin1(name));
  object->setProperty(kVclClassProperty, QString::fromLatin1(vclClass));
}

// Names a widget, tags it and appends it to the form's components.
template <class W>
W* registerComponent(ComponentList& components, W* widget, const char* name, const char* vclClass) {
  nameComponent(widget, name, vclClass);
  components.push_back(widget);
  return widget;
}

// Makes a component W(args..., parent) and registers it.
template <class W, class... Args>
W* addComponent(ComponentList& components, QWidget* parent, const char* name, const char* vclClass,
                Args&&... args) {
  return registerComponent(components, new W(std::forward<Args>(args)..., parent), name, vclClass);
}

inline QString vclClassOf(const QObject* object) { return object->property(kVclClassProperty).toString(); }

}  // namespace orva::platform
