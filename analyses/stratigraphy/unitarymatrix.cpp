/*
 * Reduces the sample levels to maximal horizons and counts how pairs of taxa lie over each other
 * in them. Local horizons are taken first, and both the residual horizons and the matrix are built
 * from them. hardsuperpositions must run before either matrix builder, since it sizes the matrices
 * and enters the fixed pairs that the builders leave alone. The fast builder compares ranges
 * within a section by horizon index; the other uses sample level positions, because the marker
 * links are expressed in those.
 */
#include "unitarymatrix.h"

#include <algorithm>

namespace vemra {

// The fields not copied keep their defaults. In particular notmax starts false again, so a horizon
// can go through a second containment pass.
levelT horizoncopy(const levelT& lev) {
  levelT h;
  h.section = lev.section;
  h.level = lev.level;
  h.gridrow = lev.gridrow;
  h.orglevel = lev.orglevel;
  h.taxa = lev.taxa;
  h.levelabel = lev.levelabel;
  return h;
}

Thorizons local_maximal_horizons(Tlevellist& levels) {
  Thorizons out;
  std::size_t first = 0;
  // Walks runs of equal section numbers, so the levels of a section must be adjacent; a section
  // split in two would be reduced as two.
  while (first < levels.size()) {
    std::size_t last = first + 1;
    while (last < levels.size() && levels[last].section == levels[first].section) ++last;
    for (std::size_t p : markcontained(levels, first, last)) {
      out.levels.push_back(horizoncopy(levels[p]));
      out.positions.push_back(static_cast<std::int32_t>(p));
    }
    first = last;
  }
  return out;
}

Thorizons residual_maximal_horizons(Thorizons& local) {
  Thorizons out;
  for (std::size_t p : markcontained(local.levels, 0, local.levels.size())) {
    levelT h = horizoncopy(local.levels[p]);
    h.orglevel = 0;
    out.levels.push_back(std::move(h));
    // Passes on the sample level position, not the index in local, so positions mean the same in
    // both results.
    out.positions.push_back(local.positions[p]);
  }
  return out;
}

void hardsuperpositions(Tsuperpositionmatrix& m, const std::vector<hardsupertaxT>& list,
                        const QStringList& taxonnames, std::int32_t n) {
  // The matrix builders keep any hard entry they find, so entries of an earlier run must not
  // survive here.
  m.BGD.setlength(0, 0);
  m.BGD.setlength(n + 1, n + 1);
  m.revers.setlength(0, 0);
  m.revers.setlength(n + 1, n + 1);
  for (const hardsupertaxT& h : list)
    m.BGD[taxonnumber(taxonnames, h.belowtaxon)][taxonnumber(taxonnames, h.abovetaxon)] =
        hardsuperposition;
}

namespace {

// Clears every pair that no hard superposition fixes; returns, per pair,
// whether the sections may still change it.
Tmatrix<std::uint8_t> clearopenpairs(Tsuperpositionmatrix& m, std::int32_t n) {
  // A hard entry in either direction closes both cells of the pair, so sections can neither count
  // nor reverse it. The diagonal is open as well.
  Tmatrix<std::uint8_t> open(n + 1, n + 1);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (m.BGD[i][j] != hardsuperposition && m.BGD[j][i] != hardsuperposition) {
        open[i][j] = 1;
        m.BGD[i][j] = 0;
        m.revers[i][j] = 0;
      }
  return open;
}

// BGDOrig := BGD; then a pair counted in one order and seen in the other is
// taken as found together.
void finishmatrix(Tsuperpositionmatrix& m, std::int32_t n) {
  // Example: i below j in three sections and above it in one gives counts 3 and 1 with both revers
  // flags set, so both cells become -1 while BGDOrig keeps 3 and 1. Closed pairs have no flag set
  // and stay hard.
  m.BGDOrig = m.BGD;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (m.BGD[i][j] > 0 && m.revers[i][j]) m.BGD[i][j] = -1;
}

}  // namespace

void makematrix_A_fast(Tsuperpositionmatrix& m, const Thorizons& local, std::int32_t numsections,
                       std::int32_t n, const std::function<void()>& check) {
  const Tmatrix<std::uint8_t> open = clearopenpairs(m, n);
  std::vector<std::int32_t> lo(static_cast<std::size_t>(n + 1)), hi(static_cast<std::size_t>(n + 1));
  for (std::int32_t s = 1; s <= numsections; ++s) {
    if (check) check();
    // Each taxon's highest (lo) and lowest (hi) horizon of the section.
    std::fill(lo.begin(), lo.end(), -1);
    std::fill(hi.begin(), hi.end(), -1);
    for (std::size_t p = 0; p < local.levels.size(); ++p) {
      if (local.levels[p].section != s) continue;
      for (std::int32_t t = 1; t <= n; ++t)
        if (inset16(t, local.levels[p].taxa)) {
          if (lo[static_cast<std::size_t>(t)] < 0) lo[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(p);
          hi[static_cast<std::size_t>(t)] = static_cast<std::int32_t>(p);
        }
    }
    for (std::int32_t i = 1; i <= n; ++i) {
      const std::int32_t loi = lo[static_cast<std::size_t>(i)], hii = hi[static_cast<std::size_t>(i)];
      if (loi < 0) continue;
      auto bgd = m.BGD[i];
      auto rev = m.revers[i];
      auto openrow = open[i];
      for (std::int32_t j = 1; j <= n; ++j) {
        const std::int32_t loj = lo[static_cast<std::size_t>(j)], hij = hi[static_cast<std::size_t>(j)];
        // Once a section has shown the two together, the -1 is final and later sections are
        // skipped.
        if (loj < 0 || !openrow[j] || bgd[j] < 0) continue;
        // Indices grow downwards. With i at 5 to 7 and j at 1 to 3 the ranges are apart and i is
        // the lower, so the count rises; with j at 1 to 5 they share index 5 and are together.
        if (hij >= loi && hii >= loj)
          bgd[j] = -1;
        else if (loi < loj && hii < hij)
          rev[j] = 1;
        else
          ++bgd[j];
      }
    }
  }
  finishmatrix(m, n);
}

// Positions grow downwards, so fad is the lowest find of the taxon in the section and lad the
// highest.
Tfadlad findfadlad(const Thorizons& local, std::int32_t taxon, std::int32_t section) {
  Tfadlad r;
  for (std::size_t p = 0; p < local.levels.size(); ++p)
    if (local.levels[p].section == section && inset16(taxon, local.levels[p].taxa)) {
      r.fad = std::max(r.fad, local.positions[p]);
      r.lad = std::min(r.lad, local.positions[p]);
    }
  return r;
}

void makematrix_A(Tsuperpositionmatrix& m, const Thorizons& local, const Tlevelorder& order,
                  std::int32_t numsections, std::int32_t n,
                  const std::function<void(std::int32_t)>& status) {
  const Tmatrix<std::uint8_t> open = clearopenpairs(m, n);
  // findfadlad of every taxon in every section, taken once.
  Tmatrix<Tfadlad> fl(numsections + 1, n + 1);
  // The default fad of -1 marks a taxon absent from a section and is tested before the cell is
  // used.
  fl.fill(Tfadlad{});
  for (std::size_t p = 0; p < local.levels.size(); ++p) {
    const levelT& h = local.levels[p];
    for (std::int32_t t = 1; t <= n; ++t)
      if (inset16(t, h.taxa)) {
        Tfadlad& f = fl[h.section][t];
        f.fad = std::max(f.fad, local.positions[p]);
        f.lad = std::min(f.lad, local.positions[p]);
      }
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    if (status) status(i);
    for (std::int32_t j = 1; j <= n; ++j) {
      if (!open[i][j]) continue;
      std::int32_t& bgd = m.BGD[i][j];
      std::uint8_t& rev = m.revers[i][j];
      for (std::int32_t k = 1; k <= numsections; ++k) {
        const Tfadlad fi = fl[k][i];
        if (fi.fad < 0) continue;
        for (std::int32_t l = 1; l <= numsections; ++l) {
          const Tfadlad fj = fl[l][j];
          if (fj.fad < 0 || bgd < 0) continue;
          // Across sections only the level order can relate the two. If j ends at position 4, a
          // link (4, 12) exists and i starts at 13 in that other section, i lies below j. Where
          // neither order holds, this pair of sections says nothing. Each pair of sections counts,
          // so the total can exceed the number of sections.
          if (k != l) {
            if (order.superpos_level(fj.fad, fi.lad))
              ++bgd;
            else if (order.superpos_level(fi.fad, fj.lad))
              rev = 1;
          } else if (fj.fad >= fi.lad && fi.fad >= fj.lad) {
            bgd = -1;
          } else if (fi.lad >= fj.lad) {
            ++bgd;
          } else if (fi.fad < fj.fad) {
            rev = 1;
          } else {
            ++bgd;
          }
        }
      }
    }
  }
  finishmatrix(m, n);
}

}  // namespace vemra
