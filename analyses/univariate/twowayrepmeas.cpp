/*
 * Computes the two-way analysis with both factors within subjects. The rows are checked, scaled
 * and laid out as a cube by A level, B level and subject; means are taken from the cube, sums of
 * squares from the means, and then mean squares and tests. Each step relies on the one before it,
 * and the results return to the data's unit only at the end. The arrays are indexed from 1, with
 * position 0 unused.
 */
#include "twowayrepmeas.h"

#include <numerics/dataunit.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

Ttwowayrepmeas repmeasrefused(const char* text) {
  Ttwowayrepmeas t;
  t.refusal = QString::fromLatin1(text);
  return t;
}

// The responses times unit by (A level, B level, subject); false when a
// combination is missing or repeated.
bool repmeascube(const Tmyarray& data, const Ttwowayrepmeas& t, double unit, TarrayDDD& y) {
  // The product is formed in 64 bits because three level counts can multiply beyond 32. This check
  // and the one for repeats together prove the design complete: 2 x 3 x 4 levels need 24 rows, and
  // 24 rows without a repeat leave no combination empty.
  if (static_cast<std::int64_t>(t.a) * t.b * t.s != t.M) return false;
  y.setlength(t.a + 1, t.b + 1, t.s + 1);
  TarrayIII count(t.a + 1, t.b + 1, t.s + 1);
  for (std::int32_t row = 1; row <= t.M; ++row) {
    const std::int32_t i = data.group1nums[row], j = data.group2nums[row], k = data.group3nums[row];
    if (++count[i][j][k] > 1) return false;
    y[i][j][k] = data.arr[row][1] * unit;
  }
  return true;
}

double repmeassquare(double x) { return x * x; }

// Means of the cells, of the (A, subject) and (B, subject) pairs, of the
// levels, of the subjects and the grand mean.
struct Trepmeasmeans {
  TarrayDD ab, as, bs;
  TarrayD ma, mb, ms;
  double grand = 0;
};

Trepmeasmeans repmeasmeans(const TarrayDDD& y, std::int32_t a, std::int32_t b, std::int32_t s) {
  Trepmeasmeans m{TarrayDD(a + 1, b + 1),
                  TarrayDD(a + 1, s + 1),
                  TarrayDD(b + 1, s + 1),
                  TarrayD(a + 1),
                  TarrayD(b + 1),
                  TarrayD(s + 1),
                  0};
  // One pass adds each response to all seven sums, which are then divided by the number of
  // responses behind them. With a = 2, b = 3 and s = 4 that is 4 for a cell, 3 for an (A, subject)
  // pair, 2 for a (B, subject) pair, 12 for an A level, 8 for a B level, 6 for a subject and 24
  // for the grand mean.
  for (std::int32_t i = 1; i <= a; ++i)
    for (std::int32_t j = 1; j <= b; ++j)
      for (std::int32_t k = 1; k <= s; ++k) {
        const double v = y[i][j][k];
        m.ab[i][j] += v;
        m.as[i][k] += v;
        m.bs[j][k] += v;
        m.ma[i] += v;
        m.mb[j] += v;
        m.ms[k] += v;
        m.grand += v;
      }
  // This integer product fits because repmeascube has already found it equal to the row count M.
  m.grand /= a * b * s;
  for (std::int32_t i = 1; i <= a; ++i) {
    m.ma[i] /= b * s;
    for (std::int32_t j = 1; j <= b; ++j) m.ab[i][j] /= s;
    for (std::int32_t k = 1; k <= s; ++k) m.as[i][k] /= b;
  }
  for (std::int32_t j = 1; j <= b; ++j) {
    m.mb[j] /= a * s;
    for (std::int32_t k = 1; k <= s; ++k) m.bs[j][k] /= a;
  }
  for (std::int32_t k = 1; k <= s; ++k) m.ms[k] /= a * b;
  return m;
}

// Whether the responses are equal within rounding of their magnitude.
bool repmeasnospread(const TarrayDDD& y, std::int32_t a, std::int32_t b, std::int32_t s) {
  Troundingspread spread;
  for (std::int32_t i = 1; i <= a; ++i)
    for (std::int32_t j = 1; j <= b; ++j)
      for (std::int32_t k = 1; k <= s; ++k) spread.add(y[i][j][k]);
  return spread.none();
}

