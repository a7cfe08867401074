#pragma once
// The result texts of the one-way repeated-measures window: the analysis of
// variance and Friedman's test.

#include <QChar>
#include <QString>

namespace vemra {

struct Trepmeasanova;
struct Tfriedman;

// The text of the "Repeated-measures ANOVA" tab in the program's result
// markup, numbers in the general format (6 digits for sums of squares and
// mean squares, 4 otherwise) with the decimal separator given.
QString repmeastext(const Trepmeasanova& a, QChar decimalseparator);

// The text of the "Friedman test" tab in the program's result markup,
// numbers in the general format with 5 digits and the decimal separator given.
QString friedmantext(const Tfriedman& f, QChar decimalseparator);

}  // namespace vemra
