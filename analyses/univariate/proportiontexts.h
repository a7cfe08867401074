#pragma once
// The texts of a proportion test: the result text shared by the single
// proportion window and the one-sample tests' binomial tab, and the single
// proportion window's texts with the persona's note.

#include <QChar>
#include <QString>

namespace vemra {

struct Tproportiontest;
struct Tsingleproportion;

// The result text of a proportion test, every label line in bold ending at
// the tab stop `tab`: the observed proportion (its label `observedlabel`),
// N, the exact and normal intervals (labelled `intervallabel` followed by
// " (exact):" and " (normal):") at precision 4, the hypothetical proportion,
// Z and p at precision 5 (digits 2, the given decimal separator).
QString proportionreport(const Tproportiontest& r, const char* observedlabel, const char* intervallabel, int tab,
                         QChar decimalseparator);

// The single proportion window's result text, or the refusal as one line.
QString singleproportiontext(const Tsingleproportion& r, QChar decimalseparator);
// The persona's plain-language verdict of a test that ran.
QString singleproportionnote(const Tsingleproportion& r, QChar decimalseparator);

}  // namespace vemra
