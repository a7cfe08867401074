#pragma once
// The graphs of the ranking-scaling window: the number of events in each
// well, the scattergram of one well's depths against the scaled optimum
// sequence with its line of correlation, the dendrogram of the interevent
// distances, and one event's deviation from the line of correlation in every
// well. Each builder empties nothing and renders nothing: it adds its objects
// to a graph the window has made (with its axis texts, rascgraphsetup) or
// cleared, and sets the viewport.

#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "rascscaling.h"

namespace vemra {

enum class Trascgraph { evdistrib, scatter, dendro, variance };
// The settings a new graph of the given kind starts with: its fixed axis
// texts and, for the variance graph, centred axes and the wells as x labels.
void rascgraphsetup(grcontext& g, Trascgraph kind);

// The events of one well along the scaled sequence: x the position (or its
// cumulative distance with `scaled`), y the depth (or, with `rankeddepths`,
// the rank of the depth in the well, equal depths sharing a rank), in
// sequence order.
struct Trascpoints {
  std::int32_t n = 0;
  TarrayD x, y;                       // [1..n]
  std::vector<std::int32_t> columns;  // [0..n-1] column of the selection of each point's event
};
Trascpoints rascpoints(const Tmyarray& arr, const TarrayI& eventindices, const Tscaling& sc, std::int32_t well,
                       bool scaled, bool rankeddepths);

// The line of correlation y = a + b x + c x^2 (fitquad): least squares on
// standardised x by singular value decomposition (Numerical Recipes, svdfit:
// singular values below 1e-5 of the largest dropped),
// taken back to the data's scale; a parabola whose turning point lies
// strictly inside the x range (x ascending) is replaced by the ordinary
// least-squares line. `fitted` is false with fewer than 3 points or no
// spread in x.
struct Tlinecorr {
  double a = 0, b = 0, c = 0;
  bool fitted = false;
  double at(double x) const { return a + b * x + c * x * x; }
};
Tlinecorr fitquad(const TarrayD& x, const TarrayD& y, std::int32_t n);

// "Event distrib.": the number of events found in each well, over all columns
// of the selection, in decreasing order as a red line.
void plotevdistrib(grcontext& g, const Tmyarray& arr);

struct Tscattergramoptions {
  std::int32_t well = 1;
  bool rankeddepths = false;  // "Ranked depths"
  bool scaled = false;        // "Scaled opt.seq."
  bool linecorr = false;      // "Line of corr."
  bool labels = false;        // "Event labels"
};
// "Scattergrams": the points of one well in blue with their event names
// (shown with `labels`) and, with `linecorr`, the line of correlation in red
// between the two ends with the band of twice the residual standard
// deviation in blue.
void plotscatter(grcontext& g, const Tmyarray& arr, const TarrayI& eventindices, const Tscaling& sc,
                 const Tscattergramoptions& options);

// "Dendrogram": neighbouring positions joined in order of increasing
// interevent distance (the lowest position first among equal ones), with
// each position's event name and each distance written by `number`.
void plotdendro(grcontext& g, const QStringList& names, const Tscaling& sc,
                const std::function<QString(double)>& number);

// The deviation of the event in column `column` from the line of
// correlation of each well [1..M]; the missing value where the well lacks the
// event or a line.
TarrayD rascdeviations(const Tmyarray& arr, const TarrayI& eventindices, const Tscaling& sc, std::int32_t column,
                       bool rankeddepths, bool scaled);
// "Variance": for each well, the deviation of the event in column `column`
// from the well's line of correlation, as blue bars under the wells' names;
// a well without the event or without a line gets no bar.
void plotvariance(grcontext& g, const Tmyarray& arr, const TarrayI& eventindices, const Tscaling& sc,
                  std::int32_t column, bool rankeddepths, bool scaled);

}  // namespace vemra
