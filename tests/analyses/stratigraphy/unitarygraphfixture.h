#pragma once
// Small superposition matrices and levels for the tests of the unitary
// associations steps after the superposition matrix.

#include <QString>

#include <cstdint>
#include <vector>

#include "analyses/stratigraphy/unitarylevels.h"
#include "numerics/arrays.h"

namespace vemra {

// Taxon i found below taxon j `count` times.
struct Tunitarybelow {
  std::int32_t i = 0, j = 0, count = 0;
};

// BGD for taxa 1 .. n: -1 on the diagonal and for each pair found together
// (both orders), the counts of the pairs found one below the other, 0
// elsewhere.
inline TarrayII unitarybgd(std::int32_t n, const std::vector<std::pair<std::int32_t, std::int32_t>>& together,
                           const std::vector<Tunitarybelow>& below) {
  TarrayII BGD(n + 1, n + 1);
  for (std::int32_t t = 1; t <= n; ++t) BGD[t][t] = -1;
  for (const auto& [a, b] : together) BGD[a][b] = BGD[b][a] = -1;
  for (const Tunitarybelow& p : below) BGD[p.i][p.j] = p.count;
  return BGD;
}

inline levelT unitarylevel(const std::vector<std::int32_t>& taxa, const QString& label = {}) {
  levelT lev;
  for (std::int32_t t : taxa) includeset16(lev.taxa, t);
  lev.origtaxa = lev.taxa;
  lev.levelabel = label;
  return lev;
}

inline std::vector<std::int32_t> unitarytaxa(const levelT& lev) {
  std::vector<std::int32_t> taxa;
  foreachtaxon(lev.taxa, [&](std::int32_t t) { taxa.push_back(t); });
  return taxa;
}

}  // namespace vemra
