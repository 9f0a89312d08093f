#pragma once
// Quantiles of Student's t distribution, from Boost.Math: the one place that
// includes it, so that the rest of the analysis builds without it.

namespace korvale {

// The value that a t-distributed variable with `degreesOfFreedom` (any real
// above 0) stays below with `probability`: 12.7062 for 0.975 and 1.
double StudentTQuantile(double probability, double degreesOfFreedom);

}  // namespace korvale
