#pragma once
// The plot tabs of the univariate windows: the paint box on the left and a
// panel of controls, 160 pixels wide, on the right.

#include <QSize>

class QVBoxLayout;
class QWidget;

namespace vemra {

class TpaintBox;

// Lays out the page: a new paint box whose white bitmap starts at `size`
// (box), and the right-hand panel; returns the panel's column, into which the
// caller puts its controls.
QVBoxLayout* univariateplotpage(QWidget* page, QSize size, TpaintBox*& box);

}  // namespace vemra
