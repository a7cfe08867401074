#pragma once
// The map coordinate transformation's result table: each row read in one
// format and written in another, the numbers in the general format with the
// decimal separator the window took from the document.

#include <QChar>
#include <QString>
#include <QStringList>

#include <vector>

#include <numerics/records.h>

#include "coordtrans.h"

namespace vemra {

// The output headers of a format.
QStringList coordheaders(Tcoordformat format);
// Writes a latitude and longitude in `format`, one text per output column.
// Degrees in the degree-minute formats are truncated towards zero and carry
// the sign ("-0" between -1 and 0); minutes and seconds are unsigned. RT90
// outside its range gives two empty cells.
QStringList coordwrite(Tcoordformat format, const Tlatlon& p, QChar decimalseparator);

// The result table: the output headers and, per row of the selection, its
// name and output cells (empty cells for a row that cannot be read).
struct Tcoordtable {
  QStringList headers;
  std::vector<QString> names;
  std::vector<QStringList> rows;
};
// The conversion of every row of `data`, whose column count must equal
// coordinputcolumns(from): otherwise the refusal text
// "Incorrect number of input columns; expected N" in `refusal`.
Tcoordtable coordtransform(const Tmyarray& data, Tcoordformat from, Tcoordformat to, QChar decimalseparator,
                           QString& refusal);

}  // namespace vemra
