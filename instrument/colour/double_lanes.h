#pragma once
// Four or eight doubles worked on together, and the logarithm, exponential and arctangent of all
// of them at once, for the colour appearance model that converts many samples alike. The
// functions follow the classic fdlibm and Cephes algorithms: within a unit or two in the last
// place of the standard library's, so that results rounded to float come out as with the
// standard functions, and with their results for 0, negative, infinite and NaN arguments. Each
// lane takes the same steps whatever the width. Everything is inline, so that a caller compiled
// for wider instructions gets them too.
#include <cstdint>
#include <cstring>
#include <numbers>

// Every function on these lanes is inlined into its caller, so none passes them through a call:
// the warning that such calls differ with and without AVX does not concern them.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace orva {

using DoubleLanes = double __attribute__((vector_size(32)));
using WordLanes = std::int64_t __attribute__((vector_size(32)));
inline constexpr int kDoubleLanes = 4;
// Eight doubles: one AVX-512 register.
using WideDoubleLanes = double __attribute__((vector_size(64)));
using WideWordLanes = std::int64_t __attribute__((vector_size(64)));
inline constexpr int kWideDoubleLanes = 8;

namespace lanes {

// The companions of each width: 64-bit words, 32-bit whole numbers and floats, as many.
template <class Lanes>
struct LaneTypes;
template <>
struct LaneTypes<DoubleLanes> {
  static constexpr int kCount = kDoubleLanes;
  using Words = WordLanes;
  using Unsigned = std::uint64_t __attribute__((vector_size(32)));
  using Narrow = std::int32_t __attribute__((vector_size(16)));
  using Floats = float __attribute__((vector_size(16)));
};
template <>
struct LaneTypes<WideDoubleLanes> {
  static constexpr int kCount = kWideDoubleLanes;
  using Words = WideWordLanes;
  using Unsigned = std::uint64_t __attribute__((vector_size(64)));
  using Narrow = std::int32_t __attribute__((vector_size(32)));
  using Floats = float __attribute__((vector_size(32)));
};
template <class Lanes>
using WordsOf = typename LaneTypes<Lanes>::Words;
template <class Lanes>
using NarrowOf = typename LaneTypes<Lanes>::Narrow;
template <class Lanes>
inline constexpr int kLaneCount = LaneTypes<Lanes>::kCount;

template <class Lanes>
[[gnu::always_inline]] inline Lanes Splat(double value) {
  return Lanes{} + value;
}

template <class Lanes>
[[gnu::always_inline]] inline WordsOf<Lanes> Bits(Lanes value) {
  return __builtin_bit_cast(WordsOf<Lanes>, value);
}
template <class Lanes>
[[gnu::always_inline]] inline Lanes FromBits(WordsOf<Lanes> bits) {
  return __builtin_bit_cast(Lanes, bits);
}

// Lane by lane: where the mask (a comparison's result) is set, a, else b.
template <class Lanes>
[[gnu::always_inline]] inline Lanes Select(WordsOf<Lanes> mask, Lanes a, Lanes b) {
  return FromBits<Lanes>((Bits(a) & mask) | (Bits(b) & ~mask));
}

template <class Lanes>
[[gnu::always_inline]] inline Lanes Abs(Lanes x) {
  return FromBits<Lanes>(Bits(x) & static_cast<std::int64_t>(0x7fffffffffffffff));
}

// Whole numbers between doubles and 32 bits, for which the instructions exist.
template <class Lanes>
[[gnu::always_inline]] inline Lanes ToDouble(NarrowOf<Lanes> k) {
  return __builtin_convertvector(k, Lanes);
}
template <class Lanes>
[[gnu::always_inline]] inline NarrowOf<Lanes> Truncated(Lanes x) {
  return __builtin_convertvector(x, NarrowOf<Lanes>);
}

// The biased exponent of positive doubles.
template <class Lanes>
[[gnu::always_inline]] inline WordsOf<Lanes> Exponent(WordsOf<Lanes> bits) {
  return __builtin_bit_cast(WordsOf<Lanes>, __builtin_bit_cast(typename LaneTypes<Lanes>::Unsigned, bits) >> 52);
}

// 2^k for whole k in -1022 .. 1023.
template <class Lanes>
[[gnu::always_inline]] inline Lanes PowerOfTwo(NarrowOf<Lanes> k) {
  return FromBits<Lanes>(__builtin_convertvector(k + 1023, WordsOf<Lanes>) << 52);
}

}  // namespace lanes

