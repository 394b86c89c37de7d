#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

namespace orva {

// The dynamic property that holds a component's framework class ("TButton", "TsLabel" ...);
// re-captioning goes by it.
inline constexpr char kVclClassProperty[] = "vclClass";

// The framework class of a component, empty when it has none.
QString vclClassOf(const QObject* component);

// Names an object and records its framework class: for a form itself and for what a form keeps
// outside its component list (timers, menu items).
void nameComponent(QObject* object, const QString& name, const char* vclClass);

// The components a form owns, in the order the form created them (the framework's
// component order). Re-captioning walks this list, so the components of a page embedded in
// the form stay with that page's own list.
class ComponentList {
 public:
  // Names the component, records its framework class and appends it; returns it.
  template <class T>
  T* add(T* component, const QString& name, const char* vclClass) {
    adopt(component, name, vclClass);
    return component;
  }

  // Components still alive, in order.
  std::vector<QObject*> components() const;
  QObject* find(const QString& name) const;
  template <class T>
  T* find(const QString& name) const {
    return qobject_cast<T*>(find(name));
  }

 private:
  void adopt(QObject* component, const QString& name, const char* vclClass);
  std::vector<QPointer<QObject>> components_;
};

}  // namespace orva
