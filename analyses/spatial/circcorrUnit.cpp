/*
 * Turns two selected columns of angles into complete pairs and gives the window base class a
 * function that formats their circular correlation. execute fills a local sample set and commits
 * it last, so an early return leaves the held samples alone.
 */
#include "circcorrUnit.h"

#include <kit/windowkit.h>
#include <platform/dialogs.h>

#include "circtwo.h"
#include "circtwotexts.h"

namespace vemra {

namespace {

QString circcorrresulttext(const Tcircsamples& s, bool axial, QChar separator) {
  const Tcirccorr r = circcorr(s.vec1, s.vec2, s.n1, axial);
  return circcorrtext(r, s.columns->columnlist[0]->name, s.columns->columnlist[1]->name, separator);
}

}  // namespace

TcirccorrForm::TcirccorrForm(QWidget* owner)
    : Tcirctextwindow(owner, QStringLiteral("Circular correlation"), QStringLiteral("circ-corr.html"),
                      circcorrresulttext) {}

void TcirccorrForm::execute() {
  Tcircsamples fresh;
  fresh.columns = fetchpair();
  if (!fresh.columns) return;
  lineuprows(*fresh.columns, allcolumns);
  const Tcolumn& c1 = *fresh.columns->columnlist[0];
  const Tcolumn& c2 = *fresh.columns->columnlist[1];
  fresh.vec1.setlength(c1.nall + 1);
  fresh.vec2.setlength(c1.nall + 1);
  // Counts complete pairs and packs them from index 1: with 10, missing, 30 beside 20, 40, 50 the
  // pairs are (10, 20) and (30, 50), n = 2.
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= c1.nall; ++i)
    if (c1.vec[i] != missingvalue && c2.vec[i] != missingvalue) {
      ++n;
      fresh.vec1[n] = c1.vec[i];
      fresh.vec2[n] = c2.vec[i];
    }
  if (n < 2) return dialogs().showerror(QStringLiteral("More than one value pair must be given"));
  fresh.n1 = fresh.n2 = n;
  commit(std::move(fresh));
}

}  // namespace vemra
