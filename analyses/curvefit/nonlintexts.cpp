/*
 * Turns fitted parameters into the strings of the nonlinear fit window. The equation is built term
 * by term from a shared number format, with the sign of a term chosen before its absolute value is
 * written, so that no "+ -" appears there. The other functions decide which parameters are shown
 * and turn bootstrap limits into an interval. Hill's exponent is shown with its sign reversed in
 * all of them, so equation, value and interval have to change together.
 */
#include "nonlintexts.h"

#include <cmath>

#include <numerics/numbertext.h>

namespace vemra {

namespace {

QString nonlinnumber(double v, QChar sep) { return generalfloattext(v, 5, 2, sep); }

// plus + v when v > 0, else minus + |v|.
QString nonlinsigned(double v, const QString& plus, const QString& minus, QChar sep) {
  return v > 0.0 ? plus + nonlinnumber(v, sep) : minus + nonlinnumber(-v, sep);
}

}  // namespace

QString nonlinearequation(Tnonlinmodel model, bool zero, const Tnonlinparams& p, QChar sep) {
  auto num = [sep](double v) { return nonlinnumber(v, sep); };
  const QString plus = QStringLiteral(" + "), minus = QStringLiteral(" - ");
  // Only the quadratic, power and exponential cases append this, since their additive constant is
  // c; the linear constant is b and Hill's is d.
  const QString constant = zero ? QString() : nonlinsigned(p.c, plus, minus, sep);
  QString s = QStringLiteral("y = ");
  switch (model) {
    case Tnonlinmodel::linear:
      s += num(p.a) + QStringLiteral("x");
      if (!zero && p.b != 0.0) s += nonlinsigned(p.b, plus, minus, sep);
      break;
    case Tnonlinmodel::quadratic:
      s += num(p.a) + QStringLiteral("x^2");
      if (p.b != 0.0) s += nonlinsigned(p.b, plus, minus, sep) + QStringLiteral("x");
      s += constant;
      break;
    case Tnonlinmodel::power: s += num(p.a) + QStringLiteral("x^") + num(p.b) + constant; break;
    case Tnonlinmodel::exponential:
      s += num(p.a) + QStringLiteral("*exp(") + num(p.b) + QStringLiteral("x)") + constant;
      break;
    case Tnonlinmodel::bertalanffy:
      // The model has 1 - b e^(-c x), so a positive b takes the minus sign: b = 0.5 gives "(1 -
      // 0.5*exp(", b = -0.5 gives "(1 + 0.5*exp(".
      s += num(p.a) + QStringLiteral("*(1 ") + nonlinsigned(p.b, QStringLiteral("- "), QStringLiteral("+ "), sep) +
           QStringLiteral("*exp(-") + num(p.c) + QStringLiteral("x))");
      break;
    case Tnonlinmodel::michaelis: s += num(p.a) + QStringLiteral("x / (") + num(p.b) + QStringLiteral(" + x)"); break;
    case Tnonlinmodel::logistic:
      s += num(p.a) + QStringLiteral(" / (1 ") + nonlinsigned(p.b, QStringLiteral("+ "), QStringLiteral("- "), sep) +
           QStringLiteral("*exp(") + nonlinsigned(p.c, QStringLiteral("-"), QStringLiteral("+"), sep) +
           QStringLiteral("x))");
      break;
    case Tnonlinmodel::gompertz:
      s += num(p.a) + QStringLiteral("*exp(") + num(p.b) + QStringLiteral("*exp(") + num(p.c) + QStringLiteral("x))");
      break;
    case Tnonlinmodel::gaussian:
      s += num(p.a) + QStringLiteral("*exp(-((x ") +
           nonlinsigned(p.b, QStringLiteral("- "), QStringLiteral("+ "), sep) + QStringLiteral(")^2) / (2*") +
           num(p.c * p.c) + QStringLiteral("))");
      break;
    case Tnonlinmodel::hill:
      s += zero ? num(p.a) : num(p.d) + QStringLiteral(" + (") + num(p.a) + QStringLiteral("-") + num(p.d) + QStringLiteral(")");
      // (b/x)^c equals (x/b)^(-c), hence the negated exponent over x/b.
      s += QStringLiteral(" / (1+(x/") + num(p.b) + QStringLiteral(")^") + num(-p.c) + QStringLiteral(")");
      break;
  }
  return s;
}

Tnonlinshown nonlinshown(Tnonlinmodel model, bool zero) {
  Tnonlinshown s;
  s.b = !(model == Tnonlinmodel::linear && zero);
  switch (model) {
    case Tnonlinmodel::linear:
    case Tnonlinmodel::michaelis: s.c = false; break;
    case Tnonlinmodel::quadratic:
    case Tnonlinmodel::power:
    case Tnonlinmodel::exponential: s.c = !zero; break;
    default: s.c = true;
  }
  s.d = model == Tnonlinmodel::hill && !zero;
  return s;
}

double nonlinshownc(Tnonlinmodel model, double c) { return model == Tnonlinmodel::hill ? -c : c; }

QString nonlininterval(double v, double lo, double hi, bool negated, QChar sep) {
  // Reflection about v swaps the limits, and negation swaps them back. With v = 10, lo = 8, hi =
  // 13 the plain interval is (7, 12) and the negated one (-12, -7), lower end first both times.
  const double first = negated ? -(2.0 * v - lo) : 2.0 * v - hi;
  const double second = negated ? -(2.0 * v - hi) : 2.0 * v - lo;
  return QStringLiteral("(") + generalfloattext(first, 4, 2, sep) + QStringLiteral(", ") +
         generalfloattext(second, 4, 2, sep) + QStringLiteral(")");
}

}  // namespace vemra
