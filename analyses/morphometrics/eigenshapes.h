#pragma once
// Eigenshape analysis of closed or open 2D outlines (Lohmann 1983, J. Paleont.
// 57: 1349; MacLeod 1999, Paleobiology 25: 107): each outline is resampled to
// f points equally spaced along its length, turned into the sequence of its
// turning angles (the change of direction from one segment to the next), and
// the matrix of turning angles is analysed by the shape PCA (shapepca.h);
// its components are the eigenshapes. An outline is rebuilt from the mean
// turning angles plus a multiple of one eigenshape.

#include <QString>

#include <cstdint>

#include <numerics/arrays.h>
#include <numerics/records.h>

#include "shapepca.h"

namespace vemra {

// The refusal of an outline selection (points x1 y1 x2 y2 ... per row), or
// an empty text: "At least 20 columns required (10 x,y pairs)", "Even number
// of columns required (x/y)", "At least two rows required", "PCA handles
// maximum 10,000 columns", "Missing values not supported", "Outline of zero
// length in row " + name (its points all one within rounding, samepoint of
// landmarks.h, or a length of 0).
QString eigenshaperefusal(const Tmyarray& data);

// The points (x[1..n], y[1..n]) of an outline.
struct Toutline {
  TarrayD x, y;
  std::int32_t n = 0;
};
// Outline of row i of the record: its N / 2 points.
Toutline outlineofrow(const Tmyarray& data, std::int32_t i);

// The length of the open polyline through points 1..n.
double outlinelength(const Toutline& p);
// outN points equally spaced along the open polyline of length totlen: the
// first and last points kept, point i at arc length (i - 1) totlen / (outN - 1)
// on the segment where the running length first reaches it.
Toutline makeinterp(const Toutline& in, std::int32_t outN, double totlen);
// The direction of (dx, dy): atan2(dy, dx), or for dx = 0 +pi/2 when dy > 0,
// else -pi/2.
double outlinedirection(double dx, double dy);
// The Nang turning angles of the resampled outline P_1..P_n: angle i is
// direction(P_{i+2} - P_{i+1}) - direction(P_{i+1} - P_i) brought into
// [-pi, pi], indices above n wrapping to index - n (closed outlines, Nang = n).
TarrayD computephi(const Toutline& p, std::int32_t Nang);
// The number of resampled points of one outline: the first n = 3, 4, ... at
// which the resampled polyline is longer than 0.99 of the outline, at most
// its point count.
std::int32_t resamplecount(const Toutline& p);

// The turning angles of every row of the record as a record of Nang columns
// ("Angle 1", ...) with the rows' names, symbols, colours and groups; f is
// the common number of resampled points (the largest resamplecount).
TmyarrayP turningangles(const Tmyarray& data, bool closed, std::int32_t& f);

// The outline of the angles psi_i = sigma E[i][k] + meanang[i] (each brought
// into [-pi, pi]), i = 1..Nang: Q_1 = (0, 0), Q_{i+1} = Q_i + (cos S_i,
// sin S_i) with S_1 = 0 and S_{i+1} = S_i + psi_i: the points Q_1..Q_{Nang+1}.
Toutline reconstructoutline(const TarrayD& meanang, const TarrayDD& E, std::int32_t k, double sigma,
                             std::int32_t Nang);

}  // namespace vemra
