/*
 * Connects the two-sample tests to the shared result window. execute takes the angles out of the
 * selected columns and commits them, and the base window later calls circtworesulttext in the
 * background to compute the tests and write their text.
 */
#include "circtwoUnit.h"

#include <kit/windowkit.h>
#include <platform/dialogs.h>

#include "circtwo.h"
#include "circtwotexts.h"

namespace vemra {

namespace {

QString circtworesulttext(const Tcircsamples& s, bool axial, QChar separator) {
  const Tcirctwo r = circtwo(s.vec1, s.n1, s.vec2, s.n2, axial);
  return circtwotext(r, s.columns->columnlist[0]->name, s.columns->columnlist[1]->name, separator);
}

}  // namespace

TcirctwoForm::TcirctwoForm(QWidget* owner)
    : Tcirctextwindow(owner, QStringLiteral("Circular analysis, two samples"), QStringLiteral("circ-twosample.html"),
                      circtworesulttext) {}

void TcirctwoForm::execute() {
  Tcircsamples fresh;
  fresh.columns = fetchpair();
  if (!fresh.columns) return;
  fresh.n1 = circcolumnvalues(*fresh.columns->columnlist[0], fresh.vec1);
  fresh.n2 = circcolumnvalues(*fresh.columns->columnlist[1], fresh.vec2);
  // circtwo needs at least two values in each sample. Missing cells are dropped column by column,
  // so the counts may differ, and a column of ten rows with one value left is refused.
  if (fresh.n1 < 2 || fresh.n2 < 2) return dialogs().showerror(QStringLiteral("More than one value must be given"));
  commit(std::move(fresh));
}

}  // namespace vemra
