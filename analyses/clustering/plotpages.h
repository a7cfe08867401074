#pragma once
// The plot pages of the clustering windows: a paint box with its bitmap
// made at the window's design size, beside a column of controls.

class QVBoxLayout;
class QWidget;

namespace vemra {

class TpaintBox;

// A paint box whose bitmap starts at width x height pixels (white); it
// follows the box's size from then on.
TpaintBox* designbox(QWidget* parent, int width, int height);
// A page with the paint box on the left and a column of controls on its
// right, into which the caller adds (returned in panel).
QWidget* plotpage(TpaintBox* box, QVBoxLayout*& panel);

}  // namespace vemra
