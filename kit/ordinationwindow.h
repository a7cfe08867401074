#pragma once
// What the ordination windows share beyond the plot itself: the selection of
// at least two rows and two columns, the check boxes of the group overlays
// and the axis lists of the scatter plot.

#include <QList>
#include <QStringList>

#include <initializer_list>

#include <numerics/records.h>

#include "ordinationscatter.h"

class QCheckBox;
class QComboBox;
class QVBoxLayout;

namespace vemra {

// The current selection, or nullptr after a message: the fetch's own, or
// "At least 2 rows and 2 columns required".
TmyarrayP fetchordinationarray();

// One of the check boxes of the group overlays.
enum class Toverlaybox { ellipses, hulls, spanningtree, rowlabels, grouplabels, grouplegend };

// The check boxes of the group overlays: "95% ellipses", "Convex hulls",
// "Min. spanning tree", "Row labels", "Group labels" and "Group legend". A
// box the window does not offer is nullptr and reads as off. They change only
// the display (setdisplayonly).
struct Toverlaychecks {
  QCheckBox* ellipses = nullptr;
  QCheckBox* hulls = nullptr;
  QCheckBox* spanningtree = nullptr;
  QCheckBox* rowlabels = nullptr;
  QCheckBox* grouplabels = nullptr;
  QCheckBox* grouplegend = nullptr;
  // The boxes offered, in the order of the fields.
  QList<QCheckBox*> all() const;
};
// All six boxes, off, appended to a column in the order above.
Toverlaychecks addoverlaychecks(QVBoxLayout* column);
// The boxes named, off, appended to a column in the order named.
Toverlaychecks addoverlaychecks(QVBoxLayout* column, std::initializer_list<Toverlaybox> boxes);
// The overlays the boxes ask for, in the given order.
Tordinationoverlays overlayoptions(const Toverlaychecks& checks, Toverlayorder order = Toverlayorder::hullsfirst);

// Fills the x and y axis lists (and any others) with the items, without
// change signals: the first item selected, in the y list the second when
// there is one.
void fillaxislists(const QStringList& items, QComboBox* x, QComboBox* y, const QList<QComboBox*>& others = {});

}  // namespace vemra
