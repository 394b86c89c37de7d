#pragma once
// The caption rules both binning pages share, with each page's own rules after them.
#include <initializer_list>

#include "app/language/caption_rules.h"

namespace orva {

// Group boxes, combo boxes, speed buttons, check boxes, buttons, and the labels other than the
// run's times and counts; then pageRules. Only a rule's order within its class matters.
CaptionRules binningPageCaptionRules(std::initializer_list<CaptionRule> pageRules);

}  // namespace orva
