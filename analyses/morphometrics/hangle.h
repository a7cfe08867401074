#pragma once
// Hangle outline analysis: closed outlines described by the Fourier
// coefficients of their tangent-angle function. Each outline's points are
// joined by a smooth closed curve (one segment per chord, whose tangent
// direction runs linearly between the end tangents plus a parabolic term
// that makes the segment end on its chord), the tangent direction is sampled
// at hanglenfft equal arc-length steps, the steady increase of 2 pi per
// circuit is removed, and the discrete Fourier transform gives the
// coefficients; the starting point is then normalised on one harmonic, or all
// outlines are matched against each other (hanglematch.h).
//
// Arrays are used from index 1 as everywhere in the program.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/records.h>

namespace vemra {

inline constexpr int hanglenfft = 1024;  // samples of the tangent-angle function
inline constexpr int hanglencoeff = 25;  // coefficient elements 3..25 are kept
inline constexpr int hangleharmonics = hanglencoeff - 2;  // harmonics 2..24 in columns 1..23

// The items of "Starting point normal.:" in their order.
enum class Thanglestart { none, second, third, fourth, hmatch, htree };

// The messages a computation can give; each is shown at most once.
// collapsed: smoothing drew two neighbouring points together (points on one
// line, or an outline crossing itself), which leaves no tangent angle.
enum class Thanglemessagekind { duplicate, exceeded, notsimple, zerocoefficient, collapsed };

// The outlines of a selection: each row's present values in order, read as
// x, y, x, y, ...
struct Thangleoutlines {
  std::vector<std::vector<double>> values;
  QStringList names;
};

// Reads the rows of the selection into outlines; returns the refusal text of
// the first failing check (too few columns, a row with fewer than 8 values,
// an odd number of them or fewer than three distinct points), empty on
// success.
QString hangleoutlines(const Tmyarray& selection, Thangleoutlines& outlines);

// 5-point Gauss-Lobatto quadrature on [0, 1], nodes and weights from index 1.
struct Thanglequadrature {
  double pos[6];
  double w[6];
};
Thanglequadrature hanglequadrature();

// Smooths the closed sequence of points 1..nm nadj times: each pass moves
// every point halfway to the mean of its two neighbours (all means taken
// first), then sets point nm + 1 to point 1.
void SUBADJ(int nadj, int nm, TarrayD& xval, TarrayD& yval);

// The curve of one segment with chord direction amean and end tangents a0, a1
// has the tangent direction phi(t) = amean + (a0 - amean)(1 - t) + (a1 - amean) t
// - b t (1 - t) / 2 at the fraction t of its arc length. FITSPL finds b by
// damped Newton steps on F(b) = sum W_k sin(phi(POS_k) - amean) = 0 (the
// segment ends on its chord's line), damping min(1, 124 F'^2 / |F|), until
// F^2 + 1 = 1 or after 100 steps; it returns b and turns ds from the chord
// length into the arc length, ds / sum W_k cos(phi(POS_k) - amean).
double FITSPL(double a0, double a1, double amean, double& ds, const Thanglequadrature& q);
// The tangent direction of that segment at the fraction t of its arc length.
double GETSPL(double t, double a0, double a1, double amean, double dda);

// The tangent-angle function of one outline and what was met building it.
struct Thanglefit {
  TarrayD aout;  // [1..hanglenfft]
  int n = 0;     // points of the closed outline (point n is point 1)
  int nm = 0;    // distinct points
  double k0 = 0.0;  // winding number (not finite for a degenerate outline)
  std::vector<Thanglemessagekind> messages;  // in the order met, each kind once
};
// Builds the tangent-angle function of one outline from its values, smoothing
// the points nadj times (or max(nadj, floor(2 (nm / 1024)^2)) times when
// nadj > 0). A clockwise outline (winding number -1) gives the negated
// function, that of its mirror image traversed counter-clockwise.
Thanglefit SUBFIT(const std::vector<double>& values, int nadj, const Thanglequadrature& q);

// The Fourier coefficients c_h, h = 0..hanglenfft - 1 (re[h], im[h]), of
// f_k = aout[k] - 2 pi (k - 1) / hanglenfft: the forward transform with sign -1
// divided by hanglenfft. With index h0 > 0 the starting point is normalised:
// harmonics 2..511 are multiplied by complexpow(cos B, sin B, h), B = arg(-i
// |c_h0| / c_h0) / h0, which turns c_h0 into -i |c_h0|. keptstart is set when
// c_h0 is zero (B = 0).
struct Thanglespectrum {
  TarrayD re, im;
  bool keptstart = false;
};
Thanglespectrum SUBPOS(int index, const TarrayD& aout);

struct Thangleoptions {
  int nadj = 5;  // "Smooth at least N times:"
  Thanglestart start = Thanglestart::hmatch;
};

struct Thangleresult {
  // [row 1..rows][column 1..hangleharmonics]: the cosine (re) and sine (im)
  // parts of harmonic column + 1.
  TarrayDD re, im;
  // [row 1..rows]: false where the outline has no tangent angle (its
  // coefficients are not numbers and it takes no part in the matching).
  std::vector<bool> fitted;
  // What the computation met, in the order met, each kind at most once: the
  // outlines are still analysed, so these are never a refusal. A discarded
  // duplicate point and a kept starting point are notes (warning boxes);
  // the rest are warnings (error boxes).
  QStringList notes;
  QStringList warnings;
};

// The whole analysis of all outlines. Rows run in parallel in blocks; the
// result does not depend on the number of threads. The matching options then
// run HMATCH or HTREE on the fitted outlines. A coefficient within rounding
// of 2 pi is 0. progress gets the percentage done whenever it changes, and
// checkinterrupt() (numerics/interrupt.h) runs between blocks of the work.
Thangleresult hanglecoefficients(const Thangleoutlines& outlines, const Thangleoptions& options,
                                 const std::function<void(int)>& progress = {});

}  // namespace vemra
