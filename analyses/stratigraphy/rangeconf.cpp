#include "rangeconf.h"

#include <cmath>

#include <kit/document.h>
#include <numerics/rootbisect.h>

namespace vemra {

namespace {

constexpr double rangeconflevels[3] = {0.8, 0.95, 0.99};
const char* const rangeconfcaptions[3] = {"80% conf: (", "95% conf: (", "99% conf: ("};
// The brackets of the total-range root at 80, 95 and 99 %.
constexpr double rangerootends[3] = {7, 29, 150};
// (1 - alpha) / alpha for alpha = 0.2, 0.05, 0.01.
constexpr double solowfactors[3] = {4, 19, 99};

QString rangeconfnumber(double x) { return myfloat(x, 5, 2); }

// "80% conf: (lo, hi)<br>" for each level, the last line ending in `last`.
QString rangeconflines(const double lo[3], const double hi[3], const char* last) {
  QString text;
  for (int k = 0; k < 3; ++k)
    text += QLatin1String(rangeconfcaptions[k]) + rangeconfnumber(lo[k]) + QStringLiteral(", ") +
            rangeconfnumber(hi[k]) + QLatin1String(k == 2 ? last : ")<br>");
  return text;
}

}  // namespace

double rangefx(double r, double H, double C) {
  return 1 - 2 * std::pow(1 + r, -(H - 1)) + std::pow(1 + 2 * r, -(H - 1)) - C;
}

double rangertbis(double lo, double hi, double H, double C) {
  return rtbisect([H, C](double r) { return rangefx(r, H, C); }, lo, hi, 5e-5);
}

double strausssadlerfactor(double H, double C) {
  const double tail = 1 - C;
  return std::pow(tail, -1 / (H - 1)) - 1;
}

QString strausssadlertext(std::int32_t H, double x1, double x2) {
  const double R = x2 - x1;
  double oldlo[3], oldhi[3], younglo[3], younghi[3], totallo[3], totalhi[3];
  for (int k = 0; k < 3; ++k) {
    const double a = strausssadlerfactor(H, rangeconflevels[k]);
    const double r = rangertbis(0, rangerootends[k], H, rangeconflevels[k]);
    oldlo[k] = x1 - a * R;
    oldhi[k] = x1;
    younglo[k] = x2;
    younghi[k] = x2 + a * R;
    totallo[k] = x1 - r * R;
    totalhi[k] = x2 + r * R;
  }
  return QStringLiteral("<b>Oldest occurrence</b><br>") + rangeconflines(oldlo, oldhi, ")<br><br>") +
         QStringLiteral("<b>Youngest occurrence</b><br>") + rangeconflines(younglo, younghi, ")<br><br>") +
         QStringLiteral("<b>Total range:</b><br>") + rangeconflines(totallo, totalhi, ")<br>");
}

QString solowtext(double x1, double x2, double xm, double xn) {
  double oldlo[3], oldhi[3], younglo[3], younghi[3];
  for (int k = 0; k < 3; ++k) {
    oldlo[k] = x1 + (x1 - x2) * solowfactors[k];
    oldhi[k] = x1;
    younglo[k] = xn;
    younghi[k] = xn + (xn - xm) * solowfactors[k];
  }
  return QStringLiteral("<b>Oldest occurrence</b><br>") + rangeconflines(oldlo, oldhi, ")<br><br>") +
         QStringLiteral("<b>Youngest occurrence</b><br>") + rangeconflines(younglo, younghi, ")<br>");
}

}  // namespace vemra
