/*
 * Shows one tree of the document's collection at a time and deletes trees from it. Changes of the
 * spin box, the check boxes or the collection made here end in treeplot, which first lets
 * showcount bring the controls in line with the present number of trees and then draws. The spin
 * box counts from 1 and the list from 0. Code that moves the spin box itself blocks its signals,
 * so that treeplot is not run an extra time or entered from within.
 */
#include "treecollUnit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <platform/alphacolors.h>

#include "treecollectionplot.h"

namespace vemra {

TtreecollForm::TtreecollForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Tree collection"));
  resize(631, 409);

  treesBox = plotpaintbox(this, QSize(392, 343));
  treesBox->panzoom = false;
  QVBoxLayout* panel;
  QWidget* page = plotpage(treesBox, panel);
  numtreesLabel = new QLabel(QStringLiteral("0"));
  treeSpin = new QSpinBox;
  treeSpin->setRange(1, 1);
  auto* counts = new QGridLayout;
  counts->addWidget(new QLabel(QStringLiteral("Number of trees:")), 0, 0);
  counts->addWidget(numtreesLabel, 0, 1);
  counts->addWidget(new QLabel(QStringLiteral("View tree no.:")), 1, 0);
  counts->addWidget(treeSpin, 1, 1);
  panel->addLayout(counts);
  branchCheck = addcheck(panel, QStringLiteral("Branch lengths"));
  phyloCheck = addcheck(panel, QStringLiteral("Phylogram"));
  deleteoneButton = new QPushButton(QStringLiteral("Delete from collection"));
  deleteallButton = new QPushButton(QStringLiteral("Clear collection"));
  graphsetButton1 = new QPushButton(QStringLiteral("Graph settings"));
  for (QPushButton* b : {deleteoneButton, deleteallButton, graphsetButton1}) panel->addWidget(b);
  panel->addStretch();

  results = new Tresultarea(this);
  results->addpage(page, QStringLiteral("Trees"), [this] { return treesBox->bitmap; });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("treecoll.html"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addWidget(buttons, 0, Qt::AlignLeft);

  connect(treeSpin, &QSpinBox::valueChanged, this, &TtreecollForm::treeplot);
  connect(branchCheck, &QCheckBox::toggled, this, &TtreecollForm::treeplot);
  connect(phyloCheck, &QCheckBox::toggled, this, &TtreecollForm::treeplot);
  connect(deleteoneButton, &QPushButton::clicked, this, &TtreecollForm::deleteoneButtonClick);
  connect(deleteallButton, &QPushButton::clicked, this, &TtreecollForm::deleteallButtonClick);
  connect(graphsetButton1, &QPushButton::clicked, this, [this] {
    if (grc1) showgraphsettings(*grc1);
  });
}

TtreecollForm::~TtreecollForm() { freegraph(grc1); }

void TtreecollForm::showcount(qsizetype n) {
  numtreesLabel->setText(QString::number(n));
  for (QWidget* w : std::initializer_list<QWidget*>{treeSpin, branchCheck, phyloCheck, deleteoneButton,
                                                    deleteallButton})
    w->setEnabled(n > 0);
  // Lowering the maximum also pulls a larger value down to it, and the valueChanged this sends
  // would call treeplot from inside treeplot. With the value at 5 and 3 trees left, the spin box
  // moves to 3 silently. A larger collection does not raise the maximum here; execute does that.
  if (n > 0 && treeSpin->maximum() > n) {
    const QSignalBlocker quiet(treeSpin);
    treeSpin->setMaximum(static_cast<int>(n));
  }
}

void TtreecollForm::execute() {
  const qsizetype n = document().treecollection().size();
  if (n > 0) {
    // Blocked, so that the maximum and the value are both set before the single treeplot below.
    const QSignalBlocker quiet(treeSpin);
    treeSpin->setMaximum(static_cast<int>(n));
    treeSpin->setValue(1);
  }
  treeplot();
  show();
}

void TtreecollForm::treeplot() {
  const Ttreelist& forest = document().treecollection();
  // The collection may have shrunk since the spin box was set: files
  // replace it, and other windows delete from it.
  showcount(forest.size());
  if (!grc1) {
    grc1 = newboxgraph(*treesBox, this, [this] { treeplot(); });
    settreegraph(*grc1);
  } else {
    cleargraph(*grc1);
  }
  if (!forest.isEmpty()) {
    Ttreedrawing d;
    d.phylogram = phyloCheck->isChecked();
    d.branchlengths = branchCheck->isChecked();
    d.lengthtext = [](double length) { return myfloat(length, 3, 1); };
    d.leafname = [](const nodeT& leaf) { return std::pair(leaf.leafname, claBlack); };
    // The index is within the list because showcount has just limited the spin box to the
    // collection's size.
    plottree(*grc1, forest.at(treeSpin->value() - 1)->root, d);
  }
  plot(*grc1);
  treesBox->update();
}

void TtreecollForm::deleteoneButtonClick() {
  Ttreelist& forest = document().treecollection();
  const qsizetype at = treeSpin->value() - 1;
  if (at >= forest.size()) {  // the collection shrank since the last drawing
    treeplot();
    return;
  }
  // takeAt removes the entry from the list before the tree is freed, so a later drawing cannot
  // reach it.
  freetree(forest.takeAt(at));
  {
    const QSignalBlocker quiet(treeSpin);
    // Steps back to the tree before the deleted one, or stays at 1, where the next tree moves up.
    // Deleting tree 3 of 3 gives value 2 and maximum 2; deleting the only tree leaves 1 of 1, and
    // treeplot draws the empty graph.
    if (treeSpin->value() > 1) treeSpin->setValue(treeSpin->value() - 1);
    treeSpin->setMaximum(std::max<int>(1, static_cast<int>(forest.size())));
  }
  treeplot();
}

void TtreecollForm::deleteallButtonClick() {
  Ttreelist& forest = document().treecollection();
  for (treeP tree : forest) freetree(tree);
  // The list must be empty before treeplot reads it, as its trees are now freed.
  forest.clear();
  {
    const QSignalBlocker quiet(treeSpin);
    treeSpin->setMaximum(1);
    treeSpin->setValue(1);
  }
  treeplot();
}

}  // namespace vemra
