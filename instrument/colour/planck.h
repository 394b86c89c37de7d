#pragma once
// The Planckian (full) radiator and its chromaticity.

namespace orva {

// Exitance per wavelength c1 λ^-5 / (exp(c2 / (λ T)) - 1) with λ in metres,
// c1 = 3.74183e-16 W·m² and c2 = 0.014388 m·K.
double PlanckExitance(double wavelengthNm, double kelvin);

// CIE 1931 chromaticity (x, y, z) of the Planckian radiator, summed over 380-780 nm at 5 nm.
// A temperature of 1 K or less, or one too low to radiate in that range, gives 0, 0, 0.
void PlanckianXy(float kelvin, float* x, float* y, float* z);

}  // namespace orva
