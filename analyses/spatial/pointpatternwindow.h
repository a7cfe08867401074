#pragma once
// What the point-pattern windows share beside the plot window frame: the
// pattern fetched from the selection, numbers typed into their edits, and
// their side-panel controls.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

#include <kit/preparedgrid.h>
#include <numerics/records.h>

#include "pointpattern.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tplotframe;

// The start of a window's execute: false after the error box of a refused
// selection ("Zero area" too when `rectangle` asks for the analysis
// rectangle), columns and pattern then untouched; otherwise the selection and
// its points replace them.
bool takepointpattern(TcolumnsP& columns, Tpointpattern& pattern, bool rectangle);
// The same for a window with a busy state: false too while busy.
bool takepointpattern(const Tbusystate& busy, TcolumnsP& columns, Tpointpattern& pattern, bool rectangle);

// The end of a window's construction: the stretch under the options, the
// busy state ("Close" and the controls a computation reads, "Compute" among
// them, disabled while busy; the progress bar) and its background task;
// "Graph settings" waits for the first graph.
using Tpatterntask = std::pair<Tbusystate*, Tbackgroundtask*>;
Tpatterntask finishpatternwindow(QWidget* window, Tplotframe& frame, const QList<QWidget*>& runoptions);

// A caption above an edit box, appended to a column; the edit.
QLineEdit* addtypedvalue(QVBoxLayout* column, const QString& caption, int width = 80);
// A "Compute" button appended to a column.
QPushButton* addcomputebutton(QVBoxLayout* column);

// A result table for a run to fill (kit/preparedgrid.h): the headings in
// row 0 and `rows` rows under them.
Tpreparedgrid preparedtable(const QStringList& headings, std::int32_t rows);

}  // namespace vemra
