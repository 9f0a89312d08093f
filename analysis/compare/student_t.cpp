#include "analysis/compare/student_t.h"

#include <boost/math/distributions/students_t.hpp>

namespace korvale {

double StudentTQuantile(double probability, double degreesOfFreedom) {
    // Boost promotes double to long double inside by default: 80 bits on
    // x86-64, 128 elsewhere. Computed in double throughout, every build gives
    // the same bits.
    using SameOnEveryBuild = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
    return boost::math::quantile(boost::math::students_t_distribution<double, SameOnEveryBuild>(degreesOfFreedom),
                                 probability);
}

}  // namespace korvale
