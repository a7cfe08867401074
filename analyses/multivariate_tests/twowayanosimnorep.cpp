#include "twowayanosimnorep.h"

#include <numerics/distfailures.h>
#include <numerics/permutation.h>
#include <numerics/random.h>
#include <numerics/rankdistances.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

// Where pair (i, j), i > j, lies in a lower triangle taken row by row.
std::int64_t lowerindex(std::int32_t i, std::int32_t j) {
  return static_cast<std::int64_t>(i - 1) * (i - 2) / 2 + (j - 1);
}

// The lower triangle of a ranked matrix of L rows, row by row.
void copylower(const TarrayDD& d, std::int32_t L, double* out) {
  for (std::int32_t i = 2; i <= L; ++i)
    for (std::int32_t j = 1; j < i; ++j) *out++ = d[i][j];
}

// One factor tested within the levels of the other: the row of each
// combination, cell[(k - 1) L + l - 1] for tested level l at level k.
struct Tnorepfactor {
  std::int32_t L = 0, K = 0;
  std::vector<std::int32_t> cell;
};

Tnorepfactor norepfactor(const TarrayI& tested, std::int32_t L, const TarrayI& other, std::int32_t K,
                         std::int32_t M) {
  Tnorepfactor f{L, K, std::vector<std::int32_t>(static_cast<std::size_t>(L) * K)};
  for (std::int32_t i = 1; i <= M; ++i) f.cell[(other[i] - 1) * static_cast<std::size_t>(L) + tested[i] - 1] = i;
  return f;
}

// Builds and ranks the matrix of level k with its rows placed by pi into
// out (P values); false when the build failed, outcome.refusal then its
// words. With keepwarnings the words of the groups a "Mixed" build dropped
// go to outcome.warnings (the builds of the permutations drop the same).
bool rankedlevel(const Tmyarray& selection, const Tnorepfactor& f, std::int32_t k, const std::int32_t* pi,
                 Tdistanceitem item, const Tmixedchoice& mixed, double* out, Ttwowayoutcome& outcome,
                 bool keepwarnings) {
  std::vector<std::int32_t> rows(static_cast<std::size_t>(f.L));
  for (std::int32_t l = 1; l <= f.L; ++l) rows[pi[l] - 1] = f.cell[(k - 1) * static_cast<std::size_t>(f.L) + l - 1];
  TarrayDD d;
  std::int32_t err = 0;
  if (!buildchosenrows(item, Tdistanceform::distance, selection, rows, d, err, mixed,
                       keepwarnings ? &outcome.warnings : nullptr)) {
    outcome.refusal = distfailuretext(err);
    return false;
  }
  rankdistances(d, f.L);
  copylower(d, f.L, out);
  return true;
}

// The level orders of the K levels of the other factor, kept one after the
// other in a vector of K L labels: block k (labels (k - 1) L + 1 .. k L) is
// the order of level k, the identity at the start.
TarrayI identityorders(std::int32_t L, std::int32_t K) {
  TarrayI orders(static_cast<std::ptrdiff_t>(L) * K + 1);
  for (std::int32_t q = 0; q < L * K; ++q) orders[q + 1] = q % L + 1;
  return orders;
}

// One permutation of the level orders: each block shuffled by its own
// Fisher-Yates from where the permutation before left it, level 1 first, so
// that the K orders are independent and uniform.
Tshuffle levelshuffles(std::int32_t L, std::int32_t K) {
  const Tshuffle one = fisheryates(L);
  Tshuffle s;
  s.n = L * K;
  s.draws = one.draws * K;
  s.apply = [one, L, K](std::int32_t* labels, const double* u) {
    for (std::int32_t k = 0; k < K; ++k) one.apply(labels + static_cast<std::ptrdiff_t>(k) * L, u + k * one.draws);
  };
  return s;
}

