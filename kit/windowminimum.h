#pragma once
// The least size of the program's windows, at which all of a window's
// controls show whole. It is the least size the window's layout allows once
// each result area (a result grid or text, a plot, a scrolled drawing) has at
// least resultminimum of room (a result text as much as its tabbed lines
// need, up to textlineswidest), and each plot's paint box a plot area (the
// part inside its graph's margins) of at least plotareaminimum, or the plot
// area the window opened with where that is smaller (a window opens showing
// its plot at the size it was designed for): less would leave no useful part
// of a result on the screen, and a plot's axis labels would run into each
// other. Qt gives a window its layout's least size as its minimum
// and tells the window manager; a window opened smaller takes it as it
// shows, and where nothing holds the window to it (a display without a
// window manager, a tool that resizes windows), the window takes its least
// size back.

#include <QSize>

namespace vemra {

inline constexpr QSize resultminimum{200, 150};
// The widest a result text's tabbed lines make it at the least size; wider
// lines scroll sideways.
inline constexpr int textlineswidest = 800;
inline constexpr QSize plotareaminimum{300, 200};

class TpaintBox;

// The least size of a paint box: plotareaminimum inside the margins of its
// graph (those of a new graph while it shows none).
QSize plotboxminimum(const TpaintBox& box);

// Keeps every window of the application, from now on, at its least size or
// larger; called once at start-up.
void keepwindowminimums();

}  // namespace vemra
