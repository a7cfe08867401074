#pragma once
// The options of a permutation test window, in a column at the right of its
// result text: "Similarity index" with the distance list (corrCombo),
// "Permutation N:" (nNumber, default 9999, within the window's limits), any
// boxes of the window's own, and the compute button.

#include <QString>

class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

namespace vemra {

class Tdistancecombo;

struct Tpermutationpanel {
  QWidget* panel = nullptr;
  Tdistancecombo* corrCombo = nullptr;
  QSpinBox* nNumber = nullptr;
  QPushButton* recomputeButton = nullptr;
  QVBoxLayout* column = nullptr;  // a window's own boxes go in before the button
};

Tpermutationpanel permutationpanel(int minimum, int maximum, const QString& buttoncaption);

// One line of a test's result text: the bold label and its colon, a tab stop
// at `tab` pixels, the value and a line break.
QString resultline(const QString& label, const QString& value, int tab);

}  // namespace vemra
