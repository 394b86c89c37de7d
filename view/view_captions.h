#pragma once
// How the measurement view re-captions its own components (not those of its sub-frames), and
// the few captions it fixes after the language file has been read.
#include <QString>

#include "app/language/caption_rules.h"

namespace orva {

const CaptionRules& ViewCaptionRules();

// The captions no language file changes, applied last.
void ApplyViewFixedCaptions(const ComponentList& components);

// The rules and then the fixed captions.
void ApplyViewCaptions(const ComponentList& components, const IniFile& languageFile, const QString& code);

}  // namespace orva
