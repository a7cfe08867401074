/*
 * Derives per-taxon and per-pair tables from taxon sets held by horizons, samples and UAs. The
 * functions share no state and each can be called alone: cooccurrences first reduces every section
 * to one span per taxon and then compares spans pair by pair, while the others scan the levels or
 * matrices directly. Taxa, UAs and sections count from 1, whereas the level lists are indexed from
 * 0. The small predicates at the top decide which UA range replaces an earlier choice in
 * diachronism.
 */
#include "unitarytaxontables.h"

#include <algorithm>
#include <limits>

namespace vemra {

namespace {

// First and last horizon (in list order) of each taxon in one section.
struct Ttaxonspan {
  std::int32_t lo = std::numeric_limits<std::int32_t>::max(), hi = -1;  // hi -1: none
};

// Section order matters through last: the range 3 .. 5 replaces 3 .. 7 as the minimum in an
// earlier section, but not in the last one, where equal ua1 is no longer broken by ua2.
bool diachronbelow(const Tdiachronrange& c, const Tdiachronrange& m, bool last) {
  return c.ua1 < m.ua1 || (!last && c.ua1 == m.ua1 && c.ua2 < m.ua2);
}

bool diachronabove(const Tdiachronrange& c, const Tdiachronrange& m, bool last) {
  return c.ua2 > m.ua2 || (!last && c.ua2 == m.ua2 && c.ua1 > m.ua1);
}

// The pair 2147483647 and 0 is an empty range; such a level has no UA and must not seed a minimum
// or maximum.
bool diachroncorrelated(const levelT& l) { return !(l.ua1 == 2147483647 && l.ua2 == 0); }

}  // namespace

std::vector<Tcooccurrence> cooccurrences(const Thorizons& BGB, const TarrayII& BGDOrig, std::int32_t n,
                                         std::int32_t numsections) {
  // span[(s - 1) (n + 1) + t]: taxon t's first and last horizon in section s.
  const auto size = static_cast<std::size_t>(n) + 1;
  std::vector<Ttaxonspan> span(static_cast<std::size_t>(numsections) * size);
  for (std::size_t h = 0; h < BGB.levels.size(); ++h) {
    const levelT& l = BGB.levels[h];
    // The section number selects the block of span, so one outside 1 .. numsections would index
    // beyond it.
    if (l.section < 1 || l.section > numsections) continue;
    Ttaxonspan* row = span.data() + static_cast<std::size_t>(l.section - 1) * size;
    foreachtaxon(l.taxa, [&](std::int32_t t) {
      if (t > n) return;
      row[t].lo = std::min(row[t].lo, static_cast<std::int32_t>(h));
      row[t].hi = std::max(row[t].hi, static_cast<std::int32_t>(h));
    });
  }
  std::vector<Tcooccurrence> rows;
  for (std::int32_t p = 2; p <= n; ++p)
    for (std::int32_t i = 1; i < p; ++i) {
      Tcooccurrence row{p, i, 0, 0, BGDOrig[p][i] != 0, {}};
      std::int32_t lowest = -1;
      for (std::size_t s = 0; s < static_cast<std::size_t>(numsections); ++s) {
        const Ttaxonspan& a = span[s * size + static_cast<std::size_t>(p)];
        const Ttaxonspan& b = span[s * size + static_cast<std::size_t>(i)];
        if (a.hi < 0 || b.hi < 0) continue;
        // The spans overlap. With p at 2 .. 5 and i at 4 .. 8, 2 <= 8 and 5 >= 4 give a
        // co-occurrence, but no superposition, since 2 < 4 and 5 < 8.
        if (a.lo <= b.hi && a.hi >= b.lo) {
          ++row.cooccurrences;
          // Each later co-occurrence overwrites this, which does no harm because it is read only
          // when there was exactly one.
          lowest = a.hi;
        }
        // Counted in sections without an overlap too, though the pair is listed only if some
        // section has one.
        if (a.lo >= b.lo || a.hi >= b.hi) ++row.superpositions;
      }
      if (row.cooccurrences == 0) continue;
      if (row.cooccurrences == 1) row.solabel = BGB.levels[static_cast<std::size_t>(lowest)].levelabel;
      rows.push_back(row);
    }
  return rows;
}

std::vector<Tvirtualedge> virtualedgepairs(const Tsuperpositionmatrix& m, std::int32_t n) {
  std::vector<Tvirtualedge> edges;
  for (std::int32_t j = 2; j <= n; ++j)
    for (std::int32_t k = 1; k < j; ++k)
      if (m.BGDOrig[j][k] > 0 && m.revers[j][k]) edges.push_back({j, k, m.BGDOrig[j][k]});
  return edges;
}

std::vector<std::int32_t> taxonlocalities(const Tlevellist& samples, std::int32_t n, std::int32_t numsections) {
  const auto sections = static_cast<std::size_t>(numsections) + 1;
  // One flag per taxon and section, so several samples of one section count once.
  std::vector<std::uint8_t> found((static_cast<std::size_t>(n) + 1) * sections, 0);
  for (const levelT& s : samples)
    foreachtaxon(s.taxa, [&](std::int32_t t) {
      if (t <= n) found[static_cast<std::size_t>(t) * sections + static_cast<std::size_t>(s.section)] = 1;
    });
  std::vector<std::int32_t> localities(static_cast<std::size_t>(n), 0);
  for (std::int32_t t = 1; t <= n; ++t)
    for (std::size_t s = 1; s < sections; ++s) localities[t - 1] += found[static_cast<std::size_t>(t) * sections + s];
  return localities;
}

TarrayII taxondistribution(const Tlevellist& samples, const Tlevellist& uas, std::int32_t t, std::int32_t numsections) {
  const auto numuas = static_cast<std::int32_t>(uas.size());
  TarrayII cells(numuas + 1, numsections + 1);
  for (std::int32_t u = 1; u <= numuas; ++u) {
    if (!uas[static_cast<std::size_t>(u) - 1].taxa[t / 256][t % 256]) continue;
    for (const levelT& s : samples) {
      if (!s.taxa[t / 256][t % 256]) continue;
      // A sample spanning several UAs gives only 1; taking the maximum keeps a 2 already found
      // from being lowered by a later sample.
      const std::int32_t code = s.ua1 == u && s.ua2 == u ? 2 : 1;
      cells[u][s.section] = std::max(cells[u][s.section], code);
    }
  }
  return cells;
}

std::vector<Tdiachronism> diachronism(const Tlevellist& samples, std::int32_t n, std::int32_t numsections) {
  std::vector<Tdiachronism> rows(static_cast<std::size_t>(n));
  for (std::int32_t t = 1; t <= n; ++t) {
    Tdiachronism& row = rows[static_cast<std::size_t>(t) - 1];
    bool hasfad = false, haslad = false;
    for (std::int32_t s = 1; s <= numsections; ++s) {
      const levelT *lowest = nullptr, *highest = nullptr;
      for (const levelT& l : samples) {
        if (l.section != s || !l.taxa[t / 256][t % 256]) continue;
        // A larger level number lies lower in the section; at equal numbers the sample met first
        // stays.
        if (!lowest || l.level > lowest->level) lowest = &l;
        if (!highest || l.level < highest->level) highest = &l;
      }
      if (!lowest) continue;
      const bool last = s == numsections;
      // The lowest sample is chosen before this test, so when it is uncorrelated the section gives
      // no FAD at all, not that of the next sample up.
      if (diachroncorrelated(*lowest)) {
        const Tdiachronrange fad{lowest->ua1, lowest->ua2, s};
        if (!hasfad || diachronbelow(fad, row.fadmin, last)) row.fadmin = fad;
        if (!hasfad || diachronabove(fad, row.fadmax, last)) row.fadmax = fad;
        hasfad = true;
      }
      if (diachroncorrelated(*highest)) {
        const Tdiachronrange lad{highest->ua1, highest->ua2, s};
        if (!haslad || diachronbelow(lad, row.ladmin, last)) row.ladmin = lad;
        if (!haslad || diachronabove(lad, row.ladmax, last)) row.ladmax = lad;
        haslad = true;
      }
    }
    row.present = hasfad && haslad;
    if (!row.present) continue;
    // The gap between the two ranges: FADs 2 .. 3 and 6 .. 8 give 6 - 3 = 3, while overlapping
    // ranges give a difference of 0 or less and so 0.
    row.da = std::max(0, row.fadmax.ua1 - row.fadmin.ua2);
    row.dd = std::max(0, row.ladmax.ua1 - row.ladmin.ua2);
    row.dt = row.da + row.dd;
  }
  return rows;
}

}  // namespace vemra
