#include "twosamplepaired.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/mathfunctions.h>
#include <numerics/numbertext.h>
#include <numerics/parallel.h>
#include <numerics/records.h>
#include <numerics/signedrank.h>
#include <platform/markuptext.h>

#include "bayesverdict.h"
#include "twosampletests.h"
#include "twosampletext.h"

namespace vemra {

namespace {

QString pairednumber(const Tpairedoptions& o, double x, int precision = 5) {
  return generalfloattext(x, precision, 2, o.decimalseparator);
}

// `<ind x="200"><b>label</b><ind x="320">`: the second column of a line.
QString pairedsecond(const char* label) {
  return QStringLiteral("<ind x=\"200\"><b>") + QString::fromUtf8(label) + QStringLiteral("</b><ind x=\"320\">");
}

// The non-zero differences, in row order, from index 1.
TarrayD nonzerodifferences(const Tpairedsamples& s, std::int32_t& n0) {
  const TarrayD d = paireddifferences(s);
  TarrayD nonzero(s.n + 1);
  n0 = 0;
  for (std::int32_t i = 1; i <= s.n; ++i)
    if (d[i] != 0.0) nonzero[++n0] = d[i];
  nonzero.setlength(n0 + 1);
  return nonzero;
}

// The sums over the sign patterns of d[first..first + count - 1]: pattern k
// flips the sign of d[first + j] where bit j of k is set; each sum is taken
// in position order.
std::vector<double> halfsums(const TarrayD& d, std::int32_t first, std::int32_t count) {
  std::vector<double> sums(std::size_t{1} << count);
  for (std::size_t k = 0; k < sums.size(); ++k) {
    double sum = 0.0;
    for (std::int32_t j = 0; j < count; ++j) sum += (k >> j & 1) ? -d[first + j] : d[first + j];
    sums[k] = sum;
  }
  return sums;
}

}  // namespace

Tpairedsamples completepairs(const Tcolumn& c1, const Tcolumn& c2) {
  Tpairedsamples s;
  s.name1 = c1.name;
  s.name2 = c2.name;
  s.vec1 = TarrayD(c1.nall + 1);
  s.vec2 = TarrayD(c1.nall + 1);
  for (std::int32_t i = 1; i <= c1.nall; ++i) {
    const std::int32_t j = rowposition(c2.gridrows, c1.gridrows[i]);
    if (j == 0 || ismissing(c1.vec[i]) || ismissing(c2.vec[j])) continue;
    ++s.n;
    s.vec1[s.n] = c1.vec[i];
    s.vec2[s.n] = c2.vec[j];
  }
  s.vec1.setlength(s.n + 1);
  s.vec2.setlength(s.n + 1);
  return s;
}

TarrayD paireddifferences(const Tpairedsamples& s) {
  TarrayD d(s.n + 1);
  for (std::int32_t i = 1; i <= s.n; ++i) d[i] = s.vec1[i] - s.vec2[i];
  return d;
}

double exactpairedttest(const TarrayD& d, std::int32_t n, bool parallel) {
  const std::int32_t lowcount = n / 2;
  const std::vector<double> low = halfsums(d, 1, lowcount);
  const std::vector<double> high = halfsums(d, 1 + lowcount, n - lowcount);
  const double observed = std::fabs(low[0] + high[0]);
  std::vector<std::int64_t> hits(high.size(), 0);
  parallelfor(
      0, static_cast<std::int64_t>(high.size()) - 1,
      [&](std::int64_t b) {
        const double h = high[b];
        std::int64_t count = 0;
        for (const double l : low) count += reachesobserved(std::fabs(l + h), observed) ? 1 : 0;
        hits[b] = count;
      },
      parallel);
  std::int64_t total = 0;
  for (const std::int64_t h : hits) total += h;
  return static_cast<double>(total) / std::ldexp(1.0, n);
}

QString pairedttest(const Tpairedsamples& s, const Tpairedoptions& o) {
  auto num = [&o](double x, int precision = 5) { return pairednumber(o, x, precision); };
  QString t = QStringLiteral("<i><b>") + markupname(s.name1) + QStringLiteral("</b></i><ind x=\"200\"><i><b>") +
              markupname(s.name2) + QStringLiteral("</b></i><br>");
  t += QStringLiteral("<b>N:</b><ind x=\"110\">") + QString::number(s.n) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Mean:</b><ind x=\"110\">") + num(vecmean(s.vec1)) + pairedsecond("Mean:") +
       num(vecmean(s.vec2)) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Median:</b><ind x=\"110\">") + num(vecmedian(s.vec1)) + pairedsecond("Median:") +
       num(vecmedian(s.vec2)) + QStringLiteral("<br><br>");

  const TarrayD d = paireddifferences(s);
  const double mean = vecmean(d);
  double ss = 0.0;
  for (std::int32_t i = 1; i <= s.n; ++i) ss += (d[i] - mean) * (d[i] - mean);
  if (ss == 0.0) return t + QStringLiteral("Zero variance in difference - t test aborted<br><br>");

  const double nu = s.n - 1.0;
  const double se = std::sqrt(ss / nu) / std::sqrt(static_cast<double>(s.n));
  const double tvalue = mean / se;
  const double p = incbeta(nu / 2.0, 0.5, nu / (nu + tvalue * tvalue));
  double q = 0.0;
  tquantile(0.975, nu, q);
  const double e = q * se, absmean = std::fabs(mean);
  t += QStringLiteral("<b><font color=\"gcBrown\">t test</font></b><br>");
  t += QStringLiteral("<b>Mean difference:</b><ind x=\"110\">") + num(absmean) + pairedsecond("95% conf.:") +
       QStringLiteral("(") + num(absmean - e) + QStringLiteral(" ") + num(absmean + e) + QStringLiteral(")<br>");
  t += QStringLiteral("<i><b>t :</b></i><ind x=\"110\">") + num(tvalue) + pairedsecond("<i>p</i> (same mean):") +
       num(p) + QStringLiteral("<br>");
  if (s.n <= pairedexactmaxn)
    t += QStringLiteral("<b>Exact permutation:</b>") + pairedsecond("<i>p</i> (same mean):") +
         num(exactpairedttest(d, s.n, o.parallel)) + QStringLiteral("<br><br>");
  else
    t += QStringLiteral("Exact test not executed (N>22)<br><br>");
  const double bf = bayesttest(tvalue, s.n, nu);
  QString verdict = QString::fromUtf8(bayesverdict(bf));
  verdict[0] = verdict[0].toUpper();
  t += QStringLiteral("<b>Bayes factor:</b><ind x=\"110\">") + num(bf, 4) + QStringLiteral("<br>") + verdict +
       QStringLiteral("<br><br>");
  return t;
}

