#pragma once
// Faults of shown numbers that a reader notices at a glance: a value the data
// leave undefined printed as a number, a rounding residue of zero printed as
// a value, and axis labels in exponent form where plain numbers would do.

#include <QString>
#include <QStringList>

namespace vemra::test {

// The words a text prints for a value that is not finite ("NAN", "INF",
// "-INF" and the C library's "nan", "inf", "Infinity"); the windows' own
// "N/A" and "-" are no such words.
QStringList undefinedwords(const QString& text);
// The words a text prints where a result is not available: the windows' own
// "NA" and "N/A" besides the undefined values above.
QStringList unavailablewords(const QString& text);

// The magnitudes of the data a table was computed from: the smallest and the
// largest other than zero (both 1 when there is none).
struct Tdatascale {
  double smallest = 1, largest = 1;
};

// The numbers of a table that are rounding residues of zero: written with
// an exponent below -12, while another number of the table is of order 1
// (1E-3 to 1E3 in magnitude), and smaller than 1E-12 times the smallest
// magnitude among the data, so that genuinely tiny data and what follows
// from them are not taken for residues. Nor are numbers of the size of one
// over huge data or its square (frequencies, densities per area of data
// near 1E140: within a factor 1E6 of 1 / largest or 1 / largest^2). A
// probability is tiny by nature and no residue: a number named "p" or
// "prob..." by the name of its cell (names, one per cell) or by the words
// just before it in the cell ("F=3.1, p=1E-20").
QStringList roundingresidues(const QStringList& cells, const QStringList& names, Tdatascale data);

// Whether the labels of one axis are written with exponents although each
// reads as a plain number (a label within 1E-9 steps of zero taken as 0):
// every one zero or of a magnitude from 1E-4 to below 1E5 (the axes write
// their labels with 5 significant digits, so 1E+05 and beyond take an
// exponent by design).
bool needlessexponents(const QStringList& labels);

}  // namespace vemra::test
