#include "app/ui/component_list.h"

#include <QVariant>

namespace orva {

QString vclClassOf(const QObject* component) { return component->property(kVclClassProperty).toString(); }

void nameComponent(QObject* object, const QString& name, const char* vclClass) {
  object->setObjectName(name);
  object->setProperty(kVclClassProperty, QString::fromLatin1(vclClass));
}

void ComponentList::adopt(QObject* component, const QString& name, const char* vclClass) {
  nameComponent(component, name, vclClass);
  components_.emplace_back(component);
}

std::vector<QObject*> ComponentList::components() const {
  std::vector<QObject*> alive;
  alive.reserve(components_.size());
  for (const auto& component : components_)
    if (component) alive.push_back(component.data());
  return alive;
}

QObject* ComponentList::find(const QString& name) const {
  for (const auto& component : components_)
    if (component && component->objectName() == name) return component.data();
  return nullptr;
}

}  // namespace orva
