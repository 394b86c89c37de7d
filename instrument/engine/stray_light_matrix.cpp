/*
 * Loads a square stray-light matrix from tab-separated text, converts it to 32-bit fixed point
 * with 27 fraction bits and multiplies a block of 16-bit counts by it. CalParseMatrixC sets
 * strayMatrix and matrixOrder, and MeasureEngineBuildFixedMatrix must run after it to derive
 * fixedMatrix, the form MatrixApplyQ27 works on. Row sums are formed in integers, and only the
 * finished sum of a row passes through floating point.
 */
#include "instrument/engine/stray_light_matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "instrument/engine/cal_text_scan.h"

namespace orva {

// The order is the number of tabs in the first line, so the last value needs a tab after it too:
// two values give 2 with that tab and 1 without it. Text with no CR LF gives 0.
std::uint32_t MatrixColumnCount(std::string_view text) {
  const std::size_t lineEnd = text.find("\r\n");
  if (lineEnd == std::string_view::npos) return 0;
  return static_cast<std::uint32_t>(
      std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lineEnd), '\t'));
}

namespace {

bool isLineEnd(std::string_view text, std::size_t position) {
  return position + 1 < text.size() && text[position] == '\r' && text[position + 1] == '\n';
}

}  // namespace

int MatrixParseValues(std::string_view text, std::span<float> matrix, std::uint32_t n) {
  const std::uint64_t wanted = std::uint64_t{n} * n;
  const std::size_t capacity = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, matrix.size()));
  std::size_t found = 0;
  std::size_t position = 0;
  while (found < capacity && position < text.size()) {
    std::size_t end = position;
    while (end < text.size() && text[end] != '\t' && !isLineEnd(text, end)) ++end;
    std::string_view value = text.substr(position, end - position);
    if (!ScanFloat(value, matrix[found])) return -1;
    ++found;
    if (end >= text.size()) {
      position = end;
    } else if (text[end] == '\t') {
      position = end + 1;
      // A tab right before the line end closes the row. Both are skipped together, or the empty
      // field between them would be scanned as the next value.
      if (isLineEnd(text, position)) position += 2;
    } else {
      position = end + 2;
    }
  }
  return found == wanted ? 0 : -1;
}

bool CalParseMatrixC(MeasureEngine& engine, std::string_view text) {
  // Cleared before parsing so that a rejected file leaves order 0, which switches the matrix step
  // off, rather than the previous matrix.
  engine.strayMatrix = {};
  engine.matrixOrder = 0;
  const std::uint32_t n = MatrixColumnCount(text);
  if (n == 0 || n > static_cast<std::uint32_t>(EnginePixelCount(engine))) return false;
  std::vector<float> matrix(std::size_t{n} * n);
  if (MatrixParseValues(text, matrix, n) != 0) return false;
  engine.strayMatrix = std::move(matrix);
  engine.matrixOrder = n;
  return true;
}

void MeasureEngineBuildFixedMatrix(MeasureEngine& engine) {
  if (engine.matrixOrder == 0) return;
  std::vector<std::int32_t> fixed(engine.strayMatrix.size());
  for (std::size_t k = 0; k < fixed.size(); ++k) {
    const double scaled = std::trunc(static_cast<double>(engine.strayMatrix[k]) * 134217728.0);
    // The entry stays 0, since casting NaN to an integer is undefined. Other values saturate: 1.0
    // becomes 134217728, while 16.0 would be 2^31 and is cut to 2147483647.
    if (std::isnan(scaled)) continue;
    fixed[k] = static_cast<std::int32_t>(std::clamp(scaled, double{std::numeric_limits<std::int32_t>::min()},
                                                    double{std::numeric_limits<std::int32_t>::max()}));
  }
  engine.fixedMatrix = std::move(fixed);
}

std::int32_t MulQ27(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>((std::int64_t{a} * b) >> 27);
}

float Q27ToFloat(std::int32_t q, int bits) { return std::ldexp(static_cast<float>(q), -bits); }

namespace {

// MulQ27(q, c << 11) is floor(q c / 2^16); with q = h 2^16 + l (0 <= l < 2^16) that is
// h c + floor(l c / 2^16), whose parts fit 32 bits for a 16-bit count c. Summed in 64 bits.
inline std::int64_t rowTerm(std::int32_t q, std::int32_t count) {
  // The extremes fit: -32768 * 65535 = -2147450880 for the signed high part, and 65535 * 65535 =
  // 4294836225 for the unsigned low product.
  const std::int32_t high = q >> 16;
  const std::uint32_t low = static_cast<std::uint32_t>(q) & 0xFFFFu;
  return high * count + static_cast<std::int32_t>((low * static_cast<std::uint32_t>(count)) >> 16);
}

// The rows of the matrix are the engine's hot loop (up to 1024 x 1024 per frame). Fixed blocks
// of 16 let the compiler vectorise at the default optimisation.
[[gnu::always_inline]] inline std::int64_t rowSumBlocks(const std::int32_t* row, const std::int32_t* counts,
                                                        std::size_t n) {
  constexpr std::size_t kBlock = 16;
  std::int64_t sum = 0;
  std::size_t j = 0;
  for (; j + kBlock <= n; j += kBlock) {
    std::int64_t block = 0;
    for (std::size_t k = 0; k < kBlock; ++k) block += rowTerm(row[j + k], counts[j + k]);
    sum += block;
  }
  for (; j < n; ++j) sum += rowTerm(row[j], counts[j]);
  return sum;
}

#if defined(__GNUC__) && defined(__x86_64__)
// The same loop in AVX2, taken when the processor has it: about three times faster.
[[gnu::target("avx2")]] std::int64_t rowSumAvx2(const std::int32_t* row, const std::int32_t* counts,
                                                std::size_t n) {
  // The block loop is force-inlined, so its body is compiled here with AVX2 allowed.
  return rowSumBlocks(row, counts, n);
}
#endif

std::int64_t rowSum(const std::int32_t* row, const std::int32_t* counts, std::size_t n) {
#if defined(__GNUC__) && defined(__x86_64__)
  // Checked once, on the first call, because AVX2 instructions fault on a processor without them.
  static const bool hasAvx2 = __builtin_cpu_supports("avx2");
  if (hasAvx2) return rowSumAvx2(row, counts, n);
#endif
  return rowSumBlocks(row, counts, n);
}

}  // namespace

bool MatrixApplyQ27(std::span<std::uint16_t> counts, std::span<const std::int32_t> q) {
  const std::size_t n = counts.size();
  if (n > kEnginePixels || q.size() != n * n) return false;
  // Every row needs the input counts, but counts is overwritten row by row, so the rows read this
  // widened copy.
  std::array<std::int32_t, kEnginePixels> x{};
  std::copy(counts.begin(), counts.end(), x.begin());
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t sum = rowSum(q.data() + i * n, x.data(), n);
    if (sum <= 0) {
      counts[i] = 0;
      continue;
    }
    // A lone entry of 1.0 with count 1000 sums to 2048 * 1000 = 2048000; divided by 2^27 and
    // multiplied by 65535 that is 999.98, stored as 999.
    const double scaled = static_cast<double>(std::ldexp(static_cast<float>(sum), -27)) * 65535.0;
    counts[i] = static_cast<std::uint16_t>(std::min(scaled, 65535.0));
  }
  return true;
}

}  // namespace orva
