#pragma once
// Four doubles worked on together, and the logarithm, exponential and arctangent of all four at
// once, for the colour appearance model that converts many samples alike. The functions follow
// the classic fdlibm and Cephes algorithms: within a unit or two in the last place of the
// standard library's, so that results rounded to float come out as with the standard functions,
// and with their results for 0, negative, infinite and NaN arguments. Everything is inline, so
// that a caller compiled for wider instructions gets them too.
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

namespace lanes {

using NarrowLanes = std::int32_t __attribute__((vector_size(kDoubleLanes * 4)));
using UnsignedLanes = std::uint64_t __attribute__((vector_size(kDoubleLanes * 8)));

[[gnu::always_inline]] inline DoubleLanes Splat(double value) { return DoubleLanes{} + value; }

[[gnu::always_inline]] inline WordLanes Bits(DoubleLanes value) { return __builtin_bit_cast(WordLanes, value); }
[[gnu::always_inline]] inline DoubleLanes FromBits(WordLanes bits) { return __builtin_bit_cast(DoubleLanes, bits); }

// Lane by lane: where the mask (a comparison's result) is set, a, else b.
[[gnu::always_inline]] inline DoubleLanes Select(WordLanes mask, DoubleLanes a, DoubleLanes b) {
  return FromBits((Bits(a) & mask) | (Bits(b) & ~mask));
}

[[gnu::always_inline]] inline DoubleLanes Abs(DoubleLanes x) {
  return FromBits(Bits(x) & static_cast<std::int64_t>(0x7fffffffffffffff));
}

// Whole numbers between doubles and 32 bits, for which the instructions exist.
[[gnu::always_inline]] inline DoubleLanes ToDouble(NarrowLanes k) { return __builtin_convertvector(k, DoubleLanes); }
[[gnu::always_inline]] inline NarrowLanes Truncated(DoubleLanes x) { return __builtin_convertvector(x, NarrowLanes); }

// The biased exponent of positive doubles.
[[gnu::always_inline]] inline WordLanes Exponent(WordLanes bits) {
  return __builtin_bit_cast(WordLanes, __builtin_bit_cast(UnsignedLanes, bits) >> 52);
}

// 2^k for whole k in -1022 .. 1023.
[[gnu::always_inline]] inline DoubleLanes PowerOfTwo(NarrowLanes k) {
  return FromBits(__builtin_convertvector(k + 1023, WordLanes) << 52);
}

}  // namespace lanes

// Natural logarithm (fdlibm's e_log): x = 2^k (1 + f) with 1 + f within √½ .. √2, and
// log(1 + f) = f - (f²/2 - s (f²/2 + R(s²))), s = f / (2 + f).
[[gnu::always_inline]] inline DoubleLanes LogLanes(DoubleLanes x) {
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

  const DoubleLanes zero{};
  // Subnormal arguments are brought into the normal range first.
  const WordLanes subnormal = x < Splat(2.2250738585072014e-308);
  const DoubleLanes normal = Select(subnormal, x * kTwoTo54, x);
  const WordLanes bits = Bits(normal);
  const WordLanes mantissa = bits & kMantissa;
  const WordLanes upper = mantissa > kMantissaOfRootTwo;
  // A set mask is -1: the upper half of the mantissas counts one more in the exponent.
  const WordLanes k = Exponent(bits) - 1023 - (subnormal & 54) - upper;
  const DoubleLanes m = FromBits(mantissa | (upper & kExponentOfHalf) | (~upper & kExponentOfOne));
  const DoubleLanes f = m - 1.0;

  const DoubleLanes s = f / (2.0 + f);
  const DoubleLanes z = s * s;
  const DoubleLanes w = z * z;
  const DoubleLanes t1 = w * (kLg[1] + w * (kLg[3] + w * kLg[5]));
  const DoubleLanes t2 = z * (kLg[0] + w * (kLg[2] + w * (kLg[4] + w * kLg[6])));
  const DoubleLanes r = t2 + t1;
  const DoubleLanes halfSquare = 0.5 * f * f;
  const DoubleLanes dk = ToDouble(__builtin_convertvector(k, NarrowLanes));
  DoubleLanes result = dk * kLn2High - ((halfSquare - (s * (halfSquare + r) + dk * kLn2Low)) - f);

  const DoubleLanes infinity = Splat(__builtin_inf());
  result = Select(x == zero, -infinity, result);
  result = Select(x < zero, Splat(__builtin_nan("")), result);
  result = Select(x == infinity, infinity, result);
  return Select(x != x, x + x, result);
}

