/*
 * Builds the view's load and save popup menus from one table and binds their items to the file and
 * report commands. MakeViewFileMenus must run first: it registers each action in the component
 * list under its name, and ConnectViewFileMenus finds the actions there by the same names. The
 * name strings are thus the only link between an item and its command, and renaming one means
 * changing both places.
 */
#include "view/page/view_files_menus.h"

#include <QAction>
#include <functional>

#include "view/page/view_files.h"
#include "view/page/view_reports.h"

namespace orva {
namespace {

enum class Menu { Load, Save };
// Header is a visible, disabled title line and Command a visible item that can be chosen. Hidden
// and HiddenHeader items are created and registered but not displayed, so a lookup by name still
// finds them.
enum class Kind { Header, Command, Hidden, HiddenHeader };

// One row of the table. The name is the key for the component list, while the caption is only the
// first text shown and can change without breaking a binding.
struct MenuItem {
  Menu menu;
  const char* name;
  const char* caption;
  Kind kind;
};

// Captions as the form has them; the caption loader replaces most.
constexpr MenuItem kItems[] = {
    {Menu::Load, "loadF1", "-General Format-", Kind::Header},
    {Menu::Load, "loadF2", "ORVA ONE File", Kind::Command},
    {Menu::Load, "miLoadMultiRecoeds", "ORVA ONE File (multiple within 1 file)", Kind::Command},
    {Menu::Load, "miLoadCompareFile", "load compare mode", Kind::Hidden},
    {Menu::Load, "loadF3", "-Spectrum Format-", Kind::Header},
    {Menu::Load, "loadF4", "Watts  ", Kind::Command},
    {Menu::Load, "loadF5", "Milliwatts  ", Kind::Command},
    {Menu::Load, "loadF6", "Microwatts  ", Kind::Command},
    {Menu::Load, "N1", "-CS2000 Format-", Kind::HiddenHeader},
    {Menu::Load, "loadF7", "CS2000 File", Kind::Hidden},
    {Menu::Save, "N4", "-One Record To One File-", Kind::Header},
    {Menu::Save, "miSaveSelData2Each", "Save Selected Data", Kind::Command},
    {Menu::Save, "miSaveAllData2Each", "Save All Data", Kind::Command},
    {Menu::Save, "N5", "[Multi Records To One File]", Kind::Header},
    {Menu::Save, "miSaveSelData2One", "Save Selected Data", Kind::Hidden},
    {Menu::Save, "miSaveAllData2One", "Save All Data", Kind::Command},
    {Menu::Save, "N3", "-Save Image-", Kind::Header},
    {Menu::Save, "miSaveImage", "Save View Image", Kind::Command},
    {Menu::Save, "N2", "-Save Report-", Kind::Header},
    {Menu::Save, "miSaveSelData2Rep", "Save Selected Data To Report", Kind::Hidden},
    {Menu::Save, "miSaveAllData2Rep", "Save All Data To Report", Kind::Hidden},
    {Menu::Save, "miSaveSelData2RepPDF", "Save Selected Data To Report(PDF)", Kind::Command},
    {Menu::Save, "miSaveAllData2RepPDF", "Save All Data To Report(PDF)", Kind::Command},
    {Menu::Save, "miSaveSelDataToOrva", "Save to MultiSpectra Report (MAX=8)", Kind::Command},
};

}  // namespace

ViewFileMenus MakeViewFileMenus(QWidget* owner, ComponentList& components) {
  ViewFileMenus menus;
  menus.popLaod = components.add(new QMenu(owner), QStringLiteral("popLaod"), "TPopupMenu");
  menus.popSave = components.add(new QMenu(owner), QStringLiteral("popSave"), "TPopupMenu");
  // Items are appended in table order, so a title line must stand directly before the commands it
  // heads; load and save rows go to separate menus and do not affect each other's order.
  for (const MenuItem& item : kItems) {
    QMenu* menu = item.menu == Menu::Load ? menus.popLaod : menus.popSave;
    QAction* action = components.add(menu->addAction(QLatin1String(item.caption)), QLatin1String(item.name), "TMenuItem");
    action->setEnabled(item.kind != Kind::Header && item.kind != Kind::HiddenHeader);
    action->setVisible(item.kind != Kind::Hidden && item.kind != Kind::HiddenHeader);
  }
  return menus;
}

// Each lambda holds a reference to files or reports, so both must live as long as the actions can
// be triggered. For example, choosing "Milliwatts" triggers loadF5, which calls LoadFiles(false,
// 1): the all-files filter with milliwatts as the unit. Run this once per set of menus, since a
// second run would connect the commands again and each click would execute them twice.
void ConnectViewFileMenus(const ComponentList& components, ViewFiles& files, ViewReports& reports) {
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"loadF2", [&files] { files.LoadFiles(true, 1); }},
      {"loadF4", [&files] { files.LoadFiles(false, 2); }},
      {"loadF5", [&files] { files.LoadFiles(false, 1); }},
      {"loadF6", [&files] { files.LoadFiles(false, 0); }},
      {"miLoadMultiRecoeds", [&files] { files.LoadMultiRecords(); }},
      {"miLoadCompareFile", [&files] { files.LoadCompareFile(); }},
      {"loadF7", [&files] { files.LoadSpectrumTextFiles(); }},
      {"miSaveSelData2Each", [&files] { files.SaveRowsToFiles(true); }},
      {"miSaveAllData2Each", [&files] { files.SaveRowsToFiles(false); }},
      {"miSaveAllData2One", [&files] { files.SaveAllToOneFile(); }},
      {"miSaveImage", [&files] { files.SaveImage(); }},
      {"miSaveSelData2RepPDF", [&reports] { reports.SaveReports(true, true, false); }},
      {"miSaveAllData2RepPDF", [&reports] { reports.SaveReports(false, true, false); }},
      {"miSaveSelDataToOrva", [&reports] { reports.SaveReports(true, true, true); }},
      {"miSaveSelData2Rep", [&reports] { reports.SaveReports(true, false, false); }},
      {"miSaveAllData2Rep", [&reports] { reports.SaveReports(false, false, false); }},
  };
  // A name without a registered action is passed over silently, so a misspelt one shows up only as
  // an item that does nothing. The connection stores its own copy of the command, which lets the
  // local array go away, and having the action as context ends the connection with it.
  for (const auto& [name, command] : commands)
    if (auto* action = components.find<QAction>(QLatin1String(name)))
      QObject::connect(action, &QAction::triggered, action, command);
}

}  // namespace orva
