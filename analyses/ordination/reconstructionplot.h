#pragma once
// The plot of observed against reconstructed values of an environmental
// variable that the transfer-function windows share (CABFAC's reconstruction
// plot, the modern analogue technique, weighted averaging and WA-PLS): the
// line of equality, the samples in their symbols and colours with their
// names, the group overlays, and the correlation of the two.

#include <functional>

#include <graph/grcontext.h>
#include <numerics/records.h>
#include <plots/ordinationscatter.h>

class QWidget;

namespace vemra {

class TpaintBox;

// Draws observed[1..n] (x) against reconstructed[1..n] (y) for the first n
// rows of data into grc, made on first use on the paint box for owner with
// rebuild as its redraw and titled with data's first column name and
// "Reconstructed": the red line of equality from the smallest to the largest
// observed value, the rows with the overlays asked for, the viewport fitted.
// r := the Pearson correlation (veccovariance over the product of the
// standard deviations) limited to -1..1. With a standard deviation of 0 the
// error box "Zero variance on X" or "Zero variance on Y" is shown, nothing is
// drawn (the picture stays) and the result is false.
bool plotreconstruction(grcontextP& grc, TpaintBox& box, QWidget* owner, const std::function<void()>& rebuild,
                        const Tmyarray& data, const TarrayD& observed, const TarrayD& reconstructed,
                        const Tordinationoverlays& overlays, double& r);

}  // namespace vemra
