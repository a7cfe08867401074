#pragma once
// What the point-pattern windows share beside the plot window frame: the
// pattern fetched from the selection, numbers typed into their edits, and
// their side-panel controls.

#include <QString>

#include <cstdint>

#include <numerics/records.h>

#include "pointpattern.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace vemra {

// The selection as a point pattern into `pattern`, with its analysis
// rectangle when `rectangle`; nullptr after the refusal's error box ("Zero
// area" for a rectangle without area), `pattern` then untouched.
TcolumnsP fetchpointpattern(Tpointpattern& pattern, bool rectangle);

// A number typed into an edit box, in the document's decimal format or in the
// locale's; false, value untouched, for any other text.
bool readtypednumber(const QString& text, double& value);

// A caption above an edit box, appended to a column; the edit.
QLineEdit* addtypedvalue(QVBoxLayout* column, const QString& caption, int width = 80);
// A "Compute" button appended to a column.
QPushButton* addcomputebutton(QVBoxLayout* column);

}  // namespace vemra