// Natural logarithm (fdlibm's e_log): x = 2^k (1 + f) with 1 + f within √½ .. √2, and
// log(1 + f) = f - (f²/2 - s (f²/2 + R(s²))), s = f / (2 + f).
template <class Lanes>
[[gnu::always_inline]] inline Lanes LogLanes(Lanes x) {
  using namespace lanes;
  constexpr double kLn2High = 6.93147180369123816490e-01;
  constexpr double kLn2Low = 1.90821492927058770002e-10;
  constexpr double kLg[7] = {6.666666666666735130e-01, 3.999999999940941908e-01, 2.857142874366239149e-01,
                             2.222219843214978396e-01, 1.818357216161805012e-01, 1.531383769920937332e-01,
                             1.479819860511658591e-01};
  constexpr std::int64_t kMantissa = 0x000fffffffffffff;
  constexpr std::int64_t kExponentOfOne = 0x3ff0000000000000;
  constexpr std::int64_t kExponentOfHalf = 0x3fe0000000000000;
  constexpr std::int64_t kMantissaOfRootTwo = 0x0006a09e667f3bcd;
  constexpr double kTwoTo54 = 18014398509481984.0;

  const Lanes zero{};
  // Subnormal arguments are brought into the normal range first.
  const WordsOf<Lanes> subnormal = x < Splat<Lanes>(2.2250738585072014e-308);
  const Lanes normal = Select(subnormal, x * kTwoTo54, x);
  const WordsOf<Lanes> bits = Bits(normal);
  const WordsOf<Lanes> mantissa = bits & kMantissa;
  const WordsOf<Lanes> upper = mantissa > kMantissaOfRootTwo;
  // A set mask is -1: the upper half of the mantissas counts one more in the exponent.
  const WordsOf<Lanes> k = Exponent<Lanes>(bits) - 1023 - (subnormal & 54) - upper;
  const Lanes m = FromBits<Lanes>(mantissa | (upper & kExponentOfHalf) | (~upper & kExponentOfOne));
  const Lanes f = m - 1.0;

  const Lanes s = f / (2.0 + f);
  const Lanes z = s * s;
  const Lanes w = z * z;
  const Lanes t1 = w * (kLg[1] + w * (kLg[3] + w * kLg[5]));
  const Lanes t2 = z * (kLg[0] + w * (kLg[2] + w * (kLg[4] + w * kLg[6])));
  const Lanes r = t2 + t1;
  const Lanes halfSquare = 0.5 * f * f;
  const Lanes dk = ToDouble<Lanes>(__builtin_convertvector(k, NarrowOf<Lanes>));
  Lanes result = dk * kLn2High - ((halfSquare - (s * (halfSquare + r) + dk * kLn2Low)) - f);

  const Lanes infinity = Splat<Lanes>(__builtin_inf());
  result = Select(x == zero, -infinity, result);
  result = Select(x < zero, Splat<Lanes>(__builtin_nan("")), result);
  result = Select(x == infinity, infinity, result);
  return Select(x != x, x + x, result);
}

