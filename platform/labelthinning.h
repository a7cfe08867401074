#pragma once
// Thinning of crowded axis labels in a 3D view: where the labels of an axis
// would print over each other on the screen, every second, third, ... of
// them is drawn, so that those drawn still read as a scale; and a label that
// would print over a title, or over a label of another axis drawn before it,
// is left out.

#include <QRectF>

#include <vector>

namespace vemra {

// A text's place on the screen.
struct Tlabelplace {
  QRectF rect;     // empty when the text has no place on the screen (behind the eye)
  int group = 0;   // the labels of one axis share a group above 0; other texts are in 0
  int index = 0;   // a label's tick, counted in steps from 0
  bool drawn = true;
};

// Sets `drawn` of the places, given in drawing order. Of each group, the
// labels on the smallest stride of indices at which they keep 2 pixels
// apart, of the strides' offsets the one that keeps the most labels (that of
// the index nearest 0 where others keep as many); then, in order, a label
// that comes within 2 pixels of a text of group 0 or of a label drawn before
// it is not drawn. Texts of group 0 are always drawn.
void thinlabels(std::vector<Tlabelplace>& places);

}  // namespace vemra
