/*
 * Re-captions a window's components from a table of rules. applyCaptionRules walks the list, has
 * ruleFor pick a rule for each component, builds a language-file key for each text of that rule
 * and hands what it finds to setText. The small builders make the entries from which
 * mainWindowCaptionRules assembles its table. No state but that table outlives a call, so a
 * language switch is simply another walk with a different code.
 */
#include "app/language/caption_rules.h"

#include <algorithm>

#include "app/language/language_files.h"
#include "app/ui/captions.h"
#include "app/ui/slider_switch.h"

namespace orva {
namespace {

bool beginsWithAny(const QString& name, const QStringList& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const QString& prefix) { return name.startsWith(prefix); });
}

// The first fit ends the search, so a narrow rule has to stand before a general one of the same
// class. The pointer refers into rules and holds only while that vector is unchanged.
const CaptionRule* ruleFor(const CaptionRules& rules, const QObject* component) {
  const QString vclClass = vclClassOf(component);
  const QString name = component->objectName();
  for (const CaptionRule& rule : rules) {
    if (rule.vclClass != vclClass) continue;
    // beginsWithAny is false for an empty list, so without the emptiness check a rule with no name
    // condition would fit no component.
    if (!rule.onlyNamesBeginning.isEmpty() && !beginsWithAny(name, rule.onlyNamesBeginning))
      continue;
    if (rule.onlyWithCaption && captionOf(component).isEmpty()) continue;
    return &rule;
  }
  return nullptr;
}

void setText(QObject* component, CaptionTarget target, const QString& text) {
  switch (target) {
    case CaptionTarget::Caption:
      setCaption(component, text);
      return;
    case CaptionTarget::Hint:
      setHint(component, text);
      return;
    case CaptionTarget::OffCaption:
      // The rule was chosen by class name, not by C++ type, so a component that is no SliderSwitch
      // is passed over here.
      if (auto* slider = qobject_cast<SliderSwitch*>(component)) slider->setOffCaption(text);
      return;
    case CaptionTarget::OnCaption:
      if (auto* slider = qobject_cast<SliderSwitch*>(component)) slider->setOnCaption(text);
      return;
  }
}

}  // namespace

CaptionText nameCaption(const char* fallback, bool lineBreaks) {
  return {CaptionTarget::Caption, QStringLiteral(".Caption"), true, QLatin1String(fallback),
          lineBreaks};
}

// The last value sets keepWhenMissing; the empty fallback is then never written.
CaptionText ownCaption(bool lineBreaks) {
  return {CaptionTarget::Caption, QStringLiteral(".Caption"), true, {}, lineBreaks, {}, true};
}

CaptionText ownHint() { return {CaptionTarget::Hint, QStringLiteral(".Hint"), true, {}, false, {}, true}; }

CaptionText prefixedOwnCaption(const char* namePrefix) {
  return {
      CaptionTarget::Caption, QStringLiteral(".Caption"), true, {}, false, QLatin1String(namePrefix), true};
}

CaptionText nameHint(const char* fallback) {
  return {CaptionTarget::Hint, QStringLiteral(".Hint"), true, QLatin1String(fallback)};
}

std::vector<CaptionText> sliderTexts() {
  return {
      {CaptionTarget::OffCaption, QStringLiteral("slideVoice.SliderCaptionOff"), false,
       QStringLiteral("TsSlider Off")},
      {CaptionTarget::OnCaption, QStringLiteral("slideVoice.SliderCaptionOn"), false,
       QStringLiteral("TsSlider On")},
      {CaptionTarget::Hint, QStringLiteral("slideVoice.Hint"), false, QStringLiteral("TsSlider")},
  };
}