// Exponential (fdlibm's e_exp): x = k ln 2 + r with |r| ≤ ½ ln 2, exp(r) from a rational
// function of r, then scaled by 2^k in two steps so that the smallest results come out subnormal.
template <class Lanes>
[[gnu::always_inline]] inline Lanes ExpLanes(Lanes x) {
  using namespace lanes;
  constexpr double kLn2High = 6.93147180369123816490e-01;
  constexpr double kLn2Low = 1.90821492927058770002e-10;
  constexpr double kInverseLn2 = 1.44269504088896338700e+00;
  constexpr double kP[5] = {1.66666666666666019037e-01, -2.77777777770155933842e-03, 6.61375632143793436117e-05,
                            -1.65339022054652515390e-06, 4.13813679705723846039e-08};
  constexpr double kOverflow = 7.09782712893383973096e+02;
  constexpr double kUnderflow = -7.45133219101941108420e+02;

  const Lanes zero{};
  // Held inside the range (NaN at 0), so that every lane converts to a whole number.
  const Lanes held = Select(x > kOverflow, Splat<Lanes>(kOverflow),
                            Select(x < kUnderflow, Splat<Lanes>(kUnderflow), Select(x != x, zero, x)));
  const Lanes rounded = held * kInverseLn2 + Select(held < zero, Splat<Lanes>(-0.5), Splat<Lanes>(0.5));
  const NarrowOf<Lanes> k = Truncated(rounded);
  const Lanes dk = ToDouble<Lanes>(k);
  const Lanes high = held - dk * kLn2High;
  const Lanes low = dk * kLn2Low;
  const Lanes r = high - low;
  const Lanes r2 = r * r;
  const Lanes c = r - r2 * (kP[0] + r2 * (kP[1] + r2 * (kP[2] + r2 * (kP[3] + r2 * kP[4]))));
  const Lanes y = 1.0 - ((low - (r * c) / (2.0 - c)) - high);
  const NarrowOf<Lanes> firstHalf = k >> 1;
  Lanes result = y * PowerOfTwo<Lanes>(firstHalf) * PowerOfTwo<Lanes>(k - firstHalf);

  result = Select(x > kOverflow, Splat<Lanes>(__builtin_inf()), result);
  result = Select(x < kUnderflow, zero, result);
  return Select(x != x, x + x, result);
}

// Arctangent of y / x in -π .. π (Cephes' atan on the smaller over the larger magnitude, then
// the octant and the quadrant), with the standard function's signed zeros and axes.
template <class Lanes>
[[gnu::always_inline]] inline Lanes Atan2Lanes(Lanes y, Lanes x) {
  using namespace lanes;
  constexpr double kP[5] = {-8.750608600031904122785e-01, -1.615753718733365076637e+01,
                            -7.500855792314704667340e+01, -1.228866684490136173410e+02,
                            -6.485021904942025371773e+01};
  constexpr double kQ[5] = {2.485846490142306297962e+01, 1.650270098316988542046e+02, 4.328810604912902668951e+02,
                            4.853903996359136964868e+02, 1.945506571482613964425e+02};
  constexpr double kMoreBits = 6.123233995736765886130e-17;  // π/2 - its nearest double

  const Lanes zero{};
  const Lanes ax = Abs(x);
  const Lanes ay = Abs(y);
  const WordsOf<Lanes> swapped = ay > ax;
  const Lanes larger = Select(swapped, ay, ax);
  const Lanes smaller = Select(swapped, ax, ay);
  // 0 .. 1; two infinities make 1 as two equal magnitudes do.
  const Lanes t = Select(larger == zero, zero, Select(smaller == larger, Splat<Lanes>(1.0), smaller / larger));

  // atan t = π/4 + atan((t - 1) / (t + 1)) above 0.66.
  const WordsOf<Lanes> shifted = t > 0.66;
  const Lanes u = Select(shifted, (t - 1.0) / (t + 1.0), t);
  const Lanes z = u * u;
  const Lanes p = (((kP[0] * z + kP[1]) * z + kP[2]) * z + kP[3]) * z + kP[4];
  const Lanes q = ((((z + kQ[0]) * z + kQ[1]) * z + kQ[2]) * z + kQ[3]) * z + kQ[4];
  Lanes angle = u * (z * p / q) + u;
  angle = Select(shifted, std::numbers::pi / 4 + (angle + 0.5 * kMoreBits), angle);

  angle = Select(swapped, std::numbers::pi / 2 - angle + kMoreBits, angle);
  const WordsOf<Lanes> leftHalf = (Bits(x) < 0);  // negative x, -0 included
  angle = Select(leftHalf, std::numbers::pi - angle + 2.0 * kMoreBits, angle);
  const Lanes signed_ = FromBits<Lanes>(Bits(angle) | (Bits(y) & static_cast<std::int64_t>(0x8000000000000000)));
  return Select((x != x) | (y != y), x + y, signed_);
}

