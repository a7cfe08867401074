#include "circtwoUnit.h"

#include <QCheckBox>

#include <kit/document.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "circtwo.h"
#include "circtwotexts.h"

namespace vemra {

TcirctwoForm::TcirctwoForm(QWidget* owner)
    : Tcirctextwindow(owner, QStringLiteral("Circular analysis, two samples"), QStringLiteral("circ-twosample.html")) {}

void TcirctwoForm::execute() {
  TcolumnsP fresh = fetchpair();
  if (!fresh) return;
  TarrayD a, b;
  const std::int32_t na = circcolumnvalues(*fresh->columnlist[0], a);
  const std::int32_t nb = circcolumnvalues(*fresh->columnlist[1], b);
  if (na < 2 || nb < 2) return dialogs().showerror(QStringLiteral("More than one value must be given"));
  n1 = na;
  n2 = nb;
  commit(std::move(fresh), std::move(a), std::move(b));
}

void TcirctwoForm::compute() {
  const Tcirctwo r = circtwo(vec1, n1, vec2, n2, orientationsCheck->isChecked());
  text->setmarkup(circtwotext(r, col1->name, col2->name, decimalseparator()));
}

}  // namespace vemra
