/*
 * Captions the view's components in two passes: a table of rules keyed by widget class, applied
 * with the language file, then a short list of fixed texts keyed by component name.
 * ApplyViewCaptions runs both passes in that order. The rule table is built once and shared by
 * later calls, while the fixed list is looked up afresh in the given components on each call.
 */
#include "view/view_captions.h"

#include "app/ui/captions.h"

namespace orva {
namespace {

// Builds one slider entry from a key suffix and a fallback text. QLatin1String only wraps the
// pointer without copying, so pass string literals, which live as long as the program.
CaptionText sliderText(CaptionTarget target, const char* suffix, const char* fallback) {
  return {target, QLatin1String(suffix), true, QLatin1String(fallback)};
}

}  // namespace

// The function-local static is built on the first call, and the returned reference stays valid
// until the program ends. TsRadioButton has two entries: the one naming srbFIT and srbABS carries
// only a hint, while the general one carries a caption and a hint.
const CaptionRules& ViewCaptionRules() {
  static const CaptionRules rules = {
      {QStringLiteral("TGroupBox"), {}, {}, false, {nameCaption("TGroupBox")}},
      {QStringLiteral("TsGroupBox"), {}, {QStringLiteral("sGroupBox2")}, false, {nameCaption("TsGroupBox")}},
      {QStringLiteral("TsComboBox"), {}, {}, false, {nameHint("TsComboBox Caption")}},
      {QStringLiteral("TsSpeedButton"),
       {},
       {},
       false,
       {nameCaption("TsSpeedButton", true), nameHint("TsSpeedButton")}},
      {QStringLiteral("TsCheckBox"), {}, {}, false, {nameHint("TsCheckBox")}},
      {QStringLiteral("TsTrackBar"), {}, {}, false, {nameHint("TsTrackBar")}},
      {QStringLiteral("TsTimePicker"), {}, {}, false, {nameHint("TsTimePicker")}},
      {QStringLiteral("TsMemo"), {}, {}, false, {nameHint("TsMemo")}},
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
       {QStringLiteral("slName"), QStringLiteral("slValue"), QStringLiteral("sFea"), QStringLiteral("slbsampfreq"),
        QStringLiteral("slbsampNum"), QStringLiteral("sVal")},
       false,
       {nameCaption("TsLabel")}},
      {QStringLiteral("TsRadioButton"), {QStringLiteral("srbFIT"), QStringLiteral("srbABS")}, {}, false,
       {nameHint("TsRadioButton")}},
      {QStringLiteral("TsRadioButton"), {}, {}, false, {nameCaption("TsRadioButton"), nameHint("TsRadioButton")}},
      {QStringLiteral("TMenuItem"),
       {},
       {QStringLiteral("loadF"), QStringLiteral("miSaveSelDataToOrva")},
       false,
       {nameCaption("TMenuItem"), nameHint("TMenuItem")}},
      {QStringLiteral("TsPanel"), {QStringLiteral("spLogV")}, {}, false, {nameHint("TsPanel")}},
      {QStringLiteral("TsSlider"),
       {},
       {},
       false,
       {sliderText(CaptionTarget::OffCaption, ".SliderCaptionOff", "TsSlider Off"),
        sliderText(CaptionTarget::OnCaption, ".SliderCaptionOn", "TsSlider On"),
        sliderText(CaptionTarget::Hint, ".Hint", "TsSlider")}},
  };
  return rules;
}

// Keep these texts in Latin-1, because QLatin1String reads one character per byte and would garble
// multi-byte UTF-8.
void ApplyViewFixedCaptions(const ComponentList& components) {
  static const std::pair<const char*, const char*> kFixed[] = {
      {"N5", "[Multi Records To One File]"},
      {"sSpeedButton2", "Avg capture"},
      {"loadF2", "ORVA ONE File"},
      {"miLoadMultiRecoeds", "ORVA ONE File (multiple within 1 file)"},
  };
  // A name that find does not return a component for is skipped, so the list may name components
  // that a given view lacks.
  for (const auto& [name, caption] : kFixed)
    if (QObject* component = components.find(QLatin1String(name))) setCaption(component, QLatin1String(caption));
}

void ApplyViewCaptions(const ComponentList& components, const IniFile& languageFile, const QString& code) {
  // The rules must run first: where a rule and the fixed list write the same component's caption,
  // the later write wins, and swapping the calls would let the language text replace the fixed
  // one.
  applyCaptionRules(ViewCaptionRules(), components, languageFile, code);
  ApplyViewFixedCaptions(components);
}

}  // namespace orva
