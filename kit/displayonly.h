#pragma once
// The controls of a window that change only how its finished result is
// shown: a plot's style, an overlay, which of the results a table shows.
// Nothing a window computes reads them, so they stay usable while it
// computes and redraw the result it shows. Every other option of a window
// with a busy state is read by its runs and is among the controls the busy
// state disables (declared once in a Trunoptions, kit/runoptions.h, where the
// window has one), so that no result disagrees with an option changed while
// it was computed.

#include <initializer_list>

class QWidget;

namespace vemra {

// Marks the controls as changing only how the result is shown.
void setdisplayonly(std::initializer_list<QWidget*> controls);
// Whether the control was marked so.
bool isdisplayonly(const QWidget* control);

}  // namespace vemra
