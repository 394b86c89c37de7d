#pragma once
#include <QString>
#include <QWidget>

#include "app/ui/component_list.h"

namespace orva {

class IniFile;
class TSpLang;
struct FixedText;

// What every page and report form holds: its own component list, the language service and
// language file the main window hands it, and the code of the language it shows.
class PageFrame : public QWidget {
  Q_OBJECT

 public:
  const ComponentList& components() const { return components_; }
  TSpLang* languageService() const { return language_; }
  const QString& languageCode() const { return languageCode_; }

 protected:
  // The frame names itself `name`, of framework class `vclClass`.
  PageFrame(QWidget* parent, Qt::WindowFlags flags, const QString& name, const char* vclClass,
            TSpLang* language, const IniFile& languageFile);

  // A text the page shows in English without a language file, in the page's language: the
  // language service's when the page has one, else its own.
  QString Text(const FixedText& text) const;

  // A line in the middle of a page whose own content is not built yet.
  void showNote(const QString& note);

  ComponentList components_;
  TSpLang* const language_;
  const IniFile& languageFile_;
  QString languageCode_;
};

}  // namespace orva
