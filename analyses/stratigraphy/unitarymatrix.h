#pragma once
// Maximal horizons and the superposition matrix of the unitary associations
// analysis: the sample levels reduced to local and residual maximal horizons,
// and for every ordered pair of taxa how often the first was found below the
// second over the sections, or found together with it.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "numerics/arrays.h"
#include "unitarylevels.h"
#include "unitarymarkers.h"

namespace vemra {

// Maximal horizons with the position in the sample level list of each.
struct Thorizons {
  Tlevellist levels;
  std::vector<std::int32_t> positions;
};

// A copy of a level as a horizon: section, level, grid row, row index, taxa
// and label.
levelT horizoncopy(const levelT& lev);

// A level is a local maximal horizon unless another level of its section, not
// yet marked as not maximal, holds all its taxa; the mark is set during the
// walk, so of equal levels the last (lowest) stays. Marks `notmax` in levels.
Thorizons local_maximal_horizons(Tlevellist& levels);
// The same rule across all sections over the local maximal horizons.
Thorizons residual_maximal_horizons(Thorizons& local);

// The superposition matrix. BGD[i][j]: hardsuperposition when i lies below j
// by the hard table; n > 0 when i was found below j n times and never above
// it or together with it; -1 when found together or in both orders; 0
// otherwise. BGDOrig is BGD before pairs seen in both orders become -1;
// revers[i][j] is 1 when i was found above j somewhere.
struct Tsuperpositionmatrix {
  TarrayII BGD;
  TarrayII BGDOrig;
  Tmatrix<std::uint8_t> revers;
};

// Sizes the matrices for taxa 1 .. n and enters the hard superpositions:
// BGD[below][above] := hardsuperposition (an unknown name writes into row or
// column 0).
void hardsuperpositions(Tsuperpositionmatrix& m, const std::vector<hardsupertaxT>& list,
                        const QStringList& taxonnames, std::int32_t n);

// Without marker links: per section, two taxa whose ranges among the local
// maximal horizons overlap are found together, else one lies below the other.
// Each taxon's highest and lowest horizon per section are taken once, so the
// work is O(n² · sections). check(), when given, is called before each
// section.
void makematrix_A_fast(Tsuperpositionmatrix& m, const Thorizons& local, std::int32_t numsections,
                       std::int32_t n, const std::function<void()>& check = {});

// The largest and smallest sample level position of the section's local
// maximal horizons that hold the taxon (-1 and the largest 32-bit integer
// when none).
struct Tfadlad {
  std::int32_t fad = -1;
  std::int32_t lad = std::numeric_limits<std::int32_t>::max();
};
Tfadlad findfadlad(const Thorizons& local, std::int32_t taxon, std::int32_t section);

// With marker links: every section of one taxon is compared with every
// section of the other; across sections one lies below the other when its top
// is at or below the other's bottom through the sections and the marker links
// (`order`). status(i) is called before each taxon i.
void makematrix_A(Tsuperpositionmatrix& m, const Thorizons& local, const Tlevelorder& order,
                  std::int32_t numsections, std::int32_t n,
                  const std::function<void(std::int32_t)>& status);

}  // namespace vemra
