/*
 * Lays out the single proportion window and runs its test on demand. The edits are read only when
 * Compute is clicked; the texts then go to singleproportion(), whose result feeds the result text
 * and, if nothing was refused, the persona's note.
 */
#include "proportionUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include <kit/document.h>
#include <kit/persona.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/markuptext.h>

#include "proportion.h"
#include "proportiontexts.h"

namespace vemra {

TproportionForm::TproportionForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Single proportion"));
  resize(495, 275);

  auto* side = new QWidget;
  auto* panel = new QVBoxLayout(side);
  auto addedit = [side, panel](const char* label, const QString& text) {
    panel->addWidget(new QLabel(QString::fromUtf8(label), side));
    auto* edit = new QLineEdit(text, side);
    panel->addWidget(edit);
    return edit;
  };
  // The defaults do not form a valid test: pressing Compute on them is refused because N is 0,
  // below the minimum of 2.
  obsEdit = addedit("Observed proportion:", QStringLiteral("0"));
  nEdit = addedit("Total sample size N:", QStringLiteral("0"));
  hypEdit = addedit("Hypothetical proportion:", floattostr(0.5));
  tcomputeButton = new QPushButton(QStringLiteral("Compute"), side);
  panel->addWidget(tcomputeButton);
  persona = new Tpersona(side);
  persona->setnote(QStringLiteral("Set values and click <i>Compute</i>"));
  panel->addWidget(persona, 0, Qt::AlignLeft);
  panel->addStretch();
  // Measured after every widget has been added, so the fixed width is at least 160 and grows when
  // longer labels or the button need more.
  side->setFixedWidth(std::max(160, side->minimumSizeHint().width()));

  results = new Tresultarea(this);
  p_HTMLText = results->addtext(QStringLiteral("Single proportion"), side);
  sethint(p_HTMLText, QStringLiteral("Type the values and press Compute"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("proportion.html"));
  QHBoxLayout* bottom = buttonrow(buttons, nullptr);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(bottom);

  connect(tcomputeButton, &QPushButton::clicked, this, &TproportionForm::tcomputeButtonClick);
}

// The persona's note is not reset here, so a verdict from an earlier computation stays beside the
// emptied result text.
void TproportionForm::execute() {
  show();
  p_HTMLText->setmarkup(QString());
}

void TproportionForm::tcomputeButtonClick() {
  const Tsingleproportion r = singleproportion(obsEdit->text(), nEdit->text(), hypEdit->text());
  p_HTMLText->setmarkup(singleproportiontext(r, decimalseparator()));
  // A refused result still holds the default test, with phat 0, p0 0.5 and p 1, which would read
  // as a real "not significantly different" verdict.
  if (r.refusal.isEmpty()) persona->setnote(singleproportionnote(r, decimalseparator()));
}

}  // namespace vemra