// One factor's test; false when a build failed (outcome says why).
bool testnorep(const Tmyarray& selection, const Tnorepfactor& f, Tdistanceitem item, std::int32_t N,
               const Tmixedanswers& answers, std::size_t firstbuild, const std::function<void(int)>& progress,
               Ttwowayfactor& out, Ttwowayoutcome& outcome) {
  const std::int32_t L = f.L, K = f.K, P = L * (L - 1) / 2;
  TarrayI orders = identityorders(L, K);
  const auto order = [&](std::int32_t k) { return orders.data() + static_cast<std::ptrdiff_t>(k - 1) * L; };
  std::vector<double> ranks(static_cast<std::size_t>(P) * K);
  for (std::int32_t k = 1; k <= K; ++k)
    if (!rankedlevel(selection, f, k, order(k), item, answers.at(firstbuild + k - 1), ranks.data() + (k - 1) * P,
                     outcome, true))
      return false;
  const double observed = meanrankcorrelation(ranks.data(), P, K);
  const auto percent = [N](std::int64_t r) { return static_cast<int>(truncate(r * 100.0 / N)); };

  std::int64_t reached = 0;
  if (norepreusesranks(item)) {
    Tpermutationrun run;
    run.N = N;
    if (progress) run.tick = [&](std::int64_t r) { progress(percent(r)); };
    reached = countreaching(
        orders, levelshuffles(L, K), observed,
        [&](const std::int32_t* state) {
          std::vector<double> V(static_cast<std::size_t>(P) * K);
          for (std::int32_t k = 0; k < K; ++k)
            permutedranks(ranks.data() + k * P, state + static_cast<std::ptrdiff_t>(k) * L, L, V.data() + k * P);
          return meanrankcorrelation(V.data(), P, K);
        },
        run);
  } else {
    // The same draws as levelshuffles, each level's taken just before its
    // matrix is built (an item such as Raup-Crick draws while it builds).
    const Tshuffle shuffle = fisheryates(L);
    TarrayD u(shuffle.draws + 1);
    std::vector<double> V(static_cast<std::size_t>(P) * K);
    for (std::int32_t r = 1; r <= N; ++r) {
      if (r % 1000 == 0 && progress) progress(percent(r));
      for (std::int32_t k = 1; k <= K; ++k) {
        randomuniforms(static_cast<std::int32_t>(shuffle.draws), u);
        shuffle.apply(order(k), u.data() + 1);
        if (!rankedlevel(selection, f, k, order(k), item, answers.at(firstbuild + k - 1), V.data() + (k - 1) * P,
                         outcome, false))
          return false;
      }
      reached += reaches(meanrankcorrelation(V.data(), P, K), observed);
    }
  }
  out.R = observed;
  out.p = permutationp(reached, N);
  return true;
}

}  // namespace

bool onerowpercombination(const Tmyarray& selection) {
  const std::int32_t A = selection.numgroups1, B = selection.numgroups2;
  if (selection.numrows != A * B) return false;
  std::vector<std::int32_t> count(static_cast<std::size_t>(A) * B);
  for (std::int32_t i = 1; i <= selection.numrows; ++i)
    if (++count[(selection.group2nums[i] - 1) * static_cast<std::size_t>(A) + selection.group1nums[i] - 1] > 1)
      return false;
  return true;
}

double meanrankcorrelation(const double* V, std::int32_t P, std::int32_t K) {
  const double scale = (static_cast<double>(P) * P - 1.0) * P;
  double sum = 0;
  for (std::int32_t k1 = 2; k1 <= K; ++k1)
    for (std::int32_t k2 = 1; k2 < k1; ++k2) {
      const double* a = V + static_cast<std::ptrdiff_t>(k1 - 1) * P;
      const double* b = V + static_cast<std::ptrdiff_t>(k2 - 1) * P;
      double D = 0;
      for (std::int32_t q = 0; q < P; ++q) D += (a[q] - b[q]) * (a[q] - b[q]);
      sum += 1.0 - 6.0 * D / scale;
    }
  return sum / (static_cast<double>(K) * (K - 1) / 2.0);
}

bool norepreusesranks(Tdistanceitem item) {
  switch (item) {
    case Tdistanceitem::mahalanobis:
    case Tdistanceitem::raupcrick:
    case Tdistanceitem::mixed:
    case Tdistanceitem::usersimilarity:
    case Tdistanceitem::userdistance:
      return false;
    default:
      return true;
  }
}

void permutedranks(const double* ranks, const std::int32_t* pi, std::int32_t L, double* out) {
  for (std::int32_t l1 = 2; l1 <= L; ++l1)
    for (std::int32_t l2 = 1; l2 < l1; ++l2) {
      const std::int32_t a = pi[l1], b = pi[l2];
      out[a > b ? lowerindex(a, b) : lowerindex(b, a)] = *ranks++;
    }
}

Ttwowayoutcome twowayanosimnorep(const Tmyarray& selection, Tdistanceitem item, std::int32_t N,
                                 const Tmixedanswers& mixed, const std::function<void(int percent)>& progress,
                                 Ttwowayanosim& result) {
  const std::int32_t M = selection.numrows;
  Ttwowayanosim fresh;
  fresh.N = N;
  const Tnorepfactor A =
      norepfactor(selection.group1nums, selection.numgroups1, selection.group2nums, selection.numgroups2, M);
  Ttwowayoutcome outcome;
  if (!testnorep(selection, A, item, N, mixed, 0, progress, fresh.A, outcome)) return outcome;
  const Tnorepfactor B =
      norepfactor(selection.group2nums, selection.numgroups2, selection.group1nums, selection.numgroups1, M);
  outcome.done = testnorep(selection, B, item, N, mixed, static_cast<std::size_t>(selection.numgroups2), progress,
                           fresh.B, outcome);
  if (outcome.done) result = fresh;
  return outcome;
}

}  // namespace vemra
