#include "twowayposthoc.h"

#include <algorithm>
#include <cmath>

#include <kit/resulttables.h>
#include <numerics/distributions.h>
#include <numerics/parallel.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// k' by [smaller - 2][larger - 2] for 2 <= smaller <= larger <= 7.
constexpr std::int32_t interactionmeantable[6][6] = {
    {3, 5, 6, 8, 9, 10},   {0, 7, 8, 10, 12, 13}, {0, 0, 10, 12, 14, 16},
    {0, 0, 0, 15, 17, 19}, {0, 0, 0, 0, 19, 22},  {0, 0, 0, 0, 0, 25},
};

// Q of two means and their counts, errorsd = sqrt(MSE).
double tukeyq(double m1, double m2, double n1, double n2, double errorsd) {
  return std::fabs(m1 - m2) / (errorsd / std::sqrt(std::sqrt(n1 * n2)));
}

// The first L names of a level list (empty names beyond its end).
QStringList posthoclevelnames(const QStringList& names, std::int32_t L) {
  QStringList out;
  for (std::int32_t i = 0; i < L; ++i) out << names.value(i);
  return out;
}

void fillinteractionview(Tgrid& g, const Ttwowayanova& t, const QStringList& anames, const QStringList& bnames) {
  const std::vector<Ttukeycellpair> pairs = tukeycells(t);
  const auto cellname = [&](std::int32_t a, std::int32_t b) {
    return anames.value(a - 1) + QStringLiteral("-") + bnames.value(b - 1);
  };
  const int rows = static_cast<int>(pairs.size()) + 1;
  g.beginupdate();
  g.setrowcount(rows);
  g.setcolcount(4);
  g.setfixedrows(1);
  g.setfixedcols(0);
  g.clearcells(0, 0, 3, rows - 1);
  g.setcell(2, 0, QStringLiteral("Q"));
  g.setcell(3, 0, QStringLiteral("p"));
  for (int k = 1; k < rows; ++k) {
    const Ttukeycellpair& pair = pairs[static_cast<std::size_t>(k - 1)];
    g.setcell(0, k, cellname(pair.a1, pair.b1));
    g.setcell(1, k, cellname(pair.a2, pair.b2));
    g.setcell(2, k, statistictext(pair.q, 4));
    g.setcell(3, k, statistictext(pair.p, 4));
    for (int c = 0; c <= 2; ++c) g.setcellcolor(c, k, plaincolor);
    g.setcellcolor(3, k, pair.p < 0.05 ? significantcolor : plaincolor);
  }
  g.endupdate();
}

}  // namespace

std::int32_t interactionmeans(std::int32_t r, std::int32_t c) {
  const std::int32_t lo = std::min(r, c), hi = std::max(r, c);
  if (lo >= 2 && hi <= 7) return interactionmeantable[lo - 2][hi - 2];
  return r * c;
}

void tukeylevels(const TarrayD& means, const TarrayI& counts, std::int32_t L, double errorsd, std::int32_t dfe,
                 TarrayDD& q, TarrayDD& p) {
  q = TarrayDD(L + 1, L + 1);
  p = TarrayDD(L + 1, L + 1);
  for (std::int32_t i = 1; i <= L; ++i)
    for (std::int32_t j = i + 1; j <= L; ++j) {
      q[i][j] = tukeyq(means[i], means[j], counts[i], counts[j], errorsd);
      p[i][j] = 1 - studrangecdf(q[i][j], 1, L, dfe);
    }
}

std::vector<Ttukeycellpair> tukeycells(const Ttwowayanova& t) {
  std::vector<Ttukeycellpair> pairs;
  for (std::int32_t a1 = 1; a1 <= t.r; ++a1)
    for (std::int32_t b1 = 1; b1 <= t.c; ++b1)
      for (std::int32_t a2 = a1; a2 <= t.r; ++a2)
        for (std::int32_t b2 = 1; b2 <= t.c; ++b2) {
          const bool after = a2 > a1 || b2 > b1;
          if (after && (a2 == a1 || b2 == b1)) pairs.push_back({a1, b1, a2, b2, 0, 0});
        }
  const std::int32_t k = interactionmeans(t.r, t.c);
  parallelfor(0, static_cast<std::int64_t>(pairs.size()) - 1, [&](std::int64_t i) {
    Ttukeycellpair& pair = pairs[static_cast<std::size_t>(i)];
    pair.q = tukeyq(t.meang[pair.a1][pair.b1], t.meang[pair.a2][pair.b2], t.cellcount[pair.a1][pair.b1],
                    t.cellcount[pair.a2][pair.b2], t.errorsd);
    pair.p = 1 - studrangecdf(pair.q, 1, k, t.E.df);
  });
  return pairs;
}

void fillposthocgrid(Tgrid& g, const Ttwowayanova& t, const QStringList& anames, const QStringList& bnames,
                     Tposthocview view) {
  if (view == Tposthocview::interactions) {
    fillinteractionview(g, t, anames, bnames);
    return;
  }
  const bool factorA = view == Tposthocview::factorAp || view == Tposthocview::factorAq;
  const bool pvalues = view == Tposthocview::factorAp || view == Tposthocview::factorBp;
  const std::int32_t L = factorA ? t.r : t.c;
  TarrayDD q, p;
  tukeylevels(factorA ? t.meana : t.meanb, factorA ? t.counta : t.countb, L, t.errorsd, t.E.df, q, p);
  fillpairwisegrid(g, posthoclevelnames(factorA ? anames : bnames, L), pvalues ? p : q, p, 4);
}

}  // namespace vemra
