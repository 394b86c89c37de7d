#pragma once
// Stray-light matrix of the microsecond meters (matrixC.txt) and its use in 32-bit fixed point
// with 27 fractional bits (Q27: q stands for q / 2^27).
#include <cstdint>
#include <span>
#include <string_view>

#include "instrument/engine/measure_engine.h"

namespace orva {

// The matrix order of matrixC.txt: the number of tabs before the first CR LF; 0 without one.
std::uint32_t MatrixColumnCount(std::string_view text);

// Reads values in order into matrix, at most n x n of them (and no more than it holds). A value
// ends at a tab, or at a CR LF not directly preceded by a tab; a tab directly followed by CR LF
// ends the row. Returns 0 when n x n numbers were read, else -1 (also for a value that is not a
// number).
int MatrixParseValues(std::string_view text, std::span<float> matrix, std::uint32_t n);

// Reads matrixC.txt into the engine's stray-light matrix. A matrix that the frame cannot take,
// an order of 0 or above the pixel count, or fewer than n x n values, is refused: the engine
// keeps no matrix and false is returned.
bool CalParseMatrixC(MeasureEngine& engine, std::string_view text);

// Replaces the fixed-point matrix by the stray-light matrix x 2^27, truncated toward zero and
// held to the 32-bit range (an entry of 16.0 or more does not fit Q27).
void MeasureEngineBuildFixedMatrix(MeasureEngine& engine);

// (a x b) >> 27 with the 64-bit product, kept to its low 32 bits.
std::int32_t MulQ27(std::int32_t a, std::int32_t b);

// q / 2^bits in single precision.
float Q27ToFloat(std::int32_t q, int bits);

// Corrects counts in place with the n x n fixed-point matrix q, n = counts.size(): count i
// becomes the sum over j of MulQ27(q[i][j], count j x 2^11), read as Q27 and scaled by 65535,
// truncated toward zero and held to 0..65535. Sums are exact where 32 bits would overflow.
// Returns false, with the counts untouched, when q is not n x n or n is above 1024.
bool MatrixApplyQ27(std::span<std::uint16_t> counts, std::span<const std::int32_t> q);

}  // namespace orva
