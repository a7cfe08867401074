/*
 * Builds a window with three count edits and a result area, and runs one parse, simulate and
 * display pass per press of Compute. The statistics and the result wording come from countratio
 * and countratiotext, so only the passing of texts happens here. The simulation runs inside the
 * click handler, and the window does not respond until it ends.
 */
#include "countratioUnit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <platform/markuptext.h>

#include "countratio.h"
#include "countratiotext.h"

namespace vemra {

TcountratioForm::TcountratioForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing the window deletes it, so it must be created with new, and pointers to it are invalid
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Confidence interval on count ratio"));
  resize(456, 335);

  auto* panel = new QWidget;
  auto* inputs = new QGridLayout(panel);
  auto* title = new QLabel(QStringLiteral("Confidence interval for ratio (a+c)/(b+c)"), panel);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  inputs->addWidget(title, 0, 0, 1, 4);
  // Addresses of the member pointers, so that the loop can create each edit and store it in its
  // member; the captions must keep the same order.
  QLineEdit** edits[] = {&aEdit, &bEdit, &cEdit};
  const char* captions[] = {"a:", "b:", "c:"};
  for (int k = 0; k < 3; ++k) {
    inputs->addWidget(new QLabel(QString::fromLatin1(captions[k]), panel), 1, k);
    *edits[k] = new QLineEdit(QStringLiteral("50"), panel);
    inputs->addWidget(*edits[k], 2, k);
  }
  computeButton = new QPushButton(QStringLiteral("Compute"), panel);
  inputs->addWidget(computeButton, 2, 3);

  results = new Tresultarea(this);
  p_HTMLText = results->addtext(QStringLiteral("Count ratio"));
  sethint(p_HTMLText, QStringLiteral("Type the counts and press Compute"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("countratio.html"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(results, 1);
  layout->addWidget(buttons);

  connect(computeButton, &QPushButton::clicked, this, &TcountratioForm::compute);
}

void TcountratioForm::execute() { show(); }

void TcountratioForm::compute() {
  const Tcountratioinput in = countratioinput(aEdit->text(), bEdit->text(), cEdit->text());
  // A refusal replaces the previous result and returns before countratio could divide by zero.
  if (!in.refusal.isEmpty()) {
    p_HTMLText->setmarkup(in.refusal + QStringLiteral("<br>"));
    return;
  }
  p_HTMLText->setmarkup(countratiotext(countratio(in.a, in.b, in.c), decimalseparator()));
}

}  // namespace vemra
