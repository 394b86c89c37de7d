/*
 * Decides which captions and hints the view's components receive, by keeping tables of rules keyed
 * on component class and handing them to applyCaptionRules with the component list, the language
 * file and the language code. One table serves the page itself and a smaller one serves its
 * diagram and quick view frames. TfrmView::LoadLanguage runs both, the frames first. Neither table
 * depends on the language, so a change of language only means applying the same rules again with
 * another code.
 */
#include "view/page/view_captions.h"

namespace orva {
namespace {

// The three slider texts differ only in target, key suffix and fallback; the flag between the last
// two is true for all of them. The suffix brings its own leading dot.
CaptionText sliderText(CaptionTarget target, const char* suffix, const char* fallback) {
  return {target, QLatin1String(suffix), true, QLatin1String(fallback)};
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const CaptionRules& ViewCaptionRules() {
  // Where a class has both an entry for named components and a general one, the named entry stands
  // first, as with TsLabel, TsRadioButton and TMenuItem. Keep that order when adding entries.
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
      // The sampling labels and the load menu's items the form's rules left alone: without a
      // language file they keep their English.
      {QStringLiteral("TsLabel"),
       {QStringLiteral("slbsampfreq"), QStringLiteral("slbsampNum")},
       {},
       false,
       {ownCaption()}},
      {QStringLiteral("TsLabel"),
       {},
       {QStringLiteral("slName"), QStringLiteral("slValue"), QStringLiteral("sFea"), QStringLiteral("sVal")},
       false,
       {nameCaption("TsLabel")}},
      {QStringLiteral("TsRadioButton"),
       {QStringLiteral("srbFIT"), QStringLiteral("srbABS")},
       {},
       false,
       {nameHint("TsRadioButton")}},
      {QStringLiteral("TsRadioButton"),
       {},
       {},
       false,
       {nameCaption("TsRadioButton"), nameHint("TsRadioButton")}},
      {QStringLiteral("TMenuItem"),
       {QStringLiteral("loadF"), QStringLiteral("miSaveSelDataToOrva")},
       {},
       false,
       {ownCaption(), ownHint()}},
      {QStringLiteral("TMenuItem"), {}, {}, false, {nameCaption("TMenuItem"), nameHint("TMenuItem")}},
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

void ApplyViewCaptions(const ComponentList& components, const IniFile& languageFile, const QString& code) {
  applyCaptionRules(ViewCaptionRules(), components, languageFile, code);
}

// The caller passes one frame's components at a time, and both frames share the one table.
void ApplyViewFrameCaptions(const ComponentList& components, const IniFile& languageFile,
                            const QString& code) {
  // These rules use the components' own texts, where the page's table mostly goes by class name.
  // Other classes in a frame have no entry here, so a new kind of control needs one before this
  // call can caption it.
  static const CaptionRules rules = {
      {QStringLiteral("TsRadioButton"), {}, {}, false, {ownCaption(), ownHint()}},
      {QStringLiteral("TsSpeedButton"), {}, {}, false, {ownCaption(true), ownHint()}},
  };
  applyCaptionRules(rules, components, languageFile, code);
}

}  // namespace orva
