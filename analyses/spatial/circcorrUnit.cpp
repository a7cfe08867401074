#include "circcorrUnit.h"

#include <QCheckBox>

#include <app/windowkit.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "circtwo.h"

namespace vemra {

TcirccorrForm::TcirccorrForm(QWidget* owner)
    : Tcirctextwindow(owner, QStringLiteral("Circular correlation"), QStringLiteral("circ-corr.html")) {}

void TcirccorrForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  if (fresh->numcolumns != 2) return dialogs().showerror(QStringLiteral("Two columns must be selected"));
  const Tcolumn& c1 = *fresh->columnlist[0];
  const Tcolumn& c2 = *fresh->columnlist[1];
  if (c1.nall != c2.nall)
    return dialogs().showerror(QStringLiteral("Equal number of values in the two columns required"));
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
  columns = std::move(fresh);
  col1 = columns->columnlist[0].get();
  col2 = columns->columnlist[1].get();
  vec1 = std::move(a);
  vec2 = std::move(b);
  N = n;
  compute();
  show();
}

void TcirccorrForm::compute() {
  const Tcirccorr r = circcorr(vec1, vec2, N, orientationsCheck->isChecked());
  text->setmarkup(circcorrtext(r, col1->name, col2->name));
}

}  // namespace vemra
