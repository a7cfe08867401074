/*
 * Orders events from highest to lowest by counting, pair by pair, in how many wells one lies above
 * the other. rascevents reduces the selection, pairfrequencies counts, presort makes a first order
 * from scores, and haymethod improves it by exchanges. From presort on, s2 and rank belong
 * together: s2[p][q] speaks of the events rank[p] and rank[q], so both must be moved at once.
 * computeranges reads its bounds from the matrix haymethod leaves.
 */
#include "rascranking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace vemra {

Trascevents rascevents(const Tmyarray& arr, std::int32_t kc) {
  Trascevents ev;
  ev.M = arr.numrows;
  std::vector<std::int32_t> retained;
  for (std::int32_t k = 1; k <= arr.numcolumns; ++k) {
    std::int32_t wells = 0;
    for (std::int32_t m = 1; m <= ev.M; ++m)
      if (rascfound(arr.arr[m][k])) ++wells;
    // A kc of 0 or less retains even a column with no finds.
    if (wells >= kc) retained.push_back(k);
  }
  ev.N = static_cast<std::int32_t>(retained.size());
  ev.eventindices.setlength(ev.N + 1);
  ev.events.setlength(ev.M + 1, ev.N + 1);
  for (std::int32_t j = 1; j <= ev.N; ++j) {
    const std::int32_t k = retained[static_cast<std::size_t>(j - 1)];
    ev.eventindices[j] = k;
    for (std::int32_t m = 1; m <= ev.M; ++m) {
      const double cell = arr.arr[m][k];
      // Missing values become 0 here, so the pair counting needs to test for 0 alone.
      ev.events[m][j] = rascfound(cell) ? cell : 0.0;
    }
  }
  return ev;
}

TarrayDD pairfrequencies(const Trascevents& ev, const TarrayI& order, std::int32_t threshold) {
  const std::int32_t N = ev.N;
  TarrayDD s(N + 1, N + 1);
  TarrayD depth(N + 1);
  for (std::int32_t m = 1; m <= ev.M; ++m) {
    for (std::int32_t p = 1; p <= N; ++p) depth[p] = ev.events[m][order[p]];
    for (std::int32_t p = 1; p <= N; ++p) {
      const double dp = depth[p];
      if (dp == 0) continue;
      for (std::int32_t q = p + 1; q <= N; ++q) {
        const double dq = depth[q];
        if (dq == 0) continue;
        if (dq > dp) {
          s[p][q] += 1;
        } else if (dq < dp) {
          s[q][p] += 1;
        } else {
          s[p][q] += 0.5;
          s[q][p] += 0.5;
        }
      }
    }
  }
  // Each common well adds 1 in total to the two entries, so their sum is the number of common
  // wells: 1.5 and 0.5 mean 2 wells, which a threshold of 3 clears.
  for (std::int32_t p = 1; p <= N; ++p)
    for (std::int32_t q = p + 1; q <= N; ++q)
      if (s[p][q] + s[q][p] < threshold) s[p][q] = s[q][p] = 0;
  return s;
}

TarrayDD compute_s(const Trascevents& ev, std::int32_t mc1) {
  TarrayI identity(ev.N + 1);
  for (std::int32_t j = 1; j <= ev.N; ++j) identity[j] = j;
  return pairfrequencies(ev, identity, mc1);
}

void presort(const TarrayDD& s, std::int32_t N, TarrayD& Ai, TarrayI& rank, TarrayDD& s2) {
  Ai = TarrayD(N + 1);
  for (std::int32_t i = 1; i <= N; ++i) {
    double sum = 0;
    std::int32_t b = 0;
    for (std::int32_t j = 1; j <= N; ++j) {
      // Pairs without a count are skipped, which also keeps the division below from being 0 / 0.
      if (j == i || (s[i][j] == 0 && s[j][i] == 0)) continue;
      const double p = s[i][j] / (s[i][j] + s[j][i]);
      sum += p > 0.5 ? 1.0 : (p == 0.5 ? 0.5 : 0.0);
      ++b;
    }
    // Scales the score to all N - 1 opponents, so events with few comparisons can compete: a sum
    // of 2 over 3 pairs among 5 events gives 2 x 4 / 3, about 2.67.
    Ai[i] = b == 0 ? 0.0 : sum * (N - 1) / b;
  }
  rank = TarrayI(N + 1);
  for (std::int32_t p = 1; p <= N; ++p) rank[p] = p;
  for (std::int32_t p = 1; p < N; ++p)
    for (std::int32_t q = p + 1; q <= N; ++q)
      if (Ai[q] > Ai[p]) {
        std::swap(rank[p], rank[q]);
        std::swap(Ai[p], Ai[q]);
      }
  s2 = TarrayDD(N + 1, N + 1);
  for (std::int32_t p = 1; p <= N; ++p)
    for (std::int32_t q = 1; q <= N; ++q) s2[p][q] = s[rank[p]][rank[q]];
}

