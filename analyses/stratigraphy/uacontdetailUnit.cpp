/*
 * Builds the Graph and Table pages once, then refills them for each contradiction passed to
 * execute. execute stores its own copy before it refreshes the clique labels, the graph and the
 * grid, since all of these read that copy. The two check boxes lead back to graphplot, which
 * redraws from the same copy and leaves the table alone.
 */
#include "uacontdetailUnit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <platform/grid.h>

namespace vemra {

TuacontdetailForm::TuacontdetailForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing destroys the window, so a plain pointer kept elsewhere dangles afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Contradiction details"));
  resize(581, 430);

  results = new Tresultarea;
  graphBox = new TpaintBox;
  graphBox->panzoom = false;
  graphBox->setMinimumSize(100, 100);
  graphBox->bitmap = QImage(421, 364, QImage::Format_ARGB32_Premultiplied);
  graphBox->bitmap.fill(Qt::white);
  codeCheck = new QCheckBox(QStringLiteral("Use taxon labels"));
  reproCheck = new QCheckBox(QStringLiteral("Reproducibilities"));
  overclique = new QLabel;
  underclique = new QLabel;
  buttons = new Tstandardbuttons(this, results, QString());
  buttons->printButton->hide();
  buttons->helpButton->hide();
  buttons->setgraphsettings(graphsettings(grc));
  graphsetButton = buttons->graphButton;

  // "Graph": the paint box with its options at the right, the upper clique
  // above the lower one.
  auto* side = new QVBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{codeCheck, reproCheck, overclique, underclique})
    side->addWidget(w);
  side->addStretch();
  side->addWidget(graphsetButton);
  auto* graphpage = new QWidget;
  auto* graphrow = new QHBoxLayout(graphpage);
  graphrow->addWidget(graphBox, 1);
  graphrow->addLayout(side);
  // The image is read when the function is called, so it is the bitmap as last drawn.
  results->addpage(graphpage, QStringLiteral("Graph"), [this] { return graphBox->bitmap; });
  // A heading row only: the first heading names a clique too.
  contGrid = results->addgrid(QStringLiteral("Table"));
  contGrid->setfixedcols(0);
  contGrid->setcolcount(4);
  for (int c = 0; c < 4; ++c) contGrid->setcolwidth(c, 120);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, nullptr));

  connect(codeCheck, &QCheckBox::clicked, this, &TuacontdetailForm::graphplot);
  connect(reproCheck, &QCheckBox::clicked, this, &TuacontdetailForm::graphplot);
}

TuacontdetailForm::~TuacontdetailForm() {
  // Child widgets are destroyed only after this body has run, so the box must let go of the graph
  // before it is freed.
  graphBox->graph = nullptr;
  freegraph(grc);
}

void TuacontdetailForm::execute(const Tuacontradiction& detail) {
  contra = detail;
  hascontra = true;
  underclique->setText(uacliquelabel(contra.contra.cliq1, contra.contra.levelabel1));
  overclique->setText(uacliquelabel(contra.contra.cliq2, contra.contra.levelabel2));
  graphplot();
  fillgrid();
  show();
  raise();
}

void TuacontdetailForm::graphplot() {
  // A check box can be clicked before the first execute, when there is no contradiction to draw.
  if (!hascontra) return;
  if (grc) {
    cleargraph(*grc);
  } else {
    // The graph is created once and emptied for later drawings. Axes and frame are switched off
    // only here, not at each redraw.
    grc = newboxgraph(*graphBox, this, [this] { graphplot(); });
    grc->axes = false;
    grc->frame = false;
  }
  uacontradictiongraph(*grc, contra, codeCheck->isChecked(), reproCheck->isChecked());
  plot(*grc);
  graphBox->update();
}

// The first row of the table is its heading row, matching the grid's lack of fixed columns.
void TuacontdetailForm::fillgrid() { setgridrows(*contGrid, uacontradictiontable(contra)); }

}  // namespace vemra