void applyCaptionRules(const CaptionRules& rules, const ComponentList& components,
                       const IniFile& languageFile, const QString& code) {
  for (QObject* component : components.components()) {
    const CaptionRule* rule = ruleFor(rules, component);
    // The skip list is tested after the choice, so a TsSpeedButton named "ssb_1" stops here and
    // doesn't go on to a later rule of its class.
    if (rule == nullptr || beginsWithAny(component->objectName(), rule->skipNamesBeginning))
      continue;
    for (const CaptionText& text : rule->texts) {
      // Item S1 with the prefix "PopupMenu1." gives "PopupMenu1.S1.Caption". A fixed key ignores
      // both the name and namePrefix.
      const QString key =
          text.keyIsNameSuffix ? text.namePrefix + component->objectName() + text.key : text.key;
      // Asks the same two sections as languageText; without this test the empty fallback would
      // wipe the caption. The text kept is the one on show now, which an earlier call for another
      // language may have set.
      if (text.keepWhenMissing && !languageFile.find(code, key) &&
          !languageFile.find(QLatin1String(kDefaultLanguageCode), key))
        continue;
      QString value = languageText(languageFile, code, key, text.fallback);
      // The ini reader unescapes nothing: Dark\nRef arrives as nine characters and leaves as
      // eight, with a real line break.
      if (text.lineBreaks) value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
      setText(component, text.target, value);
    }
  }
}

// Built on the first call and kept, so pointers into it stay valid. The order of the two
// TsRadioButton rules matters: "srbFIT1" meets the first and gets a hint alone, while "srbOther"
// fails its name condition and takes the second, with caption and hint. A fallback such as
// "TsButton" is what the user sees when neither section has the key.
const CaptionRules& mainWindowCaptionRules() {
  static const CaptionRules rules = {
      {QStringLiteral("TGroupBox"), {}, {}, false, {nameCaption("TGroupBox")}},
      {QStringLiteral("TsGroupBox"), {}, {}, false, {nameCaption("TsGroupBox")}},
      {QStringLiteral("TsComboBox"), {}, {}, false, {nameHint("TsComboBox Caption")}},
      {QStringLiteral("TsSpeedButton"), {}, {QStringLiteral("ssb_")}, false,
       {nameCaption("TsSpeedButton", true), nameHint("TsSpeedButton")}},
      {QStringLiteral("TsCheckBox"), {}, {}, false, {nameHint("TsCheckBox")}},
      {QStringLiteral("TCheckBox"), {}, {QStringLiteral("CheckBox")}, false,
       {{CaptionTarget::Caption, QStringLiteral("S1.Caption"), false, QStringLiteral("TCheckBox")},
        ownHint()}},
      {QStringLiteral("TsButton"), {}, {}, false, {nameCaption("TsButton"), nameHint("TsButton")}},
      {QStringLiteral("TButton"), {}, {}, false, {nameCaption("TButton"), nameHint("TButton")}},
      {QStringLiteral("TLabel"),
       {},
       {QStringLiteral("lblStartTime"), QStringLiteral("lblStopTime"), QStringLiteral("lblInterval"),
        QStringLiteral("lblTotal"), QStringLiteral("lblRemain")},
       false,
       {nameCaption("TLabel", true)}},
      {QStringLiteral("TsLabel"),
       {},
       {QStringLiteral("slName"), QStringLiteral("slValue"), QStringLiteral("sFea"),
        QStringLiteral("slbCopyright"), QStringLiteral("sVal")},
       true,
       {nameCaption("TsLabel")}},
      {QStringLiteral("TsRadioButton"), {QStringLiteral("srbFIT"), QStringLiteral("srbABS")}, {},
       false, {nameHint("TsRadioButton")}},
      {QStringLiteral("TsRadioButton"), {}, {}, false,
       {nameCaption("TsRadioButton"), nameHint("TsRadioButton")}},
      {QStringLiteral("TsTrackBar"), {}, {}, false, {nameHint("TsTrackBar")}},
      {QStringLiteral("TsTimePicker"), {}, {}, false, {nameHint("TsTimePicker")}},
      {QStringLiteral("TsPanel"), {QStringLiteral("spLogV")}, {}, false, {nameHint("TsPanel")}},
      {QStringLiteral("TsMemo"), {}, {}, false, {nameHint("TsMemo")}},
      {QStringLiteral("TsSlider"), {}, {}, false, sliderTexts()},
      {QStringLiteral("TsTabSheet"), {}, {}, false, {ownCaption()}},
      // The device tree's menu: its item S1 shares its name with the check boxes' caption key.
      {QStringLiteral("TMenuItem"), {}, {}, false, {prefixedOwnCaption("PopupMenu1.")}},
  };
  return rules;
}

}  // namespace orva
