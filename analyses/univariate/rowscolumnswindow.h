#pragma once
// The selection as a rows x columns table of one value per cell, for the
// no-replication and intraclass correlation windows, split on the window's
// background task.

#include <QString>

#include <functional>

#include "rowscolumns.h"

namespace vemra {

class Tbackgroundtask;

// Fetches the selection, refused with the texts of rowscolumnsrefusal ("At
// least 2 rows and 2 columns required", "Missing values not supported"), and
// splits it (rowscolumns) on the task, where `format` writes the window's
// text of the split with the document's decimal separator. At the hand-back a table without error shows "Zero
// error sum-of-squares, can not continue" and nothing more happens;
// otherwise `shown` takes the text. Nothing starts after a refusal.
void runrowscolumns(Tbackgroundtask& task, std::function<QString(const Trowscolumns&, QChar)> format,
                    std::function<void(const QString&)> shown);

}  // namespace vemra
