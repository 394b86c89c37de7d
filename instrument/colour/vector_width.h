#pragma once
// The vector instructions the many-sample colour kernels may use, found at run time: the program
// runs on any x86-64 and takes the wider instructions where the processor has them. Every width
// gives each sample the same operations in the same order, so results do not depend on it.

namespace orva {

enum class VectorWidth { Base, Avx2, Avx512 };

// AVX-512 brings the fused multiply-add, which must not stand in for a product and a sum (the
// results would change). GCC switches contraction off for a function and everything inlined into
// it; clang decides it where the inlined functions are written, so a clang build stops at AVX2.
#if defined(__x86_64__) && !defined(__clang__)
#define ORVA_AVX512_KERNELS 1
#define ORVA_AVX512_KERNEL __attribute__((target("avx512f,avx512dq,avx512vl"), optimize("fp-contract=off")))
#endif

inline VectorWidth VectorWidthOfProcessor() {
#if defined(ORVA_AVX512_KERNELS)
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"))
    return VectorWidth::Avx512;
#endif
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return VectorWidth::Avx2;
#endif
  return VectorWidth::Base;
}

}  // namespace orva
