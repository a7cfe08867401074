#pragma once
// The three plots of a principal components analysis, each filling its own
// graph from the results of a run: the scatter plot of the scores on two
// components with group overlays and biplot and triplot vectors, the bar plot
// of one component's coefficients or loading correlations, and the scree plot
// of the percent of variance with the broken stick and the Kaiser-Guttman
// level. Each clears the graph (keeping the user's settings), adds its
// objects, sets the viewport and renders.

#include <QStringList>

#include <graph/grcontext.h>
#include <kit/ordinationscatter.h>
#include <numerics/records.h>

#include "pca.h"

namespace vemra {

// The settings of the scatter and scree graphs made once, when the window
// creates them.
void setupscattergraph(grcontext& g);
void setupscreegraph(grcontext& g);

struct Tscatteroptions {
  std::int32_t a = 1, b = 2;  // the components on the x and y axes
  Tordinationoverlays overlays;  // the group overlays and the spanning tree
  bool biplot = false, triplot = false;
  bool eigenvaluescale = false;  // scores divided by sqrt(eigenvalue)
};

// The factor of the scores on component k: 1, or with the eigenvalue scale
// 1 / sqrt(d_k), d_k in the data's own unit (0 for d_k = 0).
double scorefactor(const Tpcaresult& r, std::int32_t k, bool eigenvaluescale);

// The rows' points with their symbols and colours, labelled by their names
// (labels visible on request); biplot vectors of length L = 0.7 (max y - min y)
// towards (L f_a V[j][a], L f_b V[j][b]) in green, triplot vectors towards
// (L envcorr[e][a], L envcorr[e][b]) in blue; the group overlays of the first
// group column. data is the record of the run (names, symbols, colours,
// groups).
void pcascatterplot(grcontext& g, const Tpcaresult& r, const Tmyarray& data, const Tscatteroptions& o);

// One aqua bar per analysed variable (named on the x axis) with its
// coefficient on component k, or its loading correlation; with the
// coefficients, the bootstrap limits as black interval lines.
void pcaloadingsplot(grcontext& g, const Tpcaresult& r, const QStringList& names, std::int32_t k,
                     bool correlations);

// One bar of v[j] at x = j for j = 1..n (n = v's length - 1) in the colour,
// the x axis labelled with names[j - 1] (the loadings plots of the
// ordinations). finishnamedbars then scales the plot to the bars, x from 0
// to n + 1.
void plotnamedbars(grcontext& g, const TarrayD& v, const QStringList& names, TalphaColor color);
void finishnamedbars(grcontext& g, std::int32_t n);

struct Tscreeoptions {
  bool brokenstick = true, kaiserguttman = false, logeigenvalues = false;
  TStrokeDash brokenstickdash = TStrokeDash::Solid;
};

// The scree plot of the percentages percent[1..n] of n components (blue line
// and dots), the limits lower[k]..upper[k] as black interval lines (empty
// arrays: none; a missing limit leaves its interval out), the broken stick
// of n components (red, 0.5 wide, in the options' dash) and the
// Kaiser-Guttman level 100 / n (orange); with logeigenvalues their natural
// logarithms, a component of 0 % at -2147483647. The x axis runs from 0 to
// n + 1, with a tick at every integer up to 18 components.
void percentscreeplot(grcontext& g, const TarrayD& percent, const TarrayD& lower, const TarrayD& upper,
                      const Tscreeoptions& o);

// percentscreeplot of the run's percent of variance and its bootstrap limits.
void pcascreeplot(grcontext& g, const Tpcaresult& r, const Tscreeoptions& o);

}  // namespace vemra
