#pragma once
// Ripley's K of a point pattern in its analysis rectangle with the isotropic
// edge correction, and its envelope from random patterns.

#include <QString>

#include <cstdint>
#include <functional>

#include <numerics/arrays.h>

#include "pointpattern.h"

namespace vemra {

inline constexpr std::int32_t ripleybins = 100;
inline constexpr std::int32_t ripleypatterns = 400;

// The distances d(l) = l t / bins, l = 1..bins, t half the shorter side of
// p's rectangle ([1..bins]).
TarrayD ripleydistances(const Tpointpattern& p, std::int32_t bins);

// K(d(l)) of the points x, y [1..n] in p's rectangle (Ripley 1976, isotropic
// correction): a pair i, j at distance r weighs 2 pi / a, a being the angle of
// the circle of radius r about i that lies inside the rectangle, found from
// the arccos of each crossed edge and the eight corner angles of i. Each
// point's neighbours closer than d(bins) are sorted by distance (pairs not
// closer never count), and K(d(l)) = A sum of the weights of the pairs
// strictly closer than d(l) / n^2, each point's weights summed in ascending
// order of distance. Fills k[1..bins] (resized); dist ascending.
void ripleyk(const TarrayD& x, const TarrayD& y, std::int32_t n, const Tpointpattern& p, double A,
             const TarrayD& dist, std::int32_t bins, TarrayD& k);

struct Tripleyenvelope {
  TarrayD kdlo, kdhi;  // [1..bins] the 10th and 390th smallest of 400 random K
  QString refusal;     // simulatepatterns' refusal; empty when the envelope was drawn
};

// K of ripleypatterns random patterns in p's rectangle with the area A
// (simulatepatterns), and their envelope.
Tripleyenvelope ripleyenvelope(const Tpointpattern& p, double A, const TarrayD& dist, std::int32_t bins,
                               const std::function<void(int)>& progress, bool parallel = true);

}  // namespace vemra
