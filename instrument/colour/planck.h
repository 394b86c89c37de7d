#pragma once
// The Planckian (full) radiator and its chromaticity: Planck's law with the radiation constants
// of CIE 15:2004, the one form every reference spectrum and locus point of the library uses.

namespace orva {

inline constexpr double kPlanckC1 = 3.74183e-16;  // first radiation constant, W·m²
inline constexpr double kPlanckC2 = 0.014388;     // second radiation constant, m·K

// Exitance per wavelength c1 λ^-5 / (exp(c2 / (λ T)) - 1), λ in metres.
double PlanckExitanceAtMetres(double metres, double kelvin);

// The same with the wavelength in nm.
double PlanckExitance(double wavelengthNm, double kelvin);

// CIE 1931 chromaticity (x, y, z) of the Planckian radiator, summed over 380-780 nm at 5 nm.
// A temperature of 1 K or less, or one too low to radiate in that range, gives 0, 0, 0.
void PlanckianXy(float kelvin, float* x, float* y, float* z);

}  // namespace orva
