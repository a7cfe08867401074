/*
 * Builds a window with two tabs, each computing confidence limits from a few typed numbers and
 * showing them as marked-up text. A press on a Compute button parses that tab's edits on the
 * interface side, and the first one that fails puts an error line in the tab's own text instead of
 * starting a run. When all parse, the plain numbers go to the background task, and its hand-back
 * formats the result into the same text. Both tabs share one busy state and one task, so a press
 * during a run is postponed instead of starting a second one.
 */
#include "rangeconfUnit.h"

#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/copytext.h>
#include <platform/markuptext.h>

#include "rangeconftexts.h"

namespace vemra {

namespace {

// A tab of edits with their captions, a "Compute" button and the result text
// at the bottom.
QWidget* rangeconftab(QFormLayout*& edits, QPushButton*& compute, TmarkupText*& text) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  edits = new QFormLayout;
  layout->addLayout(edits);
  compute = new QPushButton(QStringLiteral("Compute"));
  layout->addWidget(compute, 0, Qt::AlignLeft);
  text = new TmarkupText;
  text->setFrameShape(QFrame::NoFrame);
  text->document()->setDocumentMargin(10);
  layout->addWidget(text, 1);
  sethint(text, QStringLiteral("Type the values and press Compute"));
  return page;
}

// The edit is created without a parent; it gets one through the form layout, which already belongs
// to the tab's page, and is destroyed with that page.
QLineEdit* rangeconfedit(QFormLayout* edits, const QString& caption, const QString& value) {
  auto* edit = new QLineEdit(value);
  edits->addRow(caption, edit);
  return edit;
}

}  // namespace

TrangeconfForm::TrangeconfForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing destroys the window with its edits and results, so it has to be created with new and
  // no pointer to it may be used after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Confidence interval on stratigraphic range"));
  resize(377, 506);

  methodTabs = new QTabWidget(this);
  QFormLayout* edits = nullptr;
  // The call sets edits to this tab's form layout, so the rows of a tab must be added after its
  // rangeconftab call and before the next one, which points edits at the other tab.
  methodTabs->addTab(rangeconftab(edits, computeButton, strauss_HTMLText), QStringLiteral("Strauss-Sadler"));
  NEdit = rangeconfedit(edits, QStringLiteral("Number of fossiliferous horizons:"), QStringLiteral("5"));
  x1Edit = rangeconfedit(edits, QStringLiteral("Oldest occurrence datum:"), QStringLiteral("0"));
  x2Edit = rangeconfedit(edits, QStringLiteral("Youngest occurrence datum:"), QStringLiteral("1"));
  methodTabs->addTab(rangeconftab(edits, computeButton2, solow_HTMLText), QStringLiteral("Solow"));
  sx1Edit = rangeconfedit(edits, QStringLiteral("Oldest occurrence datum:"), QStringLiteral("0"));
  sx2Edit = rangeconfedit(edits, QStringLiteral("Second oldest datum:"), QStringLiteral("1"));
  sxnm1Edit = rangeconfedit(edits, QStringLiteral("Second youngest datum:"), QStringLiteral("4"));
  sxnEdit = rangeconfedit(edits, QStringLiteral("Youngest occurrence datum:"), QStringLiteral("5"));

  buttons = new Tstandardbuttons(this, nullptr, QStringLiteral("rangeconf.html"));
  buttons->oncopy = [this] {
    // Copy takes the text of the tab in front, as plain text. Index 0 is Strauss-Sadler because
    // that tab is added first.
    const TmarkupText* text = methodTabs->currentIndex() == 0 ? strauss_HTMLText : solow_HTMLText;
    QGuiApplication::clipboard()->setText(htmltotext(text->markup()));
  };
  // The busy state takes pointers to the controls of both tabs, so it is built after all of them;
  // the task and the button row below need it in turn.
  busy = new Tbusystate(this, {buttons->closeButton, computeButton, computeButton2, NEdit, x1Edit, x2Edit, sx1Edit,
                               sx2Edit, sxnm1Edit, sxnEdit});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(methodTabs, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(computeButton, &QPushButton::clicked, this, &TrangeconfForm::computeButtonClick);
  connect(computeButton2, &QPushButton::clicked, this, &TrangeconfForm::computeButton2Click);
}

void TrangeconfForm::execute() {
  show();
}

void TrangeconfForm::computeButtonClick() {
  // A press during a run passes the whole method to whenidle, so the edits are read when it is
  // called again, not at the time of the press.
  if (busy->processing()) return busy->whenidle([this] { computeButtonClick(); });
  std::int32_t H = 0;
  double x1 = 0, x2 = 0;
  // One horizon is refused because the exponent -1 / (H - 1) would divide by zero. With the
  // default values 5, 0 and 1, the range is 1 and at 95 % each end extends by 20^(1/4) - 1, about
  // 1.11.
  if (!editinteger(NEdit->text(), H) || H <= 1)
    strauss_HTMLText->setmarkup(QStringLiteral("Invalid value for number of horizons<br>"));
  else if (!editnumber(x1Edit->text(), x1))
    strauss_HTMLText->setmarkup(QStringLiteral("Invalid value for oldest occurrence date<br>"));
  else if (!editnumber(x2Edit->text(), x2))
    strauss_HTMLText->setmarkup(QStringLiteral("Invalid value for youngest occurrence date<br>"));
  else
    task->start([H, x1, x2] { return strausssadler(H, x1, x2); },
                [this](const Trangeconfidence& c) { strauss_HTMLText->setmarkup(strausssadlertext(c)); });
}

void TrangeconfForm::computeButton2Click() {
  if (busy->processing()) return busy->whenidle([this] { computeButton2Click(); });
  double x1 = 0, x2 = 0, xm = 0, xn = 0;
  // The edits are tested in the order of the form and the chain stops at the first bad one. The
  // run captures the four numbers by value and touches no widget. With the default values both end
  // gaps are 1, so alpha = 0.05 extends each end by 19.
  if (!editnumber(sx1Edit->text(), x1))
    solow_HTMLText->setmarkup(QStringLiteral("Invalid value for oldest occurrence date<br>"));
  else if (!editnumber(sx2Edit->text(), x2))
    solow_HTMLText->setmarkup(QStringLiteral("Invalid value for second oldest occurrence date<br>"));
  else if (!editnumber(sxnm1Edit->text(), xm))
    solow_HTMLText->setmarkup(QStringLiteral("Invalid value for second youngest occurrence date<br>"));
  else if (!editnumber(sxnEdit->text(), xn))
    solow_HTMLText->setmarkup(QStringLiteral("Invalid value for youngest occurrence date<br>"));
  else
    task->start([x1, x2, xm, xn] { return solow(x1, x2, xm, xn); },
                [this](const Trangeconfidence& c) { solow_HTMLText->setmarkup(solowtext(c)); });
}

}  // namespace vemra
