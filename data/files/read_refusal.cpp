/*
 * Turns a spectrum's range, the evaluation gate's verdict or the offending bytes into what a
 * refusal carries.
 */
#include "data/files/read_refusal.h"

#include "data/files/file_text.h"

namespace orva {

ReadRefusal NarrowRefusal(float first, float last) {
  ReadRefusal refusal;
  if (SpectrumCovers(first, last)) return refusal;
  refusal.code = ReadRefusalCode::Narrow;
  refusal.first = first;
  refusal.last = last;
  return refusal;
}

ReadRefusal SpectrumGateRefusal(SpectrumRefusal refusal) {
  ReadRefusal read;
  // Everything but Absurd becomes NotFinite, so call this only after the evaluation has failed.
  read.code = refusal == SpectrumRefusal::Absurd ? ReadRefusalCode::Absurd : ReadRefusalCode::NotFinite;
  return read;
}

QString RefusedText(std::string_view bytes) {
  constexpr qsizetype kShown = 40;
  // Decoded before cutting, so the cut cannot split a multi-byte UTF-8 sequence.
  const QString text = DecodeFileText(bytes, IsValidUtf8(bytes));
  return text.size() > kShown ? text.left(kShown) + QChar(0x2026) : text;
}

}  // namespace orva
