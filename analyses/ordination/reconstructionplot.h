#pragma once
// The plot of observed against reconstructed values of an environmental
// variable that the transfer-function windows share (CABFAC's reconstruction
// plot, the modern analogue technique, weighted averaging and WA-PLS): the
// line of equality, the samples in their symbols and colours with their
// names, the group overlays, and the correlation of the two.

#include <functional>

#include <graph/grcontext.h>
#include <kit/ordinationscatter.h>
#include <numerics/records.h>

class QWidget;

namespace vemra {

class TpaintBox;

// The axis titles of the plot of data: its first column's name and
// "Reconstructed". Set when the graph is made, and by a window whose graph
// meets a new selection (a redraw keeps titles edited in the graph settings).
void reconstructiontitles(grcontext& g, const Tmyarray& data);

// Draws observed[1..n] (x) against reconstructed[1..n] (y) for the first n
// rows of data into grc, made on first use on the paint box for owner with
// rebuild as its redraw and reconstructiontitles: the red line of equality
// from the smallest to the largest observed value, the rows with the
// overlays asked for, the viewport fitted.
// r := the Pearson correlation (veccovariance over the product of the
// standard deviations) limited to -1..1. Where either has no variance, its
// values equal within rounding (equalwithinrounding, descriptive.h), the
// error box "Zero variance on X" or "Zero variance on Y" is shown, the box is
// left white (no picture of an earlier selection stays) and the result is
// false.
bool plotreconstruction(grcontextP& grc, TpaintBox& box, QWidget* owner, const std::function<void()>& rebuild,
                        const Tmyarray& data, const TarrayD& observed, const TarrayD& reconstructed,
                        const Tordinationoverlays& overlays, double& r);

}  // namespace vemra
