#include "survival.h"

#include <cmath>

#include <graph/builders.h>
#include <graph/grouppalette.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <numerics/mathfunctions.h>
#include <numerics/numbertext.h>
#include <numerics/sorting.h>
#include <platform/markuptext.h>

namespace vemra {

namespace {

bool survivalpresent(double x) { return x != missingvalue; }

// The observations of one group where both time and code are present, sorted
// by time; false when a code is not 0 or 1 or a time is negative.
bool survivalobservations(const Tcolumn& time, const Tcolumn& code, Tsurvivalgroup& g) {
  g.name = time.name;
  g.times = TarrayD(time.nall + 1);
  g.codes = TarrayD(time.nall + 1);
  g.n = 0;
  for (std::int32_t k = 1; k <= time.nall; ++k) {
    const double t = time.vec[k], c = code.vec[k];
    if (!survivalpresent(t) || !survivalpresent(c)) continue;
    if ((c != 0 && c != 1) || t < 0) return false;
    ++g.n;
    g.times[g.n] = t;
    g.codes[g.n] = c;
  }
  heapsort2(g.n, g.times, g.codes);
  g.maxt = g.n > 0 ? g.times[g.n] : 0;
  return true;
}

// The steps of the Kaplan-Meier curve from the sorted observations.
void kaplanmeier(Tsurvivalgroup& g) {
  g.t = TarrayD(g.n + 2);
  g.S = TarrayD(g.n + 2);
  g.t[1] = 0;
  g.S[1] = 1;
  g.nt = 1;
  std::int32_t i = 1;
  while (i <= g.n) {
    const double time = g.times[i];
    const std::int32_t atrisk = g.n - i + 1;
    std::int32_t events = 0;
    for (; i <= g.n && g.times[i] == time; ++i)
      if (g.codes[i] == 1) ++events;
    if (events == 0) continue;
    ++g.nt;
    g.t[g.nt] = time;
    g.S[g.nt] = g.S[g.nt - 1] * static_cast<double>(atrisk - events) / atrisk;
  }
}

// The number at risk at time u (observations with time >= u) and the events
// at u, advancing the position `from` through the sorted times.
void survivalatrisk(const Tsurvivalgroup& g, double u, std::int32_t& from, double& atrisk, double& events) {
  while (from <= g.n && g.times[from] < u) ++from;
  atrisk = g.n - from + 1;
  events = 0;
  for (std::int32_t i = from; i <= g.n && g.times[i] == u; ++i)
    if (g.codes[i] == 1) ++events;
}

void survivalchi2(double U, double V, Tsurvivaltest& test) {
  test.failed = V == 0;
  if (test.failed) return;
  test.chi2 = U * U / V;
  test.p = gammq(0.5, test.chi2 / 2);
}

QString survivalnumber(double x, QChar decimalseparator) {
  if (!std::isfinite(x)) return QStringLiteral("N/A");
  return generalfloattext(x, 5, 2, decimalseparator);
}

QString survivalgrouptext(const Tsurvivalgroup& g, QChar sep) {
  double T = 0, D = 0;
  for (std::int32_t i = 1; i <= g.n; ++i) {
    T += g.times[i];
    if (g.codes[i] == 1) ++D;
  }
  return QStringLiteral("<b>") + markupname(g.name) + QStringLiteral("</b><br><b>Average time:</b><ind x=\"100\">") +
         survivalnumber(T / g.n, sep) + QStringLiteral("<ind x=\"200\"><b>Average hazard:</b><ind x=\"320\">") +
         survivalnumber(D / T, sep) + QStringLiteral("<br><br>");
}

QString survivaltesttext(const char* name, const Tsurvivaltest& test, QChar sep) {
  const QString title = QString::fromUtf8(name);
  if (test.failed) return QStringLiteral("<b>") + title + QStringLiteral(" failed</b><br>");
  return QStringLiteral("<b>") + title + QStringLiteral("</b><br><b>chi<sup>2</sup>:</b><ind x=\"100\">") +
         survivalnumber(test.chi2, sep) + QStringLiteral("<ind x=\"200\"><b><i>p</i> (same):</b><ind x=\"320\">") +
         survivalnumber(test.p, sep) + QStringLiteral("<br><br>");
}

}  // namespace

bool survival(const Tcolumns& columns, Tsurvival& result, QString& refusal) {
  const auto ncols = static_cast<std::int32_t>(columns.columnlist.size());
  if (ncols == 0) {
    refusal = QStringLiteral("No data selected");
    return false;
  }
  if (ncols % 2 != 0) {
    refusal = QStringLiteral("Even number of columns must be selected");
    return false;
  }
  for (const TcolumnP& c : columns.columnlist)
    if (c->nall < 2) {
      refusal = QStringLiteral("More than one value must be given");
      return false;
    }
  Tsurvival found;
  for (std::int32_t m = 1; m <= ncols / 2; ++m) {
    const Tcolumn& time = *columns.columnlist[static_cast<std::size_t>(2 * m - 2)];
    const Tcolumn& code = *columns.columnlist[static_cast<std::size_t>(2 * m - 1)];
    if (time.nall != code.nall) {
      refusal = QStringLiteral("Unequal number of time and censor values");
      return false;
    }
    Tsurvivalgroup g;
    if (!survivalobservations(time, code, g)) {
      refusal = QStringLiteral("Error in input data for group ") + QString::number(m);
      return false;
    }
    kaplanmeier(g);
    found.groups.push_back(std::move(g));
  }
  if (found.groups.size() >= 2) survivaltests(found.groups[0], found.groups[1], found);
  result = std::move(found);
  return true;
}

void survivaltests(const Tsurvivalgroup& g1, const Tsurvivalgroup& g2, Tsurvival& result) {
  // The pooled distinct event times, ascending.
  TarrayD pooled(g1.nt + g2.nt + 1);
  std::int32_t I = 0;
  for (std::int32_t k = 2; k <= g1.nt; ++k) pooled[++I] = g1.t[k];
  for (std::int32_t k = 2; k <= g2.nt; ++k) pooled[++I] = g2.t[k];
  heapsort(I, pooled);
  double UL = 0, VL = 0, UW = 0, VW = 0, UT = 0, VT = 0;
  std::int32_t from1 = 1, from2 = 1;
  for (std::int32_t F = 1; F <= I; ++F) {
    if (F > 1 && pooled[F] == pooled[F - 1]) continue;
    double n1, d1, n2, d2;
    survivalatrisk(g1, pooled[F], from1, n1, d1);
    survivalatrisk(g2, pooled[F], from2, n2, d2);
    const double n = n1 + n2, d = d1 + d2;
    const double e = d * n2 / n;
    const double v = n >= 2 ? n1 * n2 * d * (n - d) / (n * n * (n - 1)) : 0;
    UL += d2 - e;
    VL += v;
    UW += n * (d2 - e);
    VW += n * n * v;
    UT += std::sqrt(n) * (d2 - e);
    VT += n * v;
  }
  survivalchi2(UL, VL, result.logrank);
  survivalchi2(UW, VW, result.wilcoxon);
  survivalchi2(UT, VT, result.taroneware);
}

double survivallevel(const Tsurvivalgroup& g, double w) {
  std::int32_t k = 1;
  while (k < g.nt && g.t[k + 1] <= w) ++k;
  return g.S[k];
}

QString survivaltext(const Tsurvival& s, QChar decimalseparator) {
  QString text;
  for (std::size_t m = 0; m < s.groups.size() && m < 2; ++m) text += survivalgrouptext(s.groups[m], decimalseparator);
  if (s.groups.size() >= 2) {
    text += survivaltesttext("Log rank test", s.logrank, decimalseparator);
    text += survivaltesttext("Wilcoxon test", s.wilcoxon, decimalseparator);
    text += survivaltesttext("Tarone-Ware test", s.taroneware, decimalseparator);
  }
  return text;
}

void survivalplot(grcontext& g, const Tsurvival& s, bool censormarks) {
  cleargraph(g);
  const auto groups = static_cast<std::int32_t>(s.groups.size());
  g.legend = true;
  g.legendcolors = TarrayCol(groups + 1);
  TarrayCol colours;
  grouppalette(colours, groups, g.discretecolorscheme);
  updatescale(g);
  for (std::int32_t m = 1; m <= groups; ++m) {
    const Tsurvivalgroup& c = s.groups[static_cast<std::size_t>(m - 1)];
    const TalphaColor colour = colours[m - 1];
    g.legendstringlist << c.name;
    g.legendcolors[m] = colour;
    const bool tail = c.maxt > c.t[c.nt];
    TarrayD x(2 * c.nt + (tail ? 1 : 0)), y(x.length());
    std::int32_t p = 0;
    x[++p] = c.t[1];
    y[p] = c.S[1];
    for (std::int32_t k = 2; k <= c.nt; ++k) {
      x[++p] = c.t[k];
      y[p] = c.S[k - 1];
      x[++p] = c.t[k];
      y[p] = c.S[k];
    }
    if (tail) {
      x[++p] = c.maxt;
      y[p] = c.S[c.nt];
    }
    addpolyline(g, x, y, 2, colour, TStrokeDash::Solid, false, -1);
    if (!censormarks) continue;
    for (std::int32_t i = 1; i <= c.n; ++i) {
      if (c.codes[i] != 0) continue;
      const double level = survivallevel(c, c.times[i]);
      addline(g, c.times[i], level - 0.02, c.times[i], level + 0.02, 2, colour, TStrokeDash::Solid, -1);
    }
  }
  // autoscale gives an axis it does not fit the exact bounds of the objects:
  // the survival axis is set back to 0 to 1.
  autoscale(g, true, false);
  setviewport(g, g.xscalestart, g.xscaleend, 0, 1);
  plot(g);
}

}  // namespace vemra
