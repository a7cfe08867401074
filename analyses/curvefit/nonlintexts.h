#pragma once
// The texts of the nonlinear fit window: the equation of the fit (the plot's
// title), which parameters it shows, and their bootstrap intervals.

#include <QChar>
#include <QString>

#include "nonlinfit.h"

namespace vemra {

// "y = " and the model with its numbers (myfloat 5, 2), each sign written
// once: a negative number after " + " turns it into " - " and its absolute
// value, as in "y = 10 / (1 + 2*exp(-0.5x))".
QString nonlinearequation(Tnonlinmodel model, bool zero, const Tnonlinparams& p, QChar sep);

// The parameters beyond a that the window shows (with their intervals): b
// unless the linear model has "Zero constant"; c for von Bertalanffy,
// logistic, Gompertz, Gaussian and Hill, and for the quadratic, power and
// exponential models without "Zero constant"; d for Hill without it.
struct Tnonlinshown {
  bool b = false, c = false, d = false;
};
Tnonlinshown nonlinshown(Tnonlinmodel model, bool zero);

// The parameter as shown: Hill's c negated (the exponent of x/b), else v.
double nonlinshownc(Tnonlinmodel model, double c);

// The reflected interval "(2v - hi, 2v - lo)" of the estimate v with the
// percentile limits lo, hi (myfloat 4, 2); negated (Hill's c): the interval
// of -v, lower end first, "(-(2v - lo), -(2v - hi))".
QString nonlininterval(double v, double lo, double hi, bool negated, QChar sep);

}  // namespace vemra
