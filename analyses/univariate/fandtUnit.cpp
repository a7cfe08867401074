/*
 * Lays out two columns of inputs for two samples, with a button and a markup text below them.
 * Pressing Compute passes the raw texts to fandttests and shows what fandttext makes of the
 * outcome. Checking the input is left to fandttests, and the window keeps no result apart from the
 * displayed markup.
 */
#include "fandtUnit.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/document.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <platform/copytext.h>
#include <platform/markuptext.h>

#include "fandt.h"
#include "fandttexts.h"

namespace vemra {

TfandtForm::TfandtForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // The window frees itself when closed, so it has to live on the heap and must not be used after
  // that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("F and t tests from entered parameters"));
  resize(388, 363);

  auto* inputs = new QGridLayout;
  inputs->addWidget(new QLabel(QStringLiteral("Sample 1"), this), 0, 0);
  inputs->addWidget(new QLabel(QStringLiteral("Sample 2"), this), 0, 1);
  // Puts the label in the given row and the edit in the next one, which is why callers step by
  // two: 1, 3, 5. Row 0 holds the sample headings.
  auto addedit = [this, inputs](const char* label, int row, int column) {
    inputs->addWidget(new QLabel(QString::fromUtf8(label), this), row, column);
    auto* edit = new QLineEdit(this);
    inputs->addWidget(edit, row + 1, column);
    return edit;
  };
  mean1Edit = addedit("Mean:", 1, 0);
  var1Edit = addedit("Variance:", 3, 0);
  N1Edit = addedit("N:", 5, 0);
  mean2Edit = addedit("Mean:", 1, 1);
  var2Edit = addedit("Variance:", 3, 1);
  N2Edit = addedit("N:", 5, 1);
  computeButton = new QPushButton(QStringLiteral("Compute"), this);
  p_HTMLText = new TmarkupText(this);
  p_HTMLText->setFrameShape(QFrame::NoFrame);
  p_HTMLText->setMinimumHeight(84);
  sethint(p_HTMLText, QStringLiteral("Type the values and press Compute"));

  buttons = new Tstandardbuttons(this, nullptr, QStringLiteral("fandttest.html"));
  // No result area is handed to the buttons, so copying is supplied here: the markup on display is
  // converted to plain text.
  buttons->oncopy = [this] { QGuiApplication::clipboard()->setText(htmltotext(p_HTMLText->markup())); };
  QHBoxLayout* bottom = buttonrow(buttons, nullptr);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(inputs);
  layout->addWidget(computeButton, 0, Qt::AlignLeft);
  layout->addWidget(p_HTMLText, 1);
  layout->addLayout(bottom);

  // The first sample's column top down, then the second's bottom up.
  setTabOrder(mean1Edit, var1Edit);
  // Each call links just two widgets, so it must start from the edit where the previous call
  // ended, or the chain breaks.
  setTabOrder(var1Edit, N1Edit);
  setTabOrder(N1Edit, N2Edit);
  setTabOrder(N2Edit, var2Edit);
  setTabOrder(var2Edit, mean2Edit);
  connect(computeButton, &QPushButton::clicked, this, &TfandtForm::computeButtonClick);
}

void TfandtForm::execute() { show(); }

void TfandtForm::computeButtonClick() {
  // Filled by position in the order of the Tfandtinput fields; all are strings, so a swapped pair
  // would still compile.
  const Tfandtinput in{mean1Edit->text(), var1Edit->text(), N1Edit->text(),
                       mean2Edit->text(), var2Edit->text(), N2Edit->text()};
  // A refusal travels inside the result, so valid and invalid input take the same path here.
  p_HTMLText->setmarkup(fandttext(fandttests(in), decimalseparator()));
}

}  // namespace vemra
