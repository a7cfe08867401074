/*
 * Builds the plot and score tabs and runs the computation behind them. A selection is taken first;
 * recompute then works on a copy of it in the background, and its closing step stores distances
 * and scores together before refreshing the grid and the plot. The flag computed tells whether
 * there is a result to draw. setbusy has to be called before a selection is taken or a computation
 * started, because both use the busy state without testing it.
 */
#include "embeddingtabs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <graph/viewport.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/resulthint.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <numerics/distancechoices.h>
#include <numerics/distfailures.h>
#include <numerics/interrupt.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

namespace {

// The words of the distance build, the distances as the computation leaves
// them, and what it gave.
struct Tembeddingrun {
  bool built = false;
  QStringList buildwarnings;
  QString buildrefusal;
  TarrayDD distances;
  Tembeddingscores scores;
};

}  // namespace

Tembeddingtabs::Tembeddingtabs(QWidget* window, Tresultarea* results, int width, int height)
    : QObject(window), window_(window) {
  scatterBox = plotpaintbox(window, QSize(width, height));
  sethint(scatterBox, QString::fromLatin1(computehint));
  QVBoxLayout* panel;
  QWidget* page = plotpage(scatterBox, panel);
  settingsPanel = new QWidget;
  auto* settings = new QVBoxLayout(settingsPanel);
  settings->setContentsMargins(0, 0, 0, 0);
  corrCombo = new Tdistancecombo;
  settings->addWidget(new QLabel(QStringLiteral("Similarity index")));
  settings->addWidget(corrCombo);
  options = new QVBoxLayout;
  settings->addLayout(options);
  recomputeButton = new QPushButton(QStringLiteral("Compute"));
  settings->addWidget(recomputeButton);
  panel->addWidget(settingsPanel);
  overlays = addoverlaychecks(panel);
  graphsetButton = new QPushButton(QStringLiteral("Graph settings"));
  panel->addWidget(graphsetButton);
  panel->addStretch();
  results->addpage(page, QStringLiteral("Scatter plot"), [this] { return scatterBox->bitmap; });
  scoresGrid = results->addgrid(QStringLiteral("Scores"));

  // Toggling a box goes through the busy state, so no redraw reads the results in the middle of a
  // run.
  for (QCheckBox* box : overlays.all())
    connect(box, &QCheckBox::toggled, this, &Tembeddingtabs::replotwhenidle);
  connect(graphsetButton, &QPushButton::clicked, this, [this] {
    // There is no graph before the first plot, so the button does nothing until then.
    if (grc) showgraphsettings(*grc);
  });
}

Tembeddingtabs::~Tembeddingtabs() { freegraph(grc); }

bool Tembeddingtabs::takeselection(const QString& toomany) {
  if (busy_->processing()) return false;
  // The new selection stays in a local until it has passed the checks; a refusal therefore leaves
  // the old selection and its results in place.
  TmyarrayP fresh = fetcharray(false);
  if (!fresh) return false;
  if (fresh->numrows < 2 || fresh->numcolumns < 2) {
    dialogs().showerror(QStringLiteral("At least 2 rows and 2 columns required"));
    return false;
  }
  if (fresh->numrows > 10000) {
    dialogs().showerror(toomany);
    return false;
  }
  arr = std::move(fresh);
  clear();
  return true;
}

void Tembeddingtabs::setbusy(Tbusystate* busy) {
  busy_ = busy;
  task_ = new Tbackgroundtask(busy);
}

void Tembeddingtabs::recompute(Tcompute compute) {
  if (!arr || busy_->processing()) return;
  const Tdistanceitem item = corrCombo->item();
  // Asked before the task starts, since the question may need the window; the work below gets the
  // answer by value.
  const Tmixedchoice mixed = askmixed(item, arr->datatypes, 1, window_).at(0);
  // The run builds the distances, then embeds. It can be stopped at its
  // progress reports and at the checks of the decompositions: the window
  // then keeps the selection and scores it showed.
  task_->startreporting(
      [selection = std::make_shared<const Tmyarray>(*arr), item, mixed,
       compute = std::move(compute)](const Tbackgroundtask::Treporter& reporter) mutable {
        Tembeddingrun run;
        std::int32_t err = 0;
        run.built = buildchosen(item, Tdistanceform::distance, *selection, run.distances, err, mixed,
                                &run.buildwarnings);
        // Without distances there is nothing to embed; the refusal text travels in the result and
        // is shown by the closing step.
        if (!run.built) {
          run.buildrefusal = distfailuretext(err, {});
          return run;
        }
        // Held until the lambda returns, so it covers the whole of compute.
        const Tinterruptscope stoppable = reporter.checkscope();
        reporter.progress(0);
        run.scores = compute(run.distances, reporter);
        return run;
      },
      [this](Tembeddingrun& run) {
        // Build messages come first, whether or not the build succeeded. Members change only after
        // the test below, so a refused run leaves the earlier result on display.
        showbuildfailures(run.buildwarnings, run.buildrefusal);
        if (!run.built || !showrunboxes(run.scores.warnings, run.scores.refusal)) return;
        dist = std::move(run.distances);
        scores = std::move(run.scores);
        // Has to be set before columnsplot, which returns at once without it.
        computed = true;
        fillscores();
        columnsplot();
      });
}

void Tembeddingtabs::replotwhenidle() { busy_->whenidle([this] { columnsplot(); }); }

void Tembeddingtabs::fillscores() {
  const std::int32_t n = arr->numrows;
  Tgrid& g = *scoresGrid;
  g.beginupdate();
  // One row more than the data for the headings. Score rows count from 1 but rownames from 0,
  // hence r - 1.
  g.setrowcount(n + 1);
  g.setcolcount(3);
  for (int c = 1; c <= 2; ++c) g.setcell(c, 0, QStringLiteral("Coord %1").arg(c));
  for (std::int32_t r = 1; r <= n; ++r) {
    g.setcell(0, r, arr->rownames.value(r - 1));
    for (int c = 1; c <= 2; ++c) g.setcell(c, r, myfloat(scores.grid[r][c], 5, 2));
  }
  g.endupdate();
}

void Tembeddingtabs::columnsplot() {
  if (!computed) return;
  if (!grc) {
    // The graph is created once and reused; its callback takes the same waiting route as the check
    // boxes.
    grc = newboxgraph(*scatterBox, window_, [this] { replotwhenidle(); });
    grc->axes = true;
  } else {
    cleargraph(*grc);
  }
  // The axes are set from the overlay options and the scale is updated before the points are
  // added.
  const Trowscoreoptions o = overlayoptions(overlays);
  rowscoreaxes(*grc, o);
  updatescale(*grc);
  rowscoreplot(*grc, scores.x, scores.y, *arr, o, dist);
  scatterBox->update();
}

// Drops the results but keeps arr, which takeselection has just replaced. With computed false,
// toggling a check box cannot draw old scores against the new rows.
void Tembeddingtabs::clear() {
  computed = false;
  dist = TarrayDD();
  scores = Tembeddingscores();
  scoresGrid->setrowcount(1);
  scoresGrid->setcolcount(1);
  if (grc) cleargraph(*grc);
  scatterBox->bitmap.fill(Qt::white);
  scatterBox->update();
}

}  // namespace vemra
