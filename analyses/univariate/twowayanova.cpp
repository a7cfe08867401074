#include "twowayanova.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/dataunit.h>
#include <numerics/linsolve.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// One row with a data value: its A level, its B index and its value.
struct Ttwowayobservation {
  std::int32_t a = 0, b = 0;
  double y = 0;
};

// The rows with a data value, in row order; false when one of them has an
// unknown ("?") label.
bool twowayobservations(const Tmyarray& data, std::vector<Ttwowayobservation>& obs) {
  for (std::int32_t i = 1; i <= data.numrows; ++i) {
    const double y = data.arr[i][1];
    if (y == missingvalue) continue;
    const std::int32_t a = data.group1nums[i], b = data.group2nums[i];
    if (a == missinggroup || b == missinggroup) return false;
    obs.push_back({a, b, y});
  }
  return true;
}

// r, c and the B indices. Nested designs count the B levels on the rows of A
// level 1 and number B within A as (B number mod c) + 1.
void twowaylevels(std::vector<Ttwowayobservation>& obs, bool nested, std::int32_t& r, std::int32_t& c) {
  r = c = 0;
  for (const Ttwowayobservation& o : obs) {
    r = std::max(r, o.a);
    c = std::max(c, o.b);
  }
  if (!nested) return;
  c = 0;
  for (const Ttwowayobservation& o : obs)
    if (o.a == 1 && o.b > c) ++c;
  if (c == 0) return;
  for (Ttwowayobservation& o : obs) o.b = o.b % c + 1;
}

// Cell, level and grand means with their counts; false when a cell of the r x
// c layout is empty.
bool twowaycells(const std::vector<Ttwowayobservation>& obs, Ttwowayanova& t, double& ybar) {
  const std::int32_t r = t.r, c = t.c;
  t.meang = TarrayDD(r + 1, c + 1);
  t.cellcount = TarrayII(r + 1, c + 1);
  t.meana = TarrayD(r + 1);
  t.meanb = TarrayD(c + 1);
  t.counta = TarrayI(r + 1);
  t.countb = TarrayI(c + 1);
  double sum = 0;
  for (const Ttwowayobservation& o : obs) {
    t.meang[o.a][o.b] += o.y;
    ++t.cellcount[o.a][o.b];
    t.meana[o.a] += o.y;
    ++t.counta[o.a];
    t.meanb[o.b] += o.y;
    ++t.countb[o.b];
    sum += o.y;
  }
  ybar = sum / t.M;
  t.balanced = true;
  for (std::int32_t a = 1; a <= r; ++a)
    for (std::int32_t b = 1; b <= c; ++b) {
      if (t.cellcount[a][b] == 0) return false;
      t.meang[a][b] /= t.cellcount[a][b];
      t.balanced = t.balanced && t.cellcount[a][b] == t.cellcount[1][1];
    }
  for (std::int32_t a = 1; a <= r; ++a) t.meana[a] /= t.counta[a];
  for (std::int32_t b = 1; b <= c; ++b)
    if (t.countb[b] > 0) t.meanb[b] /= t.countb[b];
  return true;
}

// The effect-coded row of cell (a, b): 1, the r - 1 contrasts of A (1 at its
// level j, -1 at level r), the c - 1 contrasts of B and, with the
// interaction, the products of each A contrast with each B contrast (A
// outer, B inner). Index 1 upwards.
void twowaydesignrow(std::int32_t a, std::int32_t b, std::int32_t r, std::int32_t c, bool interaction,
                     std::vector<double>& x) {
  const auto contrast = [](std::int32_t level, std::int32_t j, std::int32_t last) {
    return level == j ? 1.0 : level == last ? -1.0 : 0.0;
  };
  x.assign(1, 0.0);
  x.push_back(1.0);
  for (std::int32_t j = 1; j < r; ++j) x.push_back(contrast(a, j, r));
  for (std::int32_t j = 1; j < c; ++j) x.push_back(contrast(b, j, c));
  if (!interaction) return;
  for (std::int32_t i = 1; i < r; ++i)
    for (std::int32_t j = 1; j < c; ++j) x.push_back(contrast(a, i, r) * contrast(b, j, c));
}

