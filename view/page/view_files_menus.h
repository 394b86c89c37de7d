#pragma once
// The measurement view's load menu `popLaod` and save menu `popSave` (files, picture, reports).
#include <QMenu>

#include "app/ui/component_list.h"

namespace orva {

class ViewFiles;
class ViewReports;

struct ViewFileMenus {
  QMenu* popLaod = nullptr;
  QMenu* popSave = nullptr;
};

// Both menus with their items in order, each item named and appended to the components; headers
// are disabled, the items nothing shows are hidden.
ViewFileMenus MakeViewFileMenus(QWidget* owner, ComponentList& components);

// Binds every item that has a command to it.
void ConnectViewFileMenus(const ComponentList& components, ViewFiles& files, ViewReports& reports);

}  // namespace orva