namespace {

// One broken cycle: the entries s2[A][B] and s2[B][A] (events A and B) as
// they were before the cut.
struct Trasclink {
  // A and B are events, not positions, because later exchanges move them.
  std::int32_t A = 0, B = 0;
  double ab = 0, ba = 0;
};

std::int32_t rascposition(const TarrayI& rank, std::int32_t N, std::int32_t event) {
  for (std::int32_t p = 1; p <= N; ++p)
    if (rank[p] == event) return p;
  return 0;
}

void rascexchange(TarrayDD& s2, TarrayI& rank, std::int32_t N, std::int32_t j, std::int32_t q) {
  // Rows, columns and rank must all be exchanged; leaving one out would attach counts to the wrong
  // events.
  std::swap_ranges(s2[j].begin(), s2[j].begin() + N + 1, s2[q].begin());
  for (std::int32_t r = 1; r <= N; ++r) std::swap(s2[r][j], s2[r][q]);
  std::swap(rank[j], rank[q]);
}

// Cuts the weakest link of the cycle formed by the first L history entries
// (oldest first) and logs it.
void rasccutcycle(TarrayDD& s2, const TarrayI& rank, std::int32_t N, const std::array<std::int32_t, 11>& history,
                  std::int32_t L, std::vector<Trasclink>& log) {
  std::array<std::int32_t, 12> P{};
  for (std::int32_t m = 1; m <= L; ++m) P[m] = rascposition(rank, N, history[m]);
  // Repeats the first position after the last, so the loop also weighs the link that closes the
  // cycle.
  P[L + 1] = P[1];
  std::int32_t f = 1;
  double smallest = std::fabs(s2[P[1]][P[2]] - s2[P[2]][P[1]]);
  for (std::int32_t m = 2; m <= L; ++m) {
    const double d = std::fabs(s2[P[m]][P[m + 1]] - s2[P[m + 1]][P[m]]);
    // Strict, so the earliest of equally weak links is cut.
    if (d < smallest) {
      smallest = d;
      f = m;
    }
  }
  const std::int32_t g = f == L ? 1 : f + 1;
  // The log must take both entries before they are zeroed. With both at 0 and a tolerance of 0 or
  // more, neither event can displace the other.
  log.push_back({history[f], history[g], s2[P[f]][P[g]], s2[P[g]][P[f]]});
  s2[P[f]][P[g]] = 0;
  s2[P[g]][P[f]] = 0;
}

// Puts the logged entries back at the events' current positions. A link is
// cut only where one of its events displaced the other, which a cut link
// can no longer do, so no pair is logged twice.
void rascrestore(TarrayDD& s2, const TarrayI& rank, std::int32_t N, const std::vector<Trasclink>& log) {
  for (const Trasclink& link : log) {
    const std::int32_t a = rascposition(rank, N, link.A);
    const std::int32_t b = rascposition(rank, N, link.B);
    s2[a][b] = link.ab;
    s2[b][a] = link.ba;
  }
}

}  // namespace

Thayresult haymethod(TarrayDD& s2, TarrayI& rank, std::int32_t N, double tol) {
  Thayresult result;
  std::vector<Trasclink> log;
  std::array<std::int32_t, 11> history{};
  std::int32_t j = 1;
  while (j <= N) {
    // Each broken cycle takes two slots of the log.
    if (2 * static_cast<std::int32_t>(log.size()) + 1 > rascmaxslots) {
      result.warnings << QString::fromLatin1(rasccyclestext);
      return result;
    }
    history.fill(0);
    std::int32_t here = 0;  // exchanges at position j
    bool broken = false;
    for (;;) {
      // Restarts at j + 1 after each exchange, since the event just moved in has not been compared
      // with those passed over before.
      std::int32_t q = j + 1;
      while (q <= N && !(s2[j][q] < s2[q][j] - tol)) ++q;
      if (q > N) break;
      rascexchange(s2, rank, N, j, q);
      // Shifts the history one place down, so the oldest event is at 1 and the newest goes to 10;
      // entry 0 is unused.
      std::copy(history.begin() + 2, history.end(), history.begin() + 1);
      history[10] = rank[j];
      if (++result.exchanges == rascmaxexchanges) {
        result.warnings << QString::fromLatin1(rascexchangestext);
        return result;
      }
      if (++here <= 100 || history[1] <= 0) continue;
      // Starts at 4 because a cycle needs at least three events: a history beginning 3, 7, 5, 3
      // stops at f = 4 and hands over L = 3.
      std::int32_t f = 4;
      while (f <= 10 && history[f] != history[1]) ++f;
      if (f <= 10) {
        rasccutcycle(s2, rank, N, history, f - 1, log);
        broken = true;
        break;
      }
    }
    // After a cut j stays, so the same position is scanned again with an empty history and a new
    // exchange count.
    if (!broken) ++j;
  }
  // Must come before the matrix is used further, or the cut pairs would look as if never compared.
  rascrestore(s2, rank, N, log);
  result.cycles = static_cast<std::int32_t>(log.size());
  return result;
}

TarrayII computeranges(const TarrayDD& s2, std::int32_t N) {
  TarrayII irange(N + 1, 3);
  for (std::int32_t p = 1; p <= N; ++p) {
    std::int32_t lower = 0;
    // Searches outward from p and stops at the nearest event that is clearly higher; ties and
    // uncounted pairs are passed over, which widens the range.
    for (std::int32_t l = p - 1; l >= 1 && lower == 0; --l)
      if (s2[l][p] > s2[p][l]) lower = l;
    std::int32_t upper = N + 1;
    for (std::int32_t h = p + 1; h <= N && upper == N + 1; ++h)
      if (s2[p][h] > s2[h][p]) upper = h;
    irange[p][1] = lower;
    irange[p][2] = upper;
  }
  return irange;
}

QString rangetext(const TarrayII& irange, std::int32_t p) {
  // For p = 5 with bounds 2 and 7, a is -2 and b is 1; with the direct neighbours 4 and 6 as
  // bounds both are 0 and the text is empty.
  const std::int32_t a = irange[p][1] - p + 1;
  const std::int32_t b = irange[p][2] - p - 1;
  if (a == 0 && b == 0) return {};
  return QString::number(a) + QLatin1Char('-') + QString::number(b);
}

}  // namespace vemra
