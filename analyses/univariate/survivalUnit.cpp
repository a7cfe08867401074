/*
 * Shows one survival analysis as a plot, a table and a text of tests. A command fetches the
 * columns and computes on the background task; the hand-back stores the selection and the result,
 * from which all three pages are then filled. The plot can be redrawn from that stored result
 * alone, which is how the censoring check box works without a new computation.
 */
#include "survivalUnit.h"

#include <algorithm>
#include <memory>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/grid.h>
#include <platform/markuptext.h>

#include "survivalplot.h"
#include "survivaltexts.h"

namespace vemra {

TsurvivalForm::TsurvivalForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Survival analysis"));
  resize(541, 409);

  results = new Tresultarea(this);
  // The page is built by this call, which also creates kaplanMeierBox and censorCheck; the lambda
  // looks up the bitmap only when it is called.
  results->addpage(plotpagewidget(), QStringLiteral("Kaplan-Meier plot"), [this] { return kaplanMeierBox->bitmap; });
  kaplanMeierGrid = results->addgrid(QStringLiteral("Kaplan-Meier table"));
  survival_HTMLText = results->addtext(QStringLiteral("Tests"));
  survival_HTMLText->setmarkup(QStringLiteral("Computing ..."));

  buttons = new Tstandardbuttons(this, results, QStringLiteral("survival.html"));
  buttons->oncopy = [this] { copy(); };
  // Needs the check box, so it must follow the building of the plot page.
  setdisplayonly({censorCheck});
  // Created before the task and the button row, which both take it.
  busy = new Tbusystate(this, {buttons->closeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
}

TsurvivalForm::~TsurvivalForm() { freegraph(grc); }

QWidget* TsurvivalForm::plotpagewidget() {
  auto* page = new QWidget;
  kaplanMeierBox = plotpaintbox(page, QSize(381, 346));
  kaplanMeierBox->panzoom = false;
  QVBoxLayout* controls;
  plotpage(page, kaplanMeierBox, controls);
  censorCheck = addcheck(controls, QStringLiteral("Censoring marks"));
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  controls->addWidget(graphsetButton);
  controls->addStretch();
  // The redraw goes through busy and is not run directly, since the hand-back of a run replaces
  // the result it reads.
  connect(censorCheck, &QCheckBox::toggled, this, [this] { busy->whenidle([this] { columnsplot(); }); });
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    // There is no graph until the first plot has been drawn.
    if (grc) showgraphsettings(*grc);
  });
  return page;
}

void TsurvivalForm::execute() {
  std::shared_ptr<const Tcolumns> selection = fetchrowcolumns(2);
  if (!selection) return;
  task->start([selection] { return survival(*selection); },
              [this, selection](Tsurvival& found) {
                // A refused selection returns before the members change, so an earlier result
                // stays on display.
                if (!showrunboxes(found.warnings, found.refusal)) return;
                // Must be set before columnsplot, which does nothing without it.
                columns = selection;
                result = std::move(found);
                survival_HTMLText->setmarkup(survivaltext(result, decimalseparator()));
                columnsplot();
                fillgrid();
                show();
              });
}

void TsurvivalForm::columnsplot() {
  if (!columns) return;
  // The graph is made once; later plots reuse it, and these defaults are not applied again.
  if (!grc) {
    grc = newboxgraph(*kaplanMeierBox, this, [this] { columnsplot(); });
    grc->axes = true;
    grc->xlabeltext = QStringLiteral("Time");
    grc->ylabeltext = QStringLiteral("Survival probability");
    grc->discretecolorscheme = 1;  // "Pastels"
  }
  survivalplot(*grc, result, censorCheck->isChecked());
  kaplanMeierBox->update();
}

void TsurvivalForm::fillgrid() {
  Tgrid& g = *kaplanMeierGrid;
  const auto groups = static_cast<std::int32_t>(result.groups.size());
  std::int32_t rows = 0;
  // The longest curve sets the height: curves of 4 and 6 steps give 7 rows with the header, and 4
  // columns.
  for (const Tsurvivalgroup& c : result.groups) rows = std::max(rows, c.nt);
  g.beginupdate();
  g.setfixedcols(0);
  g.setrowcount(rows + 1);
  g.setcolcount(2 * groups);
  // Shorter curves do not write their lower cells, which could otherwise keep text from an earlier
  // result.
  g.clearcells(0, 0, 2 * groups - 1, rows);
  for (std::int32_t m = 1; m <= groups; ++m) {
    const Tsurvivalgroup& c = result.groups[static_cast<std::size_t>(m - 1)];
    g.setcell(2 * m - 2, 0, QStringLiteral("t"));
    g.setcell(2 * m - 1, 0, QStringLiteral("S"));
    for (std::int32_t k = 1; k <= c.nt; ++k) {
      g.setcell(2 * m - 2, k, myfloat(c.t[k], 4, 2));
      g.setcell(2 * m - 1, k, myfloat(c.S[k], 4, 2));
    }
  }
  g.endupdate();
}

// "Copy" of the plot and the table as every window copies them; of the tests
// the text with its markup.
void TsurvivalForm::copy() {
  // Index 2 is the tests page by the order of adding in the constructor, so the two must change
  // together.
  if (results->currentIndex() == 2)
    QGuiApplication::clipboard()->setText(survival_HTMLText->markup());
  else
    results->copy();
}

}  // namespace vemra
