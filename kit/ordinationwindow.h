#pragma once
// What the ordination windows share beyond the plot itself: the selection of
// at least two rows and two columns, the check boxes of the group overlays
// and the axis lists of the scatter plot.

#include <QList>
#include <QStringList>

#include <numerics/records.h>

#include "ordinationscatter.h"

class QCheckBox;
class QComboBox;
class QVBoxLayout;

namespace vemra {

// The current selection, or nullptr after a message: the fetch's own, or
// "At least 2 rows and 2 columns required".
TmyarrayP fetchordinationarray();

// "No values for variable " and the name of the first data column without a
// known cell, or an empty text: such a column cannot be filled by its mean.
QString novaluesrefusal(const Tmyarray& data);

// "95% ellipses", "Convex hulls", "Min. spanning tree", "Row labels",
// "Group labels" and "Group legend", all off, appended to a column.
struct Toverlaychecks {
  QCheckBox* ellipses;
  QCheckBox* hulls;
  QCheckBox* spanningtree;
  QCheckBox* rowlabels;
  QCheckBox* grouplabels;
  QCheckBox* grouplegend;
  QList<QCheckBox*> all() const { return {ellipses, hulls, spanningtree, rowlabels, grouplabels, grouplegend}; }
};
Toverlaychecks addoverlaychecks(QVBoxLayout* column);
// The overlays the boxes ask for, in the given order.
Tordinationoverlays overlayoptions(const Toverlaychecks& checks, Toverlayorder order);

// Fills the x and y axis lists (and any others) with the items, without
// change signals: the first item selected, in the y list the second when
// there is one.
void fillaxislists(const QStringList& items, QComboBox* x, QComboBox* y, const QList<QComboBox*>& others = {});

}  // namespace vemra