// The regression sum of squares sum (yhat - ybar)^2 of the effect-coded
// model. All rows of a cell share one design row, so X'X and X'y are summed
// over the cells (y centred on ybar, which the constant column absorbs);
// (X'X) b = X'y is solved by Gauss-Jordan elimination. False when X'X is
// singular.
bool twowayregression(const Ttwowayanova& t, double ybar, bool interaction, double& ssr) {
  std::vector<double> x;
  twowaydesignrow(1, 1, t.r, t.c, interaction, x);
  const auto p = static_cast<std::int32_t>(x.size()) - 1;
  TarrayDD xtx(p + 1, p + 1), xty(p + 1, 2);
  for (std::int32_t a = 1; a <= t.r; ++a)
    for (std::int32_t b = 1; b <= t.c; ++b) {
      twowaydesignrow(a, b, t.r, t.c, interaction, x);
      const double n = t.cellcount[a][b], sy = n * (t.meang[a][b] - ybar);
      for (std::int32_t i = 1; i <= p; ++i) {
        xty[i][1] += x[i] * sy;
        for (std::int32_t j = 1; j <= p; ++j) xtx[i][j] += n * x[i] * x[j];
      }
    }
  std::int32_t err = 0;
  gaussinvert(xtx, p, xty, 1, err);
  if (err != 0) return false;
  ssr = 0;
  for (std::int32_t a = 1; a <= t.r; ++a)
    for (std::int32_t b = 1; b <= t.c; ++b) {
      twowaydesignrow(a, b, t.r, t.c, interaction, x);
      double fit = 0;
      for (std::int32_t i = 1; i <= p; ++i) fit += x[i] * xty[i][1];
      ssr += t.cellcount[a][b] * fit * fit;
    }
  return true;
}

// The within-cell sum of squares, sum (y - cell mean)^2. A cell whose values
// are equal within rounding adds exactly 0: its mean, their sum over their
// count, rounds off the value they share (0.7 three times), and deviations
// from it would read as spread.
double twowaywithincells(const std::vector<Ttwowayobservation>& obs, const Ttwowayanova& t) {
  const auto cell = [&t](const Ttwowayobservation& o) { return static_cast<std::size_t>(o.a * (t.c + 1) + o.b); };
  std::vector<Troundingspread> spread(static_cast<std::size_t>((t.r + 1) * (t.c + 1)));
  for (const Ttwowayobservation& o : obs) spread[cell(o)].add(o.y);
  double sse = 0;
  for (const Ttwowayobservation& o : obs)
    if (!spread[cell(o)].none()) sse += (o.y - t.meang[o.a][o.b]) * (o.y - t.meang[o.a][o.b]);
  return sse;
}

// The sums of squares of the layout's cells.
void twowaysums(const std::vector<Ttwowayobservation>& obs, double ybar, bool nested, Ttwowayanova& t) {
  double sst = 0;
  for (const Ttwowayobservation& o : obs) sst += (o.y - ybar) * (o.y - ybar);
  const double sse = twowaywithincells(obs, t);
  double ssa = 0, ssb = 0;
  for (std::int32_t a = 1; a <= t.r; ++a) ssa += t.counta[a] * (t.meana[a] - ybar) * (t.meana[a] - ybar);
  if (nested) {
    for (std::int32_t a = 1; a <= t.r; ++a)
      for (std::int32_t b = 1; b <= t.c; ++b)
        ssb += t.cellcount[a][b] * (t.meang[a][b] - t.meana[a]) * (t.meang[a][b] - t.meana[a]);
  } else {
    for (std::int32_t b = 1; b <= t.c; ++b) ssb += t.countb[b] * (t.meanb[b] - ybar) * (t.meanb[b] - ybar);
  }
  t.E.ss = sse;
  t.sst = sst;
  t.A.ss = ssa;
  t.B.ss = ssb;
  t.AB.ss = sst - sse - ssa - ssb;
}

// Each main effect adjusted for the other and the interaction for both, from
// the regressions of the main-effects and the full model.
bool twowayunbalanced(Ttwowayanova& t, double ybar) {
  double main = 0, full = 0;
  if (!twowayregression(t, ybar, false, main) || !twowayregression(t, ybar, true, full)) return false;
  const double ssa = t.A.ss, ssb = t.B.ss;
  t.A.ss = main - ssb;
  t.B.ss = main - ssa;
  t.AB.ss = full - main;
  return true;
}

