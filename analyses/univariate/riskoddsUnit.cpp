/*
 * One command runs straight through here: fetch the selection, check it as a 2 x 2 table, compute,
 * format and show. Both early returns come before the text is written or the window shown.
 */
#include "riskoddsUnit.h"

#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "riskodds.h"
#include "riskoddstext.h"

namespace vemra {

TriskoddsForm::TriskoddsForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Risk/odds"));
  resize(430, 377);
  results = new Tresultarea(this);
  riskoddsText = results->addtext(QStringLiteral("Risk/odds"));
  riskoddsText->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("riskodds.html"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons);
}

void TriskoddsForm::execute() {
  TmyarrayP arr = fetcharray();
  if (!arr) return;
  const Triskoddstable t = riskoddstable(*arr);
  // The counts in t are read only past this point, so a refused table never reaches the formulas.
  if (!showrunboxes({}, t.refusal)) return;
  riskoddsText->setmarkup(riskoddstext(riskodds(t.a11, t.a12, t.a21, t.a22), decimalseparator()));
  show();
}

}  // namespace vemra
