/*
 * Lets the user grow a pruned classification tree from a selection and read its predictions, error
 * rates and tests. execute() fetches a new selection and compute() reuses the held one; both go
 * through grow(), which takes a snapshot of the options and runs decisiontree() on the background
 * task. The hand-back stores the selection and the tree together, then fills the grid and the
 * rules from them. Until a first run is handed back there is no held selection.
 */
#include "decisiontreeUnit.h"

#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/numberbox.h>

#include "classifierwindow.h"
#include "decisiontree.h"

namespace vemra {

TdecisiontreeForm::TdecisiontreeForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing the window deletes it, so a pointer kept elsewhere must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Decision tree"));
  resize(600, 420);

  minsplitSpin = new QSpinBox;
  minsplitSpin->setRange(2, 1000000);
  minsplitSpin->setValue(2);
  depthSpin = new QSpinBox;
  depthSpin->setRange(2, 9999);
  depthSpin->setValue(10);
  alphaNumberBox = new Tnumberbox;
  // Decimals come before the range and the value because the box rounds both to the decimals in
  // force; three of them also let the 0.001 step register.
  alphaNumberBox->setDecimals(3);
  alphaNumberBox->setRange(0.0, 1.0);
  alphaNumberBox->setSingleStep(0.001);
  alphaNumberBox->setValue(0.01);
  computeButton = new QPushButton(QStringLiteral("Recompute"));
  impurLabel = new QLabel(QStringLiteral("-"));

  auto* panel = new QWidget;
  auto* options = new QVBoxLayout(panel);
  options->setContentsMargins(0, 0, 0, 0);
  for (auto [caption, control] : {std::pair<const char*, QWidget*>{"Minimum N for split:", minsplitSpin},
                                  {"Maximal depth:", depthSpin},
                                  {"Pruning alpha:", alphaNumberBox}}) {
    options->addWidget(new QLabel(QString::fromLatin1(caption)));
    options->addWidget(control);
  }
  options->addWidget(computeButton);
  options->addSpacing(12);
  options->addWidget(new QLabel(QStringLiteral("Misclassification rate:")));
  options->addWidget(impurLabel);
  options->addSpacing(12);
  options->addWidget(new QLabel(QStringLiteral("Jackknifing:")));
  jackLabel = addcorrectrow(options);
  options->addStretch();

  results = new Tresultarea(this);
  classGrid = results->addgrid(QStringLiteral("Classifications"), panel);
  rulesTree = new QTreeWidget;
  rulesTree->setColumnCount(3);
  rulesTree->setHeaderLabels({QStringLiteral("Test"), QStringLiteral("Group"), QStringLiteral("Probability")});
  rulesTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  results->addpage(rulesTree, QStringLiteral("Rules"));  // "Copy" copies nothing there

  buttons = new Tstandardbuttons(this, results, QStringLiteral("decisiontree.html"));
  // Built once the three boxes exist and before busy, whose list takes in runoptions.controls();
  // task in turn needs busy.
  runoptions = Trunoptions({minsplitSpin, depthSpin, alphaNumberBox});
  busy = new Tbusystate(this, QList<QWidget*>{buttons->closeButton, computeButton} + runoptions.controls());
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  connect(computeButton, &QPushButton::clicked, this, &TdecisiontreeForm::compute);
}

void TdecisiontreeForm::execute() {
  TmyarrayP fresh = fetchclassifierarray();
  // Without a usable selection nothing is touched: arr, onetree and the display stay as they were.
  if (!fresh) return;
  grow(std::move(fresh));
}

void TdecisiontreeForm::compute() {
  // arr is null until the first hand-back, so there is nothing to recompute before that.
  if (arr && !busy->processing()) grow(arr);
}

void TdecisiontreeForm::grow(std::shared_ptr<const Tmyarray> selection) {
  // The options are read here, before the task starts, so the run works with one fixed set of
  // values whatever the boxes hold later.
  const Trunoptions::Tsnapshot read = runoptions.take();
  const Tdecisiontreeoptions options{read.value(minsplitSpin), read.value(depthSpin), read.value(alphaNumberBox)};
  // The work captures the selection and the options by value and uses no widget or member; the
  // shared pointer keeps the matrix alive for the whole run.
  task->startstoppable(
      [selection, options](const Tbackgroundtask::Treporter& reporter) {
        // Has to stay in scope for the whole computation, since decisiontree() calls
        // checkinterrupt() between its jackknife blocks.
        const Tinterruptscope stoppable = reporter.checkscope();
        return decisiontree(*selection, options);
      },
      [this, selection, read](Tdecisiontree& result) {
        runoptions.show(read);
        // arr and onetree are replaced before populate(), which reads both: the tree holds only
        // column and group numbers, and their names come from arr.
        arr = selection;
        onetree = std::move(result.onetree);
        impurLabel->setText(myfloat(result.misclassification, 4, 2));
        jackLabel->setText(myfloat(result.jackknife, 4, 2));
        populate(result.classifications);
        show();
      });
}

void TdecisiontreeForm::populate(const std::vector<Tclassified>& classifications) {
  showclassifications(*classGrid, *arr, classifications, QStringLiteral("Probability"), 5);
  rulesTree->clear();
  // Node 0 is the root, and a null parent makes its item top-level. expandAll() follows because it
  // opens only items that already exist.
  populatetreeview(0, nullptr);
  rulesTree->expandAll();
}

// An inner node shows its test with its two subtrees below it; a leaf shows
// its group in bold and its probability, the root too when cleaning has left
// it a leaf (its test then splits nothing).
void TdecisiontreeForm::populatetreeview(std::int32_t node, QTreeWidgetItem* parent) {
  const nodetype& n = onetree.nodes[node];
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(rulesTree);
  if (!n.isleaf()) {
    // featurenum counts from 1 and the name list from 0: featurenum 3 reads colnames[2]. value()
    // gives an empty text for an index out of range instead of failing.
    item->setText(0, arr->colnames.value(n.featurenum - 1) + QStringLiteral(" <= ") + floattostr(n.cutoff));
    populatetreeview(n.left, item);
    populatetreeview(n.right, item);
    return;
  }
  item->setText(1, arr->group1names.value(n.clas - 1));
  QFont bold = item->font(1);
  bold.setBold(true);
  item->setFont(1, bold);
  item->setText(2, myfloat(n.classprob, 5, 2));
}

}  // namespace vemra
