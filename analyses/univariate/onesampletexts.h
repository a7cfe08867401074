#pragma once
// The result texts of the one-sample tests window's four tabs: each writes
// the test's numbers (precision 5, digits 2, the given decimal separator)
// with the verdict at the 5 % level, or the refusal as one line. The given
// mean and median are shown as typed.

#include <QChar>
#include <QString>

namespace vemra {

struct Tonesamplettest;
struct Tonesamplewilcoxon;
struct Tsinglecase;
struct Tsingleproportion;

QString onesamplettesttext(const Tonesamplettest& r, const QString& typed, QChar decimalseparator);
// The verdict follows the exact p where the exact test ran, else the normal p.
QString onesamplewilcoxontext(const Tonesamplewilcoxon& r, const QString& typed, QChar decimalseparator);
QString singlecasetext(const Tsinglecase& r, QChar decimalseparator);
QString onesamplebinomialtext(const Tsingleproportion& r, QChar decimalseparator);

}  // namespace vemra
