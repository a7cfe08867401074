#pragma once
// The normalised text of a data cell, as the sheet's readers of numbers and
// the tree text's branch lengths take it.

#include <QChar>
#include <QString>

namespace vemra {

// Trims s and makes it upper case, turns its "." or "," into the decimal
// separator given, and reads the nucleotide codes as numbers: A is 1, T and U
// are 2, C is 3, G is 4.
void changecommas(QString& s, QChar separator);

}  // namespace vemra
