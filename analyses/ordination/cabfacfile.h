#pragma once
// The transfer-function file of the CABFAC window and its reader: the counts,
// the retained eigenvectors and the unit-length training samples as text
// numbers, then the regression coefficients in a fixed scientific form. A
// reader rebuilds the varimax rotation from the stored training samples with
// the same model routine as the window, so estimates apply exactly the
// window's model. No widgets.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "cabfac.h"

namespace vemra {

// The file as bytes, ASCII with CR LF after every line: N, M, E =
// eigensretain and F = factorsn, each alone; N lines of Fpca[i][1..E] and M
// lines of abund[r][1..N], each value by floattostr (the locale's separator)
// followed by a TAB; K alone; K lines of cabfaccoefficienttext(b[k]). The
// model must have been regressed.
QByteArray cabfactransfertext(const Tcabfaceigen& e, const Tcabfacmodel& m);

// What a reader takes from the file.
struct Tcabfactransfer {
  std::int32_t N = 0, M = 0, E = 0, F = 0, K = 0;
  TarrayDD P;  // [1..N][1..E] eigenvectors
  TarrayDD W;  // [1..M][1..N] unit-length training samples
  TarrayD c;   // [1..K] coefficients
};

inline const QString cabfacinvalidfile = QStringLiteral("Invalid transfer function file");
inline const QString cabfacunequalspecies =
    QStringLiteral("Unequal number of species in spreadsheet and transfer function");

// Reads the lines of a file (as readtextlines gives them) for a selection of
// `columns` taxa: the empty text and t on success, else the message with t
// untouched. Counts (N, M, E, F and K): blank lines and leading blanks
// skipped, an optional sign and digits, the rest of the line ignored. N must
// equal columns (cabfacunequalspecies); then 1 <= F <= E <= min(N, 10),
// M >= 1, and the lines must suffice for N + M + K value lines with
// K = F (F + 3) / 2 + 1, all checked before anything is allocated; the K
// read must be that K. Matrix lines (directly after F): "." and "," made the
// locale's separator, then exactly E or N values, each after optional blanks,
// non-empty and ended by a TAB (the last too); more values are ignored.
// Coefficient lines: leading blanks skipped, the rest of the line is the
// value. A value or count that is not a number gives the conversion message
// ("'x' is not a valid floating point value" or "... integer value"); any
// other fault cabfacinvalidfile. Lines after the last coefficient are ignored.
QString cabfacreadtransfer(const QStringList& lines, std::int32_t columns, Tcabfactransfer& t);

// The estimates [1..R] of the transfer function for the raw rows
// rows[1..R][1..N] (no zero row): the training loadings W P rotated by
// varimax on F factors (cabfacrotate), each row scaled to unit length, times
// the rotated eigenvectors, expanded into terms and weighted by c.
TarrayD cabfacapplytransfer(const Tcabfactransfer& t, const TarrayDD& rows, std::int32_t R);

}  // namespace vemra
