#pragma once
// The spectrum text import's fault as the refusal the pages word.
#include "data/files/read_refusal.h"
#include "instrument/colour/spectrum_text_import.h"

namespace orva {

ReadRefusal SpectrumTextRefusal(const SpectrumTextFault& fault);

}  // namespace orva
