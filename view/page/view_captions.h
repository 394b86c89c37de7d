#pragma once
// How the measurement view re-captions its own components (not those of its sub-frames): every
// text from the language file, the sampling labels and the load menu's items included.
#include <QString>

#include "app/language/caption_rules.h"

namespace orva {

const CaptionRules& ViewCaptionRules();

void ApplyViewCaptions(const ComponentList& components, const IniFile& languageFile, const QString& code);

// The chromaticity diagrams' and the quick views' own components: their radio buttons and speed
// buttons, caption and hint, keeping their English where the language file has none.
void ApplyViewFrameCaptions(const ComponentList& components, const IniFile& languageFile,
                            const QString& code);

}  // namespace orva
