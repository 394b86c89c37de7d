#include "binning/page_caption_rules.h"

namespace orva {

CaptionRules binningPageCaptionRules(std::initializer_list<CaptionRule> pageRules) {
  const QStringList skippedLabels = {QStringLiteral("lblStartTime"), QStringLiteral("lblStopTime"),
                                     QStringLiteral("lblInterval"), QStringLiteral("lblTotal"),
                                     QStringLiteral("lblRemain")};
  CaptionRules rules = {
      {QStringLiteral("TGroupBox"), {}, {}, false, {nameCaption("TGroupBox")}},
      {QStringLiteral("TsComboBox"), {}, {}, false, {nameHint("TsComboBox Caption")}},
      {QStringLiteral("TsSpeedButton"),
       {},
       {},
       false,
       {nameCaption("TsSpeedButton", true), nameHint("TsSpeedButton")}},
      {QStringLiteral("TsCheckBox"), {}, {}, false, {nameHint("TsCheckBox")}},
      {QStringLiteral("TsButton"), {}, {}, false, {nameCaption("TsButton"), nameHint("TsButton")}},
      {QStringLiteral("TButton"), {}, {}, false, {nameCaption("TButton"), nameHint("TButton")}},
      {QStringLiteral("TLabel"), {}, skippedLabels, false, {nameCaption("TLabel", true)}},
  };
  rules.insert(rules.end(), pageRules);
  return rules;
}

}  // namespace orva