QString pairedsigntest(const Tpairedsamples& s, const Tpairedoptions& o) {
  std::int32_t n0 = 0;
  const TarrayD d = nonzerodifferences(s, n0);
  std::int32_t negative = 0;
  for (std::int32_t i = 1; i <= n0; ++i) negative += d[i] < 0 ? 1 : 0;
  const std::int32_t r = std::max(negative, n0 - negative);
  // P(X >= r) for X ~ Bin(N0, 1/2); doubled for both sides, at most 1.
  const double x = incbeta(r, n0 - r + 1.0, 0.5);
  const double p = std::min(1.0, 2.0 * x);
  return QStringLiteral("<b><font color=\"gcBrown\">Sign test</font></b><br><i><b>r :</b></i><ind x=\"110\">") +
         QString::number(r) + pairedsecond("<i>p</i> (same median):") + pairednumber(o, p) +
         QStringLiteral("<br><br>");
}

QString pairedwilcoxontest(const Tpairedsamples& s, const Tpairedoptions& o) {
  auto num = [&o](double x, int precision = 5) { return pairednumber(o, x, precision); };
  std::int32_t n0 = 0;
  const TarrayD d = nonzerodifferences(s, n0);
  const Tsignedranks r = signedranks(n0, d);
  const double w = r.wmin();
  const double z = signedrankz(r, w);
  const double p = erfcomp(std::fabs(z) / std::sqrt(2.0));
  std::int32_t positive = 0;
  for (std::int32_t i = 1; i <= n0; ++i) positive += r.d[i] > 0 ? 1 : 0;
  const double a = static_cast<double>(positive) / n0;  // the differences are non-zero
  const double montecarlo =
      (signedrankmontecarlo(r, pairedmontecarlorounds, o.parallel) + 1.0) / (pairedmontecarlorounds + 1.0);

  QString t = QStringLiteral("<b><font color=\"gcBrown\">Wilcoxon test for stochastic equality</font>");
  if (n0 < 6) t += QStringLiteral(" (normal approximation inaccurate)");
  t += QStringLiteral(" :</b><br>");
  t += QStringLiteral("<b><i>W :</i></b><ind x=\"110\">") + num(w) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Normal appr. <i>z :</i></b><ind x=\"110\">") + num(z) + pairedsecond("<i>p</i> (equal):") +
       num(p) + QStringLiteral("<br>");
  t += QStringLiteral("<b>Monte Carlo (n=99999):</b>") + pairedsecond("<i>p</i> (equal):") + num(montecarlo) +
       QStringLiteral("<br>");
  if (n0 <= pairedexactmaxn)
    t += QStringLiteral("<b>Exact:</b>") + pairedsecond("<i>p</i> (equal):") +
         num(static_cast<double>(signedrankexact(r)) / std::ldexp(1.0, n0)) + QStringLiteral("<br><br>");
  else
    t += QStringLiteral("Exact test not executed (N>22)<br><br>");
  // In the column of the values: the label reaches past the second column,
  // which would move that column, and the line of the interval with it, out
  // of the window.
  t += QStringLiteral("<b>Vargha-Delaney <i>A</i> effect size:</b><ind x=\"320\">") + num(a, 4) +
       varghadelaneysize(a) + QStringLiteral("<br>");
  return t;
}

QString pairedtests(const Tpairedsamples& s, const Tpairedoptions& o) {
  return pairedttest(s, o) + pairedsigntest(s, o) + pairedwilcoxontest(s, o);
}

}  // namespace vemra
