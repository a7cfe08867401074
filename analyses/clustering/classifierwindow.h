#pragma once
// What the four classifier windows share on screen: fetching a selection
// that the classifiers accept, the "% correct:" row of the options, and the
// result grid.

#include <QString>

#include <vector>

#include <numerics/records.h>

#include "classifierdata.h"

class QLabel;
class QVBoxLayout;

namespace vemra {

class Tgrid;

// The current selection if it passes classifiercheck and then the window's
// own check (an empty text when it passes); nullptr once the fetch or a check
// has shown its message.
TmyarrayP fetchclassifierarray(bool acceptempty = false, QString (*owncheck)(const Tmyarray&) = nullptr);

// Adds the row "% correct:" with its value ("-" until the first run) to a
// column of options and returns the value's label.
QLabel* addcorrectrow(QVBoxLayout* options);

// Fills a classifier's result grid, which has no fixed column: the header
// row "Row", "Group" (and
// valuecaption when it is not empty), then one row per classified row: its
// row name, its group's name and the value through myfloat with the given
// precision and 2 digits.
void showclassifications(Tgrid& grid, const Tmyarray& a, const std::vector<Tclassified>& rows,
                         const QString& valuecaption = {}, int precision = 4);

}  // namespace vemra
