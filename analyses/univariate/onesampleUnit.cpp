/*
 * Offers four tests of one column, each on its own tab with an edit and a Compute button. execute
 * loads the column and clears the results, but computes nothing. A button passes its test to
 * computetab, which runs it on the background task over the shared values and writes the returned
 * markup to that tab. Each test returns plain numbers or a refusal, from which a separate function
 * makes the text.
 */
#include "onesampleUnit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <numerics/samplevalues.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

#include "onesample.h"
#include "onesampletexts.h"

namespace vemra {

TonesampleForm::TonesampleForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("One-sample tests"));
  resize(416, 275);

  results = new Tresultarea(this);
  // addtab returns the text and sets the edit and the button through its reference parameters, so
  // these calls must come before any use of those pointers below.
  t_HTMLText = addtab("t test", "Given mean:", meanEdit, tcomputeButton);
  wilcox_HTMLText = addtab("Wilcoxon test", "Given median:", medianEdit, wilcox_computeButton);
  single_HTMLText = addtab("Single case", "Single case:", singleEdit, single_computeButton);
  binom_HTMLText = addtab("Binomial prop.", "Proportion:", binomEdit, binom_computeButton);
  results->setCurrentIndex(0);
  sethint(t_HTMLText, QStringLiteral("Type the given mean and press Compute"));
  sethint(wilcox_HTMLText, QStringLiteral("Type the given median and press Compute"));
  sethint(single_HTMLText, QStringLiteral("Type the single case and press Compute"));
  sethint(binom_HTMLText, QStringLiteral("Type the proportion and press Compute"));
  // The text keeps most of the 416 pixels: the panels are as narrow as the
  // widest one's controls allow, alike on every tab.
  int panelwidth = 0;
  // An edit's parent is the panel made in addtab. All four must be measured before one can be
  // fixed: hints of 90, 104, 80 and 88 pixels make every panel 104 wide.
  for (const QLineEdit* edit : {meanEdit, medianEdit, singleEdit, binomEdit})
    panelwidth = std::max(panelwidth, edit->parentWidget()->minimumSizeHint().width());
  for (const QLineEdit* edit : {meanEdit, medianEdit, singleEdit, binomEdit})
    edit->parentWidget()->setFixedWidth(panelwidth);

  buttons = new Tstandardbuttons(this, results, QStringLiteral("onesample.html"));
  busy = new Tbusystate(this, {buttons->closeButton, tcomputeButton, wilcox_computeButton, single_computeButton,
                              binom_computeButton, meanEdit, medianEdit, singleEdit, binomEdit});
  task = new Tbackgroundtask(busy);
  QHBoxLayout* bottom = buttonrow(buttons, busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(bottom);

  connect(tcomputeButton, &QPushButton::clicked, this, &TonesampleForm::ttest);
  connect(wilcox_computeButton, &QPushButton::clicked, this, &TonesampleForm::wilcoxontest);
  connect(single_computeButton, &QPushButton::clicked, this, &TonesampleForm::singletest);
  connect(binom_computeButton, &QPushButton::clicked, this, &TonesampleForm::binomtest);
}

// A tab: the result text, and at its right the label, the edit ("0") and
// the "Compute" button.
TmarkupText* TonesampleForm::addtab(const char* caption, const char* label, QLineEdit*& edit, QPushButton*& button) {
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->addWidget(new QLabel(QString::fromUtf8(label), panel));
  edit = new QLineEdit(QStringLiteral("0"), panel);
  column->addWidget(edit);
  button = new QPushButton(QStringLiteral("Compute"), panel);
  column->addWidget(button);
  column->addStretch();
  // No side margins of its own: the tab's layout sets it apart from the text.
  column->setContentsMargins(0, column->contentsMargins().top(), 0, column->contentsMargins().bottom());
  return results->addtext(QString::fromUtf8(caption), panel);
}

void TonesampleForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  // Both checks come before any member is changed, so a refused selection leaves the held values
  // and the texts as they were.
  if (fresh->numcolumns != 1) {
    dialogs().showerror(QStringLiteral("One column must be selected"));
    return;
  }
  const Tcolumn& column = *fresh->columnlist[0];
  // The t test and the single case test have N - 1 degrees of freedom, which one value would bring
  // to 0.
  if (column.n <= 1) {
    dialogs().showerror(QStringLiteral("More than one value must be given"));
    return;
  }
  // A new array is made instead of changing the old one, because a running test may still read the
  // old one through its own shared pointer.
  vec = std::make_shared<const TarrayD>(presentvalues(column));
  N = column.n;
  columns = std::move(fresh);
  show();
  for (TmarkupText* t : {t_HTMLText, wilcox_HTMLText, single_HTMLText, binom_HTMLText}) t->setmarkup(QString());
  // The other edits keep what was typed. The proportion starts at 0.5 because the edit's initial 0
  // is refused: the binomial test needs a value strictly between 0 and 1.
  binomEdit->setText(floattostr(0.5));
}

// The test of a tab runs on the task, on the values held and the text typed
// when its button was pressed; the hand-back writes the tab's text.
void TonesampleForm::computetab(TmarkupText* text, std::function<QString(const TarrayD&, QChar)> test) {
  // vec is set together with columns; before that it is null and the task would dereference it.
  if (!columns) return;
  // The values, the test and the decimal separator are captured here, so the task reads neither
  // widgets nor members of the form.
  task->start(
      [values = vec, test = std::move(test), separator = decimalseparator()] { return test(*values, separator); },
      [text](const QString& markup) { text->setmarkup(markup); });
}

void TonesampleForm::ttest() {
  // The text is copied at the press, so later typing can't alter a running test. Parsing is left
  // to the test, which returns a refusal when the text is not a number.
  computetab(t_HTMLText, [typed = meanEdit->text()](const TarrayD& v, QChar separator) {
    return onesamplettesttext(onesamplettest(v, typed), typed, separator);
  });
}

void TonesampleForm::wilcoxontest() {
  // Values equal to the given median within rounding are dropped: 3, 5, 5, 8 against 5 leaves two
  // differences, few enough for the exact p as well.
  computetab(wilcox_HTMLText, [typed = medianEdit->text()](const TarrayD& v, QChar separator) {
    return onesamplewilcoxontext(onesamplewilcoxon(v, typed), typed, separator);
  });
}

void TonesampleForm::singletest() {
  // With mean 10, s = 2 and N = 4, a case of 14 gives Z = 2, but t = 4 / (2 * sqrt(5 / 4)), about
  // 1.79, with 3 degrees of freedom.
  computetab(single_HTMLText, [typed = singleEdit->text()](const TarrayD& v, QChar separator) {
    return singlecasetext(singlecasetest(v, typed), separator);
  });
}

void TonesampleForm::binomtest() {
  // Each non-zero value counts as a success, whatever its size: 0, 1, 1, 3 gives k = 3 out of 4, a
  // share of 0.75.
  computetab(binom_HTMLText, [typed = binomEdit->text()](const TarrayD& v, QChar separator) {
    return onesamplebinomialtext(onesamplebinomial(v, typed), separator);
  });
}

}  // namespace vemra
