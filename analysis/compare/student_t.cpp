#include "analysis/compare/student_t.h"

#include <boost/math/distributions/students_t.hpp>

namespace korvale {

double StudentTQuantile(double probability, double degreesOfFreedom) {
    return boost::math::quantile(boost::math::students_t_distribution<double>(degreesOfFreedom), probability);
}

}  // namespace korvale