// Exponential (fdlibm's e_exp): x = k ln 2 + r with |r| ≤ ½ ln 2, exp(r) from a rational
// function of r, then scaled by 2^k in two steps so that the smallest results come out subnormal.
[[gnu::always_inline]] inline DoubleLanes ExpLanes(DoubleLanes x) {
  using namespace lanes;
  constexpr double kLn2High = 6.93147180369123816490e-01;
  constexpr double kLn2Low = 1.90821492927058770002e-10;
  constexpr double kInverseLn2 = 1.44269504088896338700e+00;
  constexpr double kP[5] = {1.66666666666666019037e-01, -2.77777777770155933842e-03, 6.61375632143793436117e-05,
                            -1.65339022054652515390e-06, 4.13813679705723846039e-08};
  constexpr double kOverflow = 7.09782712893383973096e+02;
  constexpr double kUnderflow = -7.45133219101941108420e+02;

  const DoubleLanes zero{};
  // Held inside the range (NaN at 0), so that every lane converts to a whole number.
  const DoubleLanes held =
      Select(x > kOverflow, Splat(kOverflow), Select(x < kUnderflow, Splat(kUnderflow), Select(x != x, zero, x)));
  const DoubleLanes rounded = held * kInverseLn2 + Select(held < zero, Splat(-0.5), Splat(0.5));
  const NarrowLanes k = Truncated(rounded);
  const DoubleLanes dk = ToDouble(k);
  const DoubleLanes high = held - dk * kLn2High;
  const DoubleLanes low = dk * kLn2Low;
  const DoubleLanes r = high - low;
  const DoubleLanes r2 = r * r;
  const DoubleLanes c = r - r2 * (kP[0] + r2 * (kP[1] + r2 * (kP[2] + r2 * (kP[3] + r2 * kP[4]))));
  const DoubleLanes y = 1.0 - ((low - (r * c) / (2.0 - c)) - high);
  const NarrowLanes firstHalf = k >> 1;
  DoubleLanes result = y * PowerOfTwo(firstHalf) * PowerOfTwo(k - firstHalf);

  result = Select(x > kOverflow, Splat(__builtin_inf()), result);
  result = Select(x < kUnderflow, zero, result);
  return Select(x != x, x + x, result);
}

// Arctangent of y / x in -π .. π (Cephes' atan on the smaller over the larger magnitude, then
// the octant and the quadrant), with the standard function's signed zeros and axes.
[[gnu::always_inline]] inline DoubleLanes Atan2Lanes(DoubleLanes y, DoubleLanes x) {
  using namespace lanes;
  constexpr double kP[5] = {-8.750608600031904122785e-01, -1.615753718733365076637e+01,
                            -7.500855792314704667340e+01, -1.228866684490136173410e+02,
                            -6.485021904942025371773e+01};
  constexpr double kQ[5] = {2.485846490142306297962e+01, 1.650270098316988542046e+02, 4.328810604912902668951e+02,
                            4.853903996359136964868e+02, 1.945506571482613964425e+02};
  constexpr double kMoreBits = 6.123233995736765886130e-17;  // π/2 - its nearest double

  const DoubleLanes zero{};
  const DoubleLanes ax = Abs(x);
  const DoubleLanes ay = Abs(y);
  const WordLanes swapped = ay > ax;
  const DoubleLanes larger = Select(swapped, ay, ax);
  const DoubleLanes smaller = Select(swapped, ax, ay);
  // 0 .. 1; two infinities make 1 as two equal magnitudes do.
  const DoubleLanes t = Select(larger == zero, zero, Select(smaller == larger, Splat(1.0), smaller / larger));

  // atan t = π/4 + atan((t - 1) / (t + 1)) above 0.66.
  const WordLanes shifted = t > 0.66;
  const DoubleLanes u = Select(shifted, (t - 1.0) / (t + 1.0), t);
  const DoubleLanes z = u * u;
  const DoubleLanes p = (((kP[0] * z + kP[1]) * z + kP[2]) * z + kP[3]) * z + kP[4];
  const DoubleLanes q = ((((z + kQ[0]) * z + kQ[1]) * z + kQ[2]) * z + kQ[3]) * z + kQ[4];
  DoubleLanes angle = u * (z * p / q) + u;
  angle = Select(shifted, std::numbers::pi / 4 + (angle + 0.5 * kMoreBits), angle);

  angle = Select(swapped, std::numbers::pi / 2 - angle + kMoreBits, angle);
  const WordLanes leftHalf = (Bits(x) < 0);  // negative x, -0 included
  angle = Select(leftHalf, std::numbers::pi - angle + 2.0 * kMoreBits, angle);
  const DoubleLanes signed_ = FromBits(Bits(angle) | (Bits(y) & static_cast<std::int64_t>(0x8000000000000000)));
  return Select((x != x) | (y != y), x + y, signed_);
}

}  // namespace orva
