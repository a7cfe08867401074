#pragma once
// The hint of an empty result: a window that shows nothing until the user
// acts (presses "Compute", types values, opens a picture) says what to do, in
// a grey line in the middle of the result on the tab it opens on. The hint
// shows while the result is empty (a grid without text outside its headers,
// a result text without text, a plot without a graph or with an empty one)
// and comes back when the result is emptied again.
//
//   sethint(dbscanGrid, QString::fromLatin1(computehint));
//   sethint(t_HTMLText, QStringLiteral("Type the given mean and press Compute"));

#include <QString>

class QWidget;

namespace vemra {

class Tgrid;
class TgridView;
class TmarkupText;
class TpaintBox;

// The hint of a window whose results wait for its "Compute" button.
inline constexpr const char* computehint = "Set the options and press Compute";

void sethint(TpaintBox* box, const QString& hint);
void sethint(TmarkupText* text, const QString& hint);
void sethint(TgridView* view, const QString& hint);
// The same for a grid shown by a view of its own (a result area's grid).
void sethint(Tgrid* grid, const QString& hint);

// The hint that a result (a paint box, a result text or a grid's view) shows
// at present; empty when it shows none.
QString shownhint(const QWidget* result);

}  // namespace vemra
