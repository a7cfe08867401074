#include "circtextwindow.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

namespace vemra {

Tcirctextwindow::Tcirctextwindow(QWidget* owner, const QString& caption, const QString& helppage)
    : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption);
  resize(419, 356);
  orientationsCheck = new QCheckBox(QStringLiteral("Axial (orientations)"), this);
  results = new Tresultarea(this);
  text = results->addtext(QStringLiteral("Results"));
  text->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, helppage);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(orientationsCheck);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, nullptr));
  connect(orientationsCheck, &QCheckBox::toggled, this, [this] {
    if (columns) compute();
  });
}

TcolumnsP Tcirctextwindow::fetchpair() {
  TcolumnsP fresh = fetchcolumns();
  if (fresh && fresh->numcolumns != 2) {
    dialogs().showerror(QStringLiteral("Two columns must be selected"));
    return nullptr;
  }
  return fresh;
}

void Tcirctextwindow::commit(TcolumnsP fresh, TarrayD a, TarrayD b) {
  columns = std::move(fresh);
  col1 = columns->columnlist[0].get();
  col2 = columns->columnlist[1].get();
  vec1 = std::move(a);
  vec2 = std::move(b);
  compute();
  show();
}

std::int32_t circcolumnvalues(const Tcolumn& c, TarrayD& v) {
  v.setlength(c.nall + 1);
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= c.nall; ++i)
    if (c.vec[i] != missingvalue) v[++n] = c.vec[i];
  v.setlength(n + 1);
  return n;
}

}  // namespace vemra
