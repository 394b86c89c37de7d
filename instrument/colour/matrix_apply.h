#pragma once
// A square matrix of doubles times a vector of floats.

namespace orva {

// output = matrix · input for a row-major n × n matrix. The input is widened to double
// before the products, so output may be the same array as input. When the work memory
// cannot be had, the output is set to zeros; n of 0 or less writes nothing.
void MatrixApply(const double* matrix, const float* input, float* output, int n);

}  // namespace orva
