#include "circcorrUnit.h"

#include <QCheckBox>

#include <kit/document.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "circtwo.h"
#include "circtwotexts.h"

namespace vemra {

TcirccorrForm::TcirccorrForm(QWidget* owner)
    : Tcirctextwindow(owner, QStringLiteral("Circular correlation"), QStringLiteral("circ-corr.html")) {}

void TcirccorrForm::execute() {
  TcolumnsP fresh = fetchpair();
  if (!fresh) return;
  lineuprows(*fresh, allcolumns);
  const Tcolumn& c1 = *fresh->columnlist[0];
  const Tcolumn& c2 = *fresh->columnlist[1];
  TarrayD a, b;
  a.setlength(c1.nall + 1);
  b.setlength(c1.nall + 1);
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= c1.nall; ++i)
    if (c1.vec[i] != missingvalue && c2.vec[i] != missingvalue) {
      ++n;
      a[n] = c1.vec[i];
      b[n] = c2.vec[i];
    }
  if (n < 2) return dialogs().showerror(QStringLiteral("More than one value pair must be given"));
  N = n;
  commit(std::move(fresh), std::move(a), std::move(b));
}

void TcirccorrForm::compute() {
  const Tcirccorr r = circcorr(vec1, vec2, N, orientationsCheck->isChecked());
  text->setmarkup(circcorrtext(r, col1->name, col2->name, decimalseparator()));
}

}  // namespace vemra
