/*
 * Turns a finished fit into display text: a marked-up block of its statistics and a one-line
 * formula of its curve. Both functions only format numbers already in the fit, so the model or
 * link passed in must be the one it was made with; nothing here checks that.
 */
#include "glmtexts.h"

#include <numerics/numbertext.h>

namespace vemra {

QString glmtext(const Tglmfit& f, const Tglmmodel& m, QChar separator) {
  // Indexed by enum value, so both arrays must keep the order of Tglmfamily and Tglmlink.
  static const char* const families[] = {"Normal", "Gamma", "Binomial", "Poisson"};
  static const char* const links[] = {"identity", "reciprocal", "log", "logit"};
  const auto num = [separator](double x) { return definedfloattext(x, 5, 2, separator); };
  const QString t100 = QStringLiteral("<ind x=\"100\">"), t200 = QStringLiteral("<ind x=\"200\">"),
                t300 = QStringLiteral("<ind x=\"300\">");
  // The same two families for which glmfitinunit sets phi to 1 rather than chi2 / (N - 2); change
  // both tests together, or the label contradicts the number.
  const bool assumed = m.family == Tglmfamily::binomial || m.family == Tglmfamily::poisson;
  QString s = QStringLiteral("<b>Generalized linear model</b><br>");
  s += QString::fromLatin1(families[static_cast<int>(m.family)]) + QStringLiteral(" distribution, ") +
       QString::fromLatin1(links[static_cast<int>(m.link)]) + QStringLiteral(" link<br><br>");
  s += QStringLiteral("<b>Dispersion <i>phi</i>:</b>") + t100 + num(f.phi) +
       (assumed ? QStringLiteral(" (assumed)<br><br>") : QStringLiteral(" (estimated)<br><br>"));
  s += QStringLiteral("<b>Slope <i>a</i>:</b>") + t100 + num(f.a) + t200 + QStringLiteral("<b>Std. err. <i>a</i>:</b>") +
       t300 + num(f.sea) + QStringLiteral("<br>");
  s += QStringLiteral("<b>Intercept <i>b</i>:</b>") + t100 + num(f.b) + t200 +
       QStringLiteral("<b>Std. err. <i>b</i>:</b>") + t300 + num(f.seb) + QStringLiteral("<br><br>");
  s += QStringLiteral("<b>Deviance:</b>") + t100 + num(f.deviance) + QStringLiteral("<br>");
  s += QStringLiteral("<b>Log likelihood:</b>") + t100 + num(f.loglik) + QStringLiteral("<br>");
  s += QStringLiteral("<b><i>G</i>:</b>") + t100 + num(f.G) + t200 + QStringLiteral("<b><i>p</i>(slope=0):</b>") + t300 +
       num(f.p) + QStringLiteral("<br>");
  return s;
}

QString glmtitle(const Tglmfit& f, Tglmlink link, QChar separator) {
  const QString a = generalfloattext(f.a, 5, 2, separator), b = generalfloattext(f.b, 5, 2, separator);
  QString predictor = a + QStringLiteral("x");
  // A negative intercept brings its own minus sign: a = 1.5 with b = -2 gives 1.5x-2, while b = 0
  // leaves 1.5x.
  if (f.b < 0.0) predictor += b;
  else if (f.b > 0.0) predictor += QStringLiteral("+") + b;
  // Each form is the inverse link of the predictor, matching linkinvfun.
  switch (link) {
    case Tglmlink::identity:
      return QStringLiteral("y = ") + predictor;
    case Tglmlink::reciprocal:
      return QStringLiteral("y = 1/(") + predictor + QStringLiteral(")");
    case Tglmlink::log:
      return QStringLiteral("y = exp(") + predictor + QStringLiteral(")");
    case Tglmlink::logit:
      return QStringLiteral("y = exp(") + predictor + QStringLiteral(") / (1+exp(") + predictor + QStringLiteral("))");
  }
  return {};
}

}  // namespace vemra
