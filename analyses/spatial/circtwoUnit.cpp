#include "circtwoUnit.h"

#include <QCheckBox>

#include <app/windowkit.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "circtwo.h"

namespace vemra {

TcirctwoForm::TcirctwoForm(QWidget* owner)
    : Tcirctextwindow(owner, QStringLiteral("Circular analysis, two samples"), QStringLiteral("circ-twosample.html")) {}

void TcirctwoForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  if (fresh->numcolumns != 2) return dialogs().showerror(QStringLiteral("Two columns must be selected"));
  TarrayD a, b;
  const std::int32_t na = circcolumnvalues(*fresh->columnlist[0], a);
  const std::int32_t nb = circcolumnvalues(*fresh->columnlist[1], b);
  if (na < 2 || nb < 2) return dialogs().showerror(QStringLiteral("More than one value must be given"));
  columns = std::move(fresh);
  col1 = columns->columnlist[0].get();
  col2 = columns->columnlist[1].get();
  vec1 = std::move(a);
  vec2 = std::move(b);
  n1 = na;
  n2 = nb;
  compute();
  show();
}

void TcirctwoForm::compute() {
  const Tcirctwo r = circtwo(vec1, n1, vec2, n2, orientationsCheck->isChecked());
  text->setmarkup(circtwotext(r, col1->name, col2->name));
}

}  // namespace vemra
