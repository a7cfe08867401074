/*
 * Turns two columns lined up by row into complete pairs and computes the paired t test, the sign
 * test and the Wilcoxon signed-rank test from them. completepairs makes the pairs, indexed from 1,
 * that the other functions read, and pairedtests runs the three tests on them and gathers their
 * numbers. The t test works on the raw differences of all n pairs, while the sign and Wilcoxon
 * tests each collect the non-zero differences, so their n0 can be smaller than n.
 */
#include "twosamplepaired.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/mathfunctions.h>
#include <numerics/parallel.h>
#include <numerics/permutation.h>
#include <numerics/records.h>
#include <numerics/roundingzero.h>
#include <numerics/signedrank.h>

#include "twosampletests.h"

namespace vemra {

namespace {

// The non-zero differences, in row order, from index 1: those of the pairs
// whose values are not equal within rounding.
Tdifferences nonzerodifferences(const Tpairedsamples& s) {
  Tdifferences d(s.n);
  for (std::int32_t i = 1; i <= s.n; ++i) d.add(s.vec1[i], s.vec2[i]);
  return d;
}

// The sums over the sign patterns of d[first..first + count - 1]: pattern k
// flips the sign of d[first + j] where bit j of k is set; each sum is taken
// in position order.
std::vector<double> halfsums(const TarrayD& d, std::int32_t first, std::int32_t count) {
  // A count of 0 gives one pattern with the sum 0, so a single pair still works. For count 2 and
  // differences a, b the order is a + b, -a + b, a - b, -a - b.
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
    if (ismissing(c1.vec[i]) || ismissing(c2.vec[i])) continue;
    // n doubles as the write index and never passes i, so the kept pairs close up without gaps.
    // The loop runs over the rows of c1, so c2 must have at least as many.
    ++s.n;
    s.vec1[s.n] = c1.vec[i];
    s.vec2[s.n] = c2.vec[i];
  }
  // vecmean and vecmedian take the array without a count, so the unused tail has to go before they
  // see it.
  s.vec1.setlength(s.n + 1);
  s.vec2.setlength(s.n + 1);
  return s;
}

TarrayD paireddifferences(const Tpairedsamples& s) {
  TarrayD d(s.n + 1);
  for (std::int32_t i = 1; i <= s.n; ++i) d[i] = s.vec1[i] - s.vec2[i];
  return d;
}

bool pairequal(const Tpairedsamples& s, std::int32_t i) { return rangewithinrounding(s.vec1[i], s.vec2[i]); }

bool pairsidentical(const Tpairedsamples& s) {
  // With no pairs the loop finds nothing unequal and the answer is true.
  for (std::int32_t i = 1; i <= s.n; ++i)
    if (!pairequal(s, i)) return false;
  return true;
}

// Two tables of half patterns replace summing n values for each of the 2^n patterns: for n = 22
// they hold 2048 sums each, combined by 4194304 additions. An odd n gives the upper half the extra
// position.
double exactpairedttest(const TarrayD& d, std::int32_t n, bool parallel) {
  const std::int32_t lowcount = n / 2;
  const std::vector<double> low = halfsums(d, 1, lowcount);
  const std::vector<double> high = halfsums(d, 1 + lowcount, n - lowcount);
  // Pattern 0 flips no sign in either table, so this is the observed sum, added up the same way as
  // the sums it is compared with.
  const double observed = std::fabs(low[0] + high[0]);
  // One slot per upper pattern: parallel iterations write to different elements and need no lock.
  std::vector<std::int64_t> hits(high.size(), 0);
  parallelfor(
      0, static_cast<std::int64_t>(high.size()) - 1,
      [&](std::int64_t b) {
        const double h = high[b];
        std::int64_t count = 0;
        for (const double l : low) count += reacheswithinrounding(std::fabs(l + h), observed) ? 1 : 0;
        hits[b] = count;
      },
      parallel);
  std::int64_t total = 0;
  for (const std::int64_t h : hits) total += h;
  // For d = 1, 2 the sums are 3, 1, -1 and -3; two of them reach 3 in size, so p = 2/4 = 0.5.
  return static_cast<double>(total) / std::ldexp(1.0, n);
}

Tpairedttest pairedttest(const Tpairedsamples& s, const Tpairedoptions& o) {
  Tpairedttest r;
  const TarrayD d = paireddifferences(s);
  const double mean = vecmean(d);
  const double sd = vecstdev(d);  // a number also where the variance of tiny differences underflows
  // Differences equal but for the rounding of the subtraction (1.2 - 1.1 and
  // 2.3 - 2.2) have no spread: each carries the rounding of its larger value.
  Troundingspread spread;
  for (std::int32_t i = 1; i <= s.n; ++i) spread.add(d[i], std::fmax(std::fabs(s.vec1[i]), std::fabs(s.vec2[i])));
  if (spread.none()) {
    // Returning here keeps the division by se below from meeting a spread that is zero or only
    // rounding.
    r.refusal = QStringLiteral("Zero variance in difference - t test aborted");
    return r;
  }
  r.df = s.n - 1.0;
  const double se = sd / std::sqrt(static_cast<double>(s.n));
  r.t = mean / se;
  // The two-sided p of Student's t: t = 0 makes the last argument 1 and p 1, and a growing |t|
  // drives both towards 0.
  r.p = incbeta(r.df / 2.0, 0.5, r.df / (r.df + r.t * r.t));
  double q = 0.0;
  tquantile(0.975, r.df, q);
  const double e = q * se;
  // The interval is centred on the size of the mean, while t keeps the sign: a mean of -2 with e =
  // 3 gives -1 to 5.
  r.meandifference = std::fabs(mean);
  r.lower = r.meandifference - e;
  r.upper = r.meandifference + e;
  r.exact = s.n <= pairedexactmaxn;
  if (r.exact) r.exactp = exactpairedttest(d, s.n, o.parallel);
  r.bayesfactor = bayesttest(r.t, s.n, r.df);
  return r;
}

Tpairedsigntest pairedsigntest(const Tpairedsamples& s) {
  Tpairedsigntest r;
  const Tdifferences d = nonzerodifferences(s);
  r.n0 = d.n;
  std::int32_t negative = 0;
  for (std::int32_t i = 1; i <= r.n0; ++i) negative += d.d[i] < 0 ? 1 : 0;
  // With 7 non-zero differences, 2 of them negative, r = 5 and p = 2 * 29/128 = 0.453. An even
  // split of 4 would double to 1.375, hence the cap at 1.
  r.r = std::max(negative, r.n0 - negative);
  // P(X >= r) for X ~ Bin(N0, 1/2); doubled for both sides, at most 1.
  r.p = std::min(1.0, 2.0 * incbeta(r.r, r.n0 - r.r + 1.0, 0.5));
  return r;
}

Tpairedwilcoxon pairedwilcoxontest(const Tpairedsamples& s, const Tpairedoptions& o) {
  Tpairedwilcoxon r;
  const Tdifferences d = nonzerodifferences(s);
  r.n0 = d.n;
  const Tsignedranks ranks = signedranks(d);
  r.w = ranks.wmin();
  r.z = signedrankz(ranks, r.w);
  r.p = erfcomp(std::fabs(r.z) / std::sqrt(2.0));
  std::int32_t positive = 0;
  for (std::int32_t i = 1; i <= r.n0; ++i) positive += ranks.d[i] > 0 ? 1 : 0;
  r.varghadelaneya = static_cast<double>(positive) / r.n0;
  // The added 1 counts the observed pattern itself, so p is never 0; its smallest value is
  // 1/100000.
  r.montecarlop =
      (signedrankmontecarlo(ranks, pairedmontecarlorounds, o.parallel) + 1.0) / (pairedmontecarlorounds + 1.0);
  r.exact = r.n0 <= pairedexactmaxn;
  if (r.exact) r.exactp = static_cast<double>(signedrankexact(ranks)) / std::ldexp(1.0, r.n0);
  return r;
}

Tpairedtests pairedtests(const Tpairedsamples& s, const Tpairedoptions& o) {
  Tpairedtests r;
  r.name1 = s.name1;
  r.name2 = s.name2;
  r.n = s.n;
  r.mean1 = vecmean(s.vec1);
  r.mean2 = vecmean(s.vec2);
  r.median1 = vecmedian(s.vec1);
  r.median2 = vecmedian(s.vec2);
  // A refused t test does not stop the other two, as differences without spread still have signs
  // and ranks.
  r.ttest = pairedttest(s, o);
  r.sign = pairedsigntest(s);
  r.wilcoxon = pairedwilcoxontest(s, o);
  return r;
}

}  // namespace vemra
