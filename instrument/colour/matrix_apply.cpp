/*
 * Copies the input into a double work array, then writes one output row at a time; without the
 * copy, a row written in place would spoil an input that later rows still need.
 */
#include "instrument/colour/matrix_apply.h"

#include <cstddef>
#include <memory>
#include <new>

namespace orva {

void MatrixApply(const double* matrix, const float* input, float* output, int n) {
  if (n <= 0) return;
  const auto size = static_cast<std::size_t>(n);
  std::unique_ptr<double[]> widened(new (std::nothrow) double[size]);
  if (!widened) {
    for (std::size_t i = 0; i < size; ++i) output[i] = 0.0f;
    return;
  }
  for (std::size_t i = 0; i < size; ++i) widened[i] = input[i];
  for (std::size_t row = 0; row < size; ++row) {
    // Row-major layout: for n = 3, row 2 starts at coefficient 6.
    const double* coefficients = matrix + row * size;
    double sum = 0.0;
    for (std::size_t column = 0; column < size; ++column) sum += coefficients[column] * widened[column];
    output[row] = static_cast<float>(sum);
  }
}

}  // namespace orva
