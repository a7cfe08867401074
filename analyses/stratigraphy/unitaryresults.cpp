/*
 * Derives the tables and statistics that describe finished unitary associations: reordered taxon
 * columns, sizes and dissimilarities, ranked contradictions, arcs between neighbouring levels,
 * running totals of appearances and figures per clique. The functions do not call one another and
 * can be used separately; uasort and rankcontradictions rearrange their arguments in place, while
 * the others return new vectors. UA, clique and taxon numbers start at 1 but the level lists at
 * index 0, hence the shifts by one.
 */
#include "unitaryresults.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "unitarycorrelation.h"
#include "unitarymatrix.h"

namespace vemra {

namespace {

// First and last UA in which a column is present. The defaults make a column without any presence
// sort behind all others.
struct Tuasortkey {
  std::int32_t f = std::numeric_limits<std::int32_t>::max();
  std::int32_t l = -1;
};

// Orders by first UA, then by last: (1, 3), (1, 5), (2, 2). It is also true for equal keys, so it
// is no strict ordering as std::sort demands; the heap sort here copes with that.
bool uakeysmaller(const Tuasortkey& x, const Tuasortkey& y) { return x.f < y.f || (x.f == y.f && y.l >= x.l); }

bool uapresent(std::int32_t code) { return code == 2 || code == 3; }

// Sifts the column `moving` down from position `at` of the heap a[1 .. last].
void uasift(std::vector<std::int32_t>& a, const std::vector<Tuasortkey>& key, std::int32_t moving, std::size_t at,
            std::size_t last) {
  // i is a hole: larger children move up into it, and the moving column is stored only once its
  // place is found.
  std::size_t i = at, j = 2 * at;
  while (j <= last) {
    if (j < last && uakeysmaller(key[a[j]], key[a[j + 1]])) ++j;
    if (!uakeysmaller(key[moving], key[a[j]])) break;
    a[i] = a[j];
    i = j;
    j = 2 * j;
  }
  a[i] = moving;
}

}  // namespace

// Heap sort on column numbers; the matrix and headings are rearranged once at the end. The
// headings must hold at least n entries.
void uasort(TarrayII& codes, QStringList& headings, std::int32_t numuas, std::int32_t n) {
  if (n < 2) return;
  const auto count = static_cast<std::size_t>(n);
  std::vector<Tuasortkey> key(count + 1);
  for (std::int32_t t = 1; t <= n; ++t)
    for (std::int32_t u = 1; u <= numuas; ++u)
      if (uapresent(codes[u][t])) {
        key[t].f = std::min(key[t].f, u);
        key[t].l = std::max(key[t].l, u);
      }
  // a[p] is the original column standing at position p.
  std::vector<std::int32_t> a(count + 1);
  std::iota(a.begin(), a.end(), 0);
  for (std::size_t p = count / 2; p >= 1; --p) uasift(a, key, a[p], p, count);
  for (std::size_t last = count; last > 1; --last) {
    const std::int32_t moving = a[last];
    a[last] = a[1];
    // The largest remaining key has just been parked at last, so the heap shrinks by one.
    uasift(a, key, moving, 1, last - 1);
  }
  const TarrayII old = codes;
  const QStringList oldheadings = headings;
  for (std::size_t p = 1; p <= count; ++p) {
    // Filled from the old matrix, since a column overwritten here may still be needed at a later
    // position. Row 0 moves along with the others.
    for (std::int32_t u = 0; u < codes.length(); ++u) codes[u][static_cast<std::ptrdiff_t>(p)] = old[u][a[p]];
    headings[static_cast<qsizetype>(p) - 1] = oldheadings[a[p] - 1];
  }
}

std::vector<Tuatablerow> uatablerows(const TarrayII& codes, std::int32_t numuas, std::int32_t n) {
  std::vector<std::int32_t> size(static_cast<std::size_t>(numuas) + 1, 0);
  for (std::int32_t u = 1; u <= numuas; ++u)
    for (std::int32_t t = 1; t <= n; ++t) size[u] += uapresent(codes[u][t]) ? 1 : 0;
  std::vector<Tuatablerow> rows;
  for (std::int32_t u = numuas; u >= 1; --u) {
    Tuatablerow row{u, size[u], u > 1, 0};
    if (row.hasd) {
      std::int32_t a = 0, b = 0;
      for (std::int32_t t = 1; t <= n; ++t) {
        if (uapresent(codes[u][t]) && codes[u - 1][t] == 0) ++a;
        if (uapresent(codes[u - 1][t]) && codes[u][t] == 0) ++b;
      }
      // Share of the taxa of u missing below plus share of those of u - 1 missing above. With
      // sizes 4 and 5 and 3 taxa in common this is 1/4 + 2/5 = 0.65. A code that is neither 0 nor
      // a presence adds to neither count.
      row.d = static_cast<double>(a) / size[u] + static_cast<double>(b) / size[u - 1];
    }
    rows.push_back(row);
  }
  return rows;
}

void rankcontradictions(std::vector<contraT>& contralist) {
  for (contraT& c : contralist) {
    if (c.ibelowj == 0 || c.jbelowi == 0) {
      c.ratio = 1;
    } else {
      c.ratio = static_cast<double>(c.ibelowj) / c.jbelowi;
      // Folds the quotient to smaller over larger, so counts 2 and 8 give 0.25 in either order.
      if (c.ratio > 1) c.ratio = 1 / c.ratio;
    }
  }
  // Most balanced contradictions first; the stable sort keeps list order among equal ratios.
  std::stable_sort(contralist.begin(), contralist.end(),
                   [](const contraT& x, const contraT& y) { return x.ratio > y.ratio; });
}

std::vector<std::int32_t> realarcs(const Tlevellist& uas, const TarrayII& BGD) {
  std::vector<std::int32_t> frequency;
  // Written as a + 1 < size because size() - 1 would wrap around for an empty list. The result has
  // one entry per pair of neighbours.
  for (std::size_t a = 0; a + 1 < uas.size(); ++a) {
    setofbyte16 lower{}, upper{};
    subtractsets(lower, uas[a].taxa, uas[a + 1].taxa);
    subtractsets(upper, uas[a + 1].taxa, uas[a].taxa);
    std::int32_t count = 0;
    foreachtaxon(lower, [&](std::int32_t x) {
      foreachtaxon(upper, [&](std::int32_t y) { count += BGD[x][y] > 0 ? 1 : 0; });
    });
    frequency.push_back(count);
  }
  return frequency;
}

// A taxon starts where the level below lacks it and ends where the level above lacks it; the first
// level starts all its taxa and the last ends all of its own. Levels {1, 2} and {2, 3} give (2, 1)
// and (3, 3).
std::vector<std::pair<std::int32_t, std::int32_t>> cumulatedappearances(const Tlevellist& uas) {
  std::vector<std::pair<std::int32_t, std::int32_t>> points;
  std::int32_t fads = 0, lads = 0;
  for (std::size_t u = 0; u < uas.size(); ++u) {
    setofbyte16 fresh{}, ending{};
    if (u == 0) fresh = uas[u].taxa;
    else subtractsets(fresh, uas[u].taxa, uas[u - 1].taxa);
    if (u + 1 == uas.size()) ending = uas[u].taxa;
    else subtractsets(ending, uas[u].taxa, uas[u + 1].taxa);
    fads += setsize(fresh);
    lads += setsize(ending);
    points.emplace_back(fads, lads);
  }
  return points;
}

// Counts are first collected per taxon, then summed over the taxa of each clique; the
// contradictions are added last, directly by clique number.
std::vector<Tcliquestatistics> cliquestatistics(const Tlevellist& cliques, const Tlevellist& uas,
                                                const Tlevellist& samples, const Tsuperpositionmatrix& matrix,
                                                const Tz4cycles& z4, const std::vector<contraT>& contralist,
                                                std::int32_t n) {
  const auto has = [](const setofbyte16& set, std::int32_t t) { return set[t / 256][t % 256]; };
  std::vector<std::int32_t> dcount(static_cast<std::size_t>(n) + 1, 0), vcount(static_cast<std::size_t>(n) + 1, 0);
  for (std::size_t u = 0; u < uas.size(); ++u) {
    const auto ua = static_cast<std::int32_t>(u) + 1;
    setofbyte16 seen{};
    for (const levelT& s : samples)
      if (s.ua1 == ua && s.ua2 == ua) addtoset(seen, s.taxa);
    foreachtaxon(uas[u].taxa, [&](std::int32_t t) {
      if (t <= n && !has(seen, t)) ++dcount[t];
    });
  }
  for (std::int32_t j = 2; j <= n; ++j)
    for (std::int32_t k = 1; k < j; ++k)
      if (matrix.BGDOrig[j][k] > 0 && matrix.revers[j][k]) {
        ++vcount[j];
        ++vcount[k];
      }
  std::vector<Tcliquestatistics> stats(cliques.size());
  for (std::size_t c = 0; c < cliques.size(); ++c)
    foreachtaxon(cliques[c].taxa, [&](std::int32_t t) {
      if (t > n) return;
      ++stats[c].k;
      stats[c].z += static_cast<std::size_t>(t) < z4.taxoncount.size() ? z4.taxoncount[t] : 0;
      stats[c].d += dcount[t];
      stats[c].v += vcount[t];
    });
  for (const contraT& x : contralist) {
    const std::int32_t lo = std::min(x.ibelowj, x.jbelowi), hi = std::max(x.ibelowj, x.jbelowi);
    // The smaller count scaled by the balance: 2 against 8 weighs 2 * 0.25 = 0.5, 5 against 5
    // weighs 5. Both cliques receive the full weight.
    const double weight = hi > 0 ? lo * (static_cast<double>(lo) / hi) : 0;
    for (const std::int32_t c : {x.cliq1, x.cliq2})
      if (c >= 1 && static_cast<std::size_t>(c) <= stats.size()) stats[static_cast<std::size_t>(c) - 1].c += weight;
  }
  return stats;
}

}  // namespace vemra