// The sums of squares as squared deviations about the means.
void repmeasdeviations(const TarrayDDD& y, const Trepmeasmeans& m, Ttwowayrepmeas& t) {
  const std::int32_t a = t.a, b = t.b, s = t.s;
  const double grand = m.grand;
  for (std::int32_t i = 1; i <= a; ++i) {
    // Each squared deviation is weighted by the number of responses that share it, here the b * s
    // responses of one A level.
    t.A.ss += b * s * repmeassquare(m.ma[i] - grand);
    // What is left of a cell mean after both level effects: with cell mean 7, level means 5 and 6
    // and grand mean 4 it is 7 - 5 - 6 + 4 = 0, so purely additive cells contribute nothing.
    for (std::int32_t j = 1; j <= b; ++j) t.AB.ss += s * repmeassquare(m.ab[i][j] - m.ma[i] - m.mb[j] + grand);
    for (std::int32_t k = 1; k <= s; ++k) t.AS.ss += b * repmeassquare(m.as[i][k] - m.ma[i] - m.ms[k] + grand);
  }
  for (std::int32_t j = 1; j <= b; ++j) {
    t.B.ss += a * s * repmeassquare(m.mb[j] - grand);
    for (std::int32_t k = 1; k <= s; ++k) t.BS.ss += a * repmeassquare(m.bs[j][k] - m.mb[j] - m.ms[k] + grand);
  }
  for (std::int32_t i = 1; i <= a; ++i)
    for (std::int32_t j = 1; j <= b; ++j)
      for (std::int32_t k = 1; k <= s; ++k) {
        const double v = y[i][j][k];
        // The six terms do not add up to sst in general: the sum of squares between subjects is
        // part of the total but has no field of its own.
        t.ABS.ss += repmeassquare(v - m.ab[i][j] - m.as[i][k] - m.bs[j][k] + m.ma[i] + m.mb[j] + m.ms[k] - grand);
        t.sst += repmeassquare(v - grand);
      }
}

// The cell means and the sums of squares. Responses without spread leave
// every sum exactly 0: their means, sums over counts, round off the value
// they share (0.7 four times), and deviations from them would read as
// spread.
void repmeassums(const TarrayDDD& y, Ttwowayrepmeas& t) {
  Trepmeasmeans m = repmeasmeans(y, t.a, t.b, t.s);
  if (!repmeasnospread(y, t.a, t.b, t.s)) repmeasdeviations(y, m, t);
  // The cell means are handed over even when the responses have no spread, since the graph of
  // means still needs them.
  t.meang = std::move(m.ab);
}

}  // namespace

Ttwowayrepmeas twowayrepmeas(const Tmyarray& data) {
  if (data.numrows <= 3 || data.numcolumns != 1 || data.numgroups != 3)
    return repmeasrefused("Must have at least 4 rows and exactly 4 columns (three group columns, one data)");
  Ttwowayrepmeas t;
  t.M = data.numrows;
  t.a = data.numgroups1;
  t.b = data.numgroups2;
  t.s = data.numgroups3;
  // The group numbers serve as array indices in repmeascube, so the missing code has to be ruled
  // out before the cube is built.
  for (std::int32_t row = 1; row <= t.M; ++row)
    if (data.group1nums[row] == missinggroup || data.group2nums[row] == missinggroup ||
        data.group3nums[row] == missinggroup)
      return repmeasrefused("Group column can not contain unknown values");
  // A missing response is marked by an ordinary number, which would otherwise enter the scaling
  // and the sums as data.
  for (std::int32_t row = 1; row <= t.M; ++row)
    if (data.arr[row][1] == missingvalue)
      return repmeasrefused("Missing values not supported for repeated measures ANOVA");
  const double unit = unitscalefor(largestpresent(data.arr, t.M, 1));
  TarrayDDD y;
  if (!repmeascube(data, t, unit, y))
    return repmeasrefused("Each subject must have exactly one entry for each combination of levels");

  repmeassums(y, t);

  const std::int32_t a = t.a, b = t.b, s = t.s;
  // With a = 2, b = 3 and s = 4 these are 1, 2, 2, 3, 6 and 6, together 20. The total has 23; the
  // other 3 are the s - 1 between subjects.
  t.A.df = a - 1;
  t.B.df = b - 1;
  t.AB.df = (a - 1) * (b - 1);
  t.AS.df = (a - 1) * (s - 1);
  t.BS.df = (b - 1) * (s - 1);
  t.ABS.df = (a - 1) * (b - 1) * (s - 1);
  // The mean squares need the degrees of freedom set above, and the tests below need the mean
  // squares of both the effect and its error term.
  for (Tanovaterm* term : {&t.A, &t.B, &t.AB, &t.AS, &t.BS, &t.ABS}) setanovams(*term, t.sst);
  testanovaterm(t.A, t.AS, false);
  testanovaterm(t.B, t.BS, false);
  testanovaterm(t.AB, t.ABS, false);
  todataunit(t, unit);
  return t;
}

}  // namespace vemra
