// A typed text through the number routines the gain, log and exposure boxes share. The gain box
// reads its 8-bit text, the others their 16-bit one: for a short ASCII text both give the same
// number. The exposure box puts the digits it keeps before " ms" and strips the unit again: it
// must get those digits back, or -1 where they hold no 32-bit number.
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/items/numeric_text.h"
#include "instrument/text/text_routines.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

const char16_t* Wide(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const QString text = QString::fromUtf8(bytes.c_str());
  const QByteArray latin1 = text.toLatin1();

  const float wide = WStrToFloat(Wide(text));
  WStrToRoundedInt(Wide(text));
  const float narrow = StrToFloatAny(latin1.constData());
  const bool shortAscii =
      text.size() < 128 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
  if (shortAscii && !SameFloat(wide, narrow)) std::abort();

  IsNumberText(text);
  IsNumberAnsi(std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size())));
  StripUnitToInt(text);
  const QString digits = DigitsOnly(text);
  const std::int32_t code = StripUnitToInt(digits + QStringLiteral(" ms"));
  const std::string kept = digits.toStdString();
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(kept.data(), kept.data() + kept.size(), value);
  const bool fits = error == std::errc() && end == kept.data() + kept.size();
  if (fits ? code != value : code != -1) std::abort();
  return 0;
}
