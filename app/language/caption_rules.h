#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "app/ini/ini_file.h"
#include "app/ui/component_list.h"

namespace orva {

enum class CaptionTarget { Caption, Hint, OffCaption, OnCaption };

// One text a rule sets: read from the language file under a key made of the component's
// name and a suffix (".Caption"), or under a fixed key shared by every such component.
struct CaptionText {
  CaptionTarget target;
  QString key;
  bool keyIsNameSuffix = true;
  QString fallback;
  // The two characters backslash and n become a line break.
  bool lineBreaks = false;
  // Put before the name in the key ("frameLog." + "sLabel1" + ".Caption"), for components
  // whose names other windows give to components with other texts.
  QString namePrefix = {};
  // When no section holds the key the component keeps the text it has, not the fallback.
  bool keepWhenMissing = false;
};

// How components of one framework class are re-captioned. A component takes the first rule
// of its class whose name and caption conditions it meets; a component that takes a rule
// but whose name begins with one of its skip prefixes is left alone, and so is a component
// that takes no rule. Prefixes compare exactly, case included, over the prefix's length.
struct CaptionRule {
  QString vclClass;
  QStringList onlyNamesBeginning;  // empty: every name
  QStringList skipNamesBeginning;
  bool onlyWithCaption = false;
  std::vector<CaptionText> texts;
};

using CaptionRules = std::vector<CaptionRule>;

// The text under name + ".Caption" or name + ".Hint".
CaptionText nameCaption(const char* fallback, bool lineBreaks = false);
// The caption and hint under name + ".Caption" and name + ".Hint", for components that show
// their form's English texts when the language file has none.
CaptionText ownCaption(bool lineBreaks = false);
CaptionText ownHint();
// The same under namePrefix + name + ".Caption".
CaptionText prefixedOwnCaption(const char* namePrefix);
CaptionText nameHint(const char* fallback);
// Every slider's off caption, on caption and hint, under the keys of slideVoice.
std::vector<CaptionText> sliderTexts();

// Walks the components in order and sets each one's texts from the section named by code
// (a key it lacks is read from "ENG").
void applyCaptionRules(const CaptionRules& rules, const ComponentList& components,
                       const IniFile& languageFile, const QString& code);

// The rules by which the main window re-captions its own components.
const CaptionRules& mainWindowCaptionRules();

}  // namespace orva