namespace lanes {

// Cephes' sin and cos: x reduced by multiples of π/4 (in three parts, exact for the arguments of
// the colour formulas, well below 2^31 π/4), then one of two polynomials on the remainder. The
// octant picks the polynomial and the sign; octant is the whole number of the eighth turn.
template <class Lanes>
struct Octant {
  Lanes remainder;
  NarrowOf<Lanes> octant;
};

template <class Lanes>
[[gnu::always_inline]] inline Octant<Lanes> ReduceToOctant(Lanes x) {
  constexpr double kFourOverPi = 1.27323954473516268615;
  constexpr double kPiOver4Part1 = 7.85398125648498535156e-1;
  constexpr double kPiOver4Part2 = 3.77489470793079817668e-8;
  constexpr double kPiOver4Part3 = 2.69515142907905952645e-15;
  NarrowOf<Lanes> j = Truncated(x * kFourOverPi);
  // Odd octants are taken from the next multiple.
  j += j & 1;
  const Lanes y = ToDouble<Lanes>(j);
  return {((x - y * kPiOver4Part1) - y * kPiOver4Part2) - y * kPiOver4Part3, j & 7};
}

template <class Lanes>
[[gnu::always_inline]] inline Lanes SinPolynomial(Lanes z) {
  constexpr double kS[6] = {1.58962301576546568060e-10, -2.50507477628578072866e-8, 2.75573136213857245213e-6,
                            -1.98412698295895385996e-4, 8.33333333332211858878e-3, -1.66666666666666307295e-1};
  const Lanes zz = z * z;
  return z + z * zz * (((((kS[0] * zz + kS[1]) * zz + kS[2]) * zz + kS[3]) * zz + kS[4]) * zz + kS[5]);
}

template <class Lanes>
[[gnu::always_inline]] inline Lanes CosPolynomial(Lanes z) {
  constexpr double kC[6] = {-1.13585365213876817300e-11, 2.08757008419747316778e-9, -2.75573141792967388112e-7,
                            2.48015872888517045348e-5, -1.38888888888730564116e-3, 4.16666666666665929218e-2};
  const Lanes zz = z * z;
  return 1.0 - 0.5 * zz + zz * zz * (((((kC[0] * zz + kC[1]) * zz + kC[2]) * zz + kC[3]) * zz + kC[4]) * zz + kC[5]);
}

template <class Lanes>
[[gnu::always_inline]] inline Lanes Negated(WordsOf<Lanes> mask, Lanes x) {
  return FromBits<Lanes>(Bits(x) ^ (mask & static_cast<std::int64_t>(0x8000000000000000)));
}

// Each 32-bit lane of a comparison widened to the 64-bit mask of its double.
template <class Lanes>
[[gnu::always_inline]] inline WordsOf<Lanes> Widened(NarrowOf<Lanes> mask) {
  return __builtin_convertvector(mask, WordsOf<Lanes>);
}

}  // namespace lanes

// Sine of finite x in radians (|x| below about 10^9).
template <class Lanes>
[[gnu::always_inline]] inline Lanes SinLanes(Lanes x) {
  using namespace lanes;
  const WordsOf<Lanes> negative = x < Lanes{};
  Octant<Lanes> o = ReduceToOctant(Abs(x));
  const NarrowOf<Lanes> upper = o.octant > 3;
  const NarrowOf<Lanes> j = o.octant - (upper & 4);
  const WordsOf<Lanes> cosine = Widened<Lanes>((j == 1) | (j == 2));
  const Lanes y = Select(cosine, CosPolynomial(o.remainder), SinPolynomial(o.remainder));
  return Negated(negative ^ Widened<Lanes>(upper), y);
}

// Cosine of finite x in radians (|x| below about 10^9).
template <class Lanes>
[[gnu::always_inline]] inline Lanes CosLanes(Lanes x) {
  using namespace lanes;
  Octant<Lanes> o = ReduceToOctant(Abs(x));
  const NarrowOf<Lanes> upper = o.octant > 3;
  const NarrowOf<Lanes> j = o.octant - (upper & 4);
  const NarrowOf<Lanes> negative = upper ^ (j > 1);
  const WordsOf<Lanes> sine = Widened<Lanes>((j == 1) | (j == 2));
  const Lanes y = Select(sine, SinPolynomial(o.remainder), CosPolynomial(o.remainder));
  return Negated(Widened<Lanes>(negative), y);
}

}  // namespace orva
