#pragma once
// What the two rarefaction windows share beside the plot window frame: the
// frame's traits and the "Numbers" tab with its one-sigma, two-sigma or no
// standard-error choice above the grid.

#include <QSize>
#include <QString>

class QComboBox;

namespace vemra {

class Tgrid;
class Tplotframe;
struct Tframetraits;

// The frame of a Diversity plot window: caption, the bitmap's size, the help
// page, the plot tab "Plot", one graph kept for every new selection.
Tframetraits diversityframetraits(const QString& caption, QSize bitmap, const QString& helppage);
// The frame of a rarefaction window: diversityframetraits with a 480 x 414 bitmap.
Tframetraits rarefactframetraits(const QString& caption, const QString& helppage);

// The "Numbers" tab: the combo box "One-sigma", "Two-sigma", "None" (returned)
// above the grid (into grid).
QComboBox* addsigmagrid(Tplotframe& frame, Tgrid*& grid);

}  // namespace vemra