void twowaytests(Ttwowayanova& t) {
  switch (t.design) {
    case Ttwowaydesign::fixedeffects:
    case Ttwowaydesign::nestedfixed:
      testanovaterm(t.A, t.E, true);
      testanovaterm(t.B, t.E, true);
      break;
    case Ttwowaydesign::randomeffects:
      testanovaterm(t.A, t.AB, true);
      testanovaterm(t.B, t.AB, true);
      break;
    case Ttwowaydesign::nestedrandom:
      testanovaterm(t.A, t.B, true);
      testanovaterm(t.B, t.E, true);
      break;
  }
  testanovaterm(t.AB, t.E, true);
}

// var(AB) = (MSAB - MSE) / n, var(A) = (MSA - MSE - n var(AB)) / (c n),
// var(B) = (MSB - MSE - n var(AB)) / (r n), n the common cell count.
void twowaycomponents(Ttwowayanova& t) {
  t.components = t.design == Ttwowaydesign::randomeffects && t.balanced;
  if (!t.components) return;
  const double n = t.cellcount[1][1];
  t.varAB = (t.AB.ms - t.E.ms) / n;
  t.varA = (t.A.ms - t.E.ms - n * t.varAB) / (t.c * n);
  t.varB = (t.B.ms - t.E.ms - n * t.varAB) / (t.r * n);
}

// The observations times the power of two that brings the largest into
// [0.5, 1), and that power.
double twowayunit(std::vector<Ttwowayobservation>& obs) {
  double largest = 0;
  for (const Ttwowayobservation& o : obs) largest = std::max(largest, std::fabs(o.y));
  const double unit = unitscalefor(largest);
  for (Ttwowayobservation& o : obs) o.y *= unit;
  return unit;
}

}  // namespace

Ttwowayanova twoanova(const Tmyarray& data, Ttwowaydesign design) {
  const bool nested = nesteddesign(design);
  Ttwowayanova t;
  t.design = design;
  const auto refused = [&t](const char* text) {
    t.refusal = QString::fromLatin1(text);
    return t;
  };
  if (data.numrows < 4 || data.numcolumns != 1 || data.numgroups != 2)
    return refused("Must have at least 4 rows and exactly 3 columns (two group columns, one data)");
  std::vector<Ttwowayobservation> obs;
  if (!twowayobservations(data, obs)) return refused("Group column can not contain unknown values");
  const double unit = twowayunit(obs);
  t.M = static_cast<std::int32_t>(obs.size());
  twowaylevels(obs, nested, t.r, t.c);
  // Every cell must hold a value, so a layout of more cells than values has an
  // empty one (and is never allocated).
  double ybar = 0;
  const std::int64_t cells = static_cast<std::int64_t>(t.r) * t.c;
  if (cells == 0 || cells > t.M || !twowaycells(obs, t, ybar))
    return refused("One or more groups are empty (not all group combinations are given)");
  twowaysums(obs, ybar, nested, t);
  if (!nested && !t.balanced && !twowayunbalanced(t, ybar))
    return refused("Matrix not invertible - multiple regression failed");

  t.E.df = t.M - t.r * t.c;
  if (t.E.df <= 0)
    return refused("Need more than one value for each level combination (use 2-way ANOVA without replication)");
  t.A.df = t.r - 1;
  t.B.df = nested ? t.r * (t.c - 1) : t.c - 1;
  t.AB.df = (t.r - 1) * (t.c - 1);
  for (Tanovaterm* term : {&t.A, &t.B, &t.AB, &t.E}) setanovams(*term, t.sst);
  if (t.E.ms == 0) return refused("Zero variance - ANOVA failed");
  twowaytests(t);
  twowaycomponents(t);
  // The root of MSE is taken in the scaled unit, where MSE of data near
  // 1E-300 has not underflowed.
  t.errorsd = std::sqrt(t.E.ms);
  todataunit(t, unit);
  return t;
}

}  // namespace vemra
