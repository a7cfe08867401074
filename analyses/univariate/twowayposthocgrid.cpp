/*
 * Fills the post-hoc grid from a finished two-way analysis. The view decides the path: the
 * interaction view gets one row for each pair of cells, while the four factor views share one
 * route that picks the factor first and p or Q second. The comparisons are computed anew on each
 * call, and nothing is kept between calls.
 */
#include "twowayposthocgrid.h"

#include <cstdint>
#include <vector>

#include <kit/resulttables.h>
#include <platform/grid.h>

#include "twowayposthoc.h"

namespace vemra {

namespace {

// The first L names of a level list (empty names beyond its end).
QStringList posthoclevelnames(const QStringList& names, std::int32_t L) {
  QStringList out;
  for (std::int32_t i = 0; i < L; ++i) out << names.value(i);
  return out;
}

void fillinteractionview(Tgrid& g, const Ttwowayanova& t, const QStringList& anames, const QStringList& bnames) {
  const std::vector<Ttukeycellpair> pairs = tukeycells(t);
  // Level numbers start at 1 and list positions at 0, so cell (2, 1) joins anames[1] and
  // bnames[0]. A name beyond the end of its list comes out empty.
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
    // Colours are set for plain cells too, so that a mark from an earlier fill cannot stay behind.
    for (int c = 0; c <= 2; ++c) g.setcellcolor(c, k, plaincolor);
    // The comparison is strict: a p of exactly 0.05 stays plain.
    g.setcellcolor(3, k, pair.p < 0.05 ? significantcolor : plaincolor);
  }
  g.endupdate();
}

}  // namespace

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
