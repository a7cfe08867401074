#pragma once
// Matching the starting points of Hangle outlines. Moving an outline's
// starting point by the fraction sigma of its length multiplies the Fourier
// coefficient of harmonic r of its tangent-angle function by
// exp(2 pi i r sigma), so aligning outlines rotates each harmonic's complex
// coefficient by r times one angle per outline.
//
// Coefficient matrices are [outline 1..nr][column 1..ncoeff - 2], column c
// holding harmonic r = c + 1 (cosine part in re, sine part in im), as the
// Hangle table shows them.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <numerics/arrays.h>

namespace vemra {

// (cre + i cim)^expo in polar form: the modulus sqrt(cre^2 + cim^2) raised
// to expo, the argument atan2(cim, cre) times expo.
void complexpow(double cre, double cim, std::int64_t expo, double& outre, double& outim);

// A best alignment: the smallest distance and the angle that reaches it.
struct Thanglepair {
  double dist = 0.0;
  double angle = 0.0;
};

// Best alignment of outline inj to outline ini over harmonics 2..imax - 1:
// the angle phi minimising D^2(phi) = sum_r |C_r(ini) - C_r(inj) e^(i r phi)|^2
// and D(phi). Descents start from 2n + 1 angles i pi / (n + 0.5), n = imax - 1,
// each a safeguarded Newton step on dD^2/dphi with the third-derivative bound
// S = sum 2 |C_r(ini)| |C_r(inj)| r^3, stopped when a step no longer moves
// downhill or the slope changes sign (at most 1000 steps); a later start wins
// only when strictly nearer. An angle above pi is reduced by 2 pi.
Thanglepair DIST(int imax, int ini, int inj, const TarrayDD& cre, const TarrayDD& cim);

// Outline ini := fi (ini rotated by si) + fj (inj rotated by sj), rotating by s
// multiplying harmonic r by complexpow(cos s, sin s, r).
void CMEAN(int imax, int ini, int inj, TarrayDD& cre, TarrayDD& cim, double fi, double fj, double si,
           double sj);

// Matching against the mean: for c = 2..nr, passes over the outlines q = c..1
// move each outline's integer shift (in steps of 2 pi / nfft) one step at a
// time while its distance to the mean of the other outlines 1..c strictly
// falls, until a pass moves nothing (at most 10,000 passes per stage); then
// the shifts are centred by their mean truncated toward zero. The outlines'
// coefficients are replaced by the shifted ones. A stage costs about c^2
// means of c outlines; the visits of a pass are evaluated side by side in
// batches on the state the visits before them leave, so the shifts are
// those of visiting one by one, on any number of threads. progress gets the
// percentage done after each stage; checkinterrupt() runs between batches.
void HMATCH(int nfft, int ncoeff, int nr, TarrayDD& coeffsre, TarrayDD& coeffsim,
            const std::function<void(int)>& progress = {});

// Joining into a tree: the nearest pair of groups (by DIST; of equal ones the
// later in the scan j = 2..nr, i = 1..j - 1) is joined nr - 1 times into its
// weighted mean, each group turned by its share of the best angle; every
// outline is finally rotated by the sum of its group's turns. Pair distances
// are computed in parallel and kept between joins; only pairs of the newly
// joined group are evaluated again, so the result does not depend on the
// number of threads. progress gets the percentage done, and
// checkinterrupt() runs, at every tenth outline of the first search and once
// per join. Returns the tree: the pairs of groups joined, in order (a group
// is named by its lowest outline).
std::vector<std::pair<int, int>> HTREE(int ncoeff, int nr, TarrayDD& coeffsre, TarrayDD& coeffsim,
                                       const std::function<void(int)>& progress = {});

}  // namespace vemra
