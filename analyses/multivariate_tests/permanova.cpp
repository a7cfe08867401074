/*
 * Computes the PERMANOVA F from sums of squared distances and its p by relabelling rows. A
 * Tpermanovass is built once per design and keeps what no relabelling changes, so each shuffle
 * costs one pass for SSW and a few divisions. permanovaprepare builds the distances and the
 * observed statistic, permanovapermute then needs that result with withinspread true, and
 * permanovapairs repeats both steps for each pair on distances built from the pair's own rows.
 */
#include "permanova.h"

#include <limits>

#include <numerics/roundingzero.h>

namespace vemra {

// The initialisers depend on the declaration order of the members: triangle_ and unit_ must come
// before d2_, because unitsquares uses the one and sets the other. Were unit_ declared after d2_,
// its default of 1 would overwrite the unit found.
Tpermanovass::Tpermanovass(const TarrayDD& d, std::int32_t n, const TarrayI& groupn, std::int32_t k,
                           std::int32_t subjects)
    : triangle_(n),
      d2_(unitsquares(triangle_, d, unit_)),
      groupn_(groupn.begin(), groupn.end()),
      labelcount_(static_cast<std::int32_t>(groupn.length()) - 1),
      k_(k),
      subjects_(subjects) {
  double total = 0, samesubject = 0;
  for (std::int32_t i = 1; i < n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j) {
      const double d2 = d2_[triangle_.index(i, j)];
      total += d2;
      // Subjects are told by position alone, so the rows must stand group after group with the
      // subjects in the same order: with 3 subjects, rows 1, 4 and 7 all leave remainder 0 and are
      // one subject.
      if (subjects > 0 && (i - 1) % subjects == (j - 1) % subjects) samesubject += d2;
    }
  sst_ = total / n;
  if (subjects > 0) ssbsubj_ = sst_ - samesubject / k;
}

double Tpermanovass::ssw(const std::int32_t* labels) const {
  return withinsum(triangle_, d2_, labels, labelcount_, groupn_.data());
}

double Tpermanovass::sse(double ssw) const { return withoutresidue(ssw - ssbsubj_, sst_); }

double Tpermanovass::F(double ssw) const {
  const double between = withoutresidue(sst_ - ssw, sst_) / (k_ - 1);
  if (subjects_ == 0) return between / (ssw / (triangle_.n() - k_));
  // The cast makes the product of the degrees of freedom a double, out of reach of integer
  // overflow; 10 subjects in 3 groups give 9 * 2 = 18.
  return between / (sse(ssw) / (static_cast<double>(subjects_ - 1) * (k_ - 1)));
}

Tpermanova permanovaprepare(const Tmyarray& selection, Tdistanceitem item, bool repeated, const Tmixedchoice& mixed) {
  Tpermanova fresh;
  const Ttestdistances built = buildtestdistances(item, selection, mixed);
  fresh.warnings = built.warnings;
  fresh.refusal = built.refusal;
  if (!fresh.refusal.isEmpty()) return fresh;
  const TarrayDD& d = built.d;
  fresh.M = selection.numrows;
  fresh.pg = selection.numgroups1;
  fresh.labels = selection.group1nums;
  // Holds only for groups of equal size, which the caller must have checked: 12 rows in 3 groups
  // are 4 subjects.
  fresh.subjects = repeated ? fresh.M / fresh.pg : 0;
  fresh.design = Tpermanovass(d, fresh.M, groupsizes(selection), fresh.pg, fresh.subjects);
  const Tpermanovass& design = fresh.design;
  const double ssw = design.ssw(fresh.labels.data());
  // Tested before the conversion to the data's unit, where the sum for very small distances could
  // underflow to 0.
  fresh.withinspread = ssw > 0;
  fresh.sst = design.indataunit(design.sst());
  fresh.ssw = design.indataunit(ssw);
  fresh.sse = design.indataunit(design.sse(ssw));
  fresh.F = design.F(ssw);
  return fresh;
}

void permanovapermute(Tpermanova& result, std::int32_t N, Tpermutationrun& run) {
  TarrayI labels = result.labels;
  const Tshuffle shuffle = result.subjects > 0 ? withinsubject(result.subjects, result.pg) : fisheryates(result.M);
  run.N = N;
  const Tpermanovass& design = result.design;
  const std::int64_t reached = countreaching(
      labels, shuffle, result.F, [&](const std::int32_t* L) { return design.F(design.ssw(L)); }, run,
      reacheswithinrounding);
  result.N = N;
  result.p = permutationp(reached, N);
}

Tpairtests permanovapairs(const Tmyarray& selection, Tdistanceitem item, bool repeated, std::int32_t N,
                          const Tmixedanswers& mixed, Tpermutationrun& run) {
  const TarrayI groupn = groupsizes(selection);
  Tpairtests tests{Tpairwise(selection.numgroups1), {}};
  Tpairwise& pairs = tests.pairs;
  std::size_t build = 0;
  forpairs(pairs.k, [&](std::int32_t a, std::int32_t b) {
    const std::vector<std::int32_t> rows = pairrows(selection.group1nums, selection.numrows, a, b);
    const auto n = static_cast<std::int32_t>(rows.size());
    TarrayDD d;
    // The answer index advances once for every pair visited, before either early return, so that
    // later pairs still get their own answers.
    if (!buildpairdistances(item, selection, rows, mixed.at(build++), d, tests.warnings)) return false;
    const std::int32_t subjects = repeated ? n / 2 : 0;
    // The pair keeps its labels from the whole selection, hence the full groupn beside k = 2: for
    // groups 2 and 4 the sizes are read at 2 and 4.
    const Tpermanovass design(d, n, groupn, 2, subjects);
    TarrayI labels = rowlabels(selection.group1nums, rows);
    const double ssw = design.ssw(labels.data());
    // F would divide by this sum, so the pair gets NaN in its place and the loop goes on.
    if (ssw == 0) {
      pairs.setpair(a, b, 1.0, std::numeric_limits<double>::quiet_NaN());
      return true;
    }
    const double F = design.F(ssw);
    run.N = N;
    const Tshuffle shuffle = subjects > 0 ? subjectswap(subjects) : transpositions(n, n);
    const std::int64_t reached = countreaching(
        labels, shuffle, F, [&](const std::int32_t* L) { return design.F(design.ssw(L)); }, run,
        reacheswithinrounding);
    pairs.setpair(a, b, permutationp(reached, N), F);
    return true;
  });
  // Has to follow the loop, as the sequential correction ranks the p values of all pairs together.
  sequentialbonferroni(pairs);
  return tests;
}

}  // namespace vemra
