/*
 * Runs the dispersion test on a background task and presents its result as text, a pairwise grid
 * and a box plot. compute() reads the settings and starts the run; showtest() receives the outcome
 * and stores it in result and groupnames before it has the three views drawn. fillstringgrid() and
 * columnsplot() can also be called later, by the combo or the graph, so they work from those
 * stored fields and start no new test. A refused run returns before the fields are touched.
 */
#include "permdispUnit.h"

#include <QComboBox>
#include <QSpinBox>

#include <graph/graphprefUnit.h>
#include <graph/grouppalette.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/statbuilders.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/distancechoice.h>
#include <kit/distancecombo.h>
#include <kit/document.h>
#include <kit/resulttables.h>
#include <kit/windowkit.h>
#include <numerics/interrupt.h>
#include <platform/markuptext.h>

#include "pairwisegrid.h"

namespace vemra {

namespace {

// The summary, and the box plot's note, of a test without variance within
// the groups.
constexpr const char* permdispfailed = "Zero within-group variance, test failed";

// The first check of the selection that fails, or nothing.
QString permdisprefusal(const Tmyarray& a) {
  if (a.numrows < 6) return QStringLiteral("At least 6 rows required");
  // With one group the between-group degrees of freedom would be 0, and F divides by them.
  if (a.numgroups1 < 2) return QStringLiteral("At least two groups required");
  if (unknowngroup(a)) return QStringLiteral("Group column can not contain unknown values");
  return {};
}

// The analysis-of-variance table of the test as result text.
QString permdisptext(const Tpermdisp& r) {
  const auto six = [](double x) { return myfloat(x, 6, 2); };
  const auto four = [](double x) { return myfloat(x, 4, 2); };
  const Tdispersionanova& a = r.anova;
  // The rows reuse the header's x positions, so a column moved in the header must be moved in the
  // rows as well. The total row adds up the two above it: 10 rows in 3 groups have 2 + 7 = 9
  // degrees of freedom, which is M - 1.
  return QStringLiteral("<b>Test for equal multivariate dispersions</b><br><br>"
                        "<b><ind x=\"120\">Sum of sqrs<ind x=\"210\">df<ind x=\"250\">Mean square"
                        "<ind x=\"350\"><i>F</i><ind x=\"450\"><i>p</i> (same)</b><br>") +
         QStringLiteral("<b>Between groups:</b><ind x=\"120\">") + six(a.ssb) + QStringLiteral("<ind x=\"210\">") +
         QString::number(r.dfbetween) + QStringLiteral("<ind x=\"250\">") + six(a.msb) +
         QStringLiteral("<ind x=\"350\">") + four(a.F) + QStringLiteral("<ind x=\"450\">") + four(r.p) +
         QStringLiteral("<br><b>Within groups:</b><ind x=\"120\">") + six(a.ssw) + QStringLiteral("<ind x=\"210\">") +
         QString::number(r.dfwithin) + QStringLiteral("<ind x=\"250\">") + six(a.msw) +
         QStringLiteral("<br><b>Total:</b><ind x=\"120\">") + six(a.ssb + a.ssw) + QStringLiteral("<ind x=\"210\">") +
         QString::number(r.M - 1) + QStringLiteral("<br><br>");
}

}  // namespace

// "Close" stays enabled during a run.
TpermdispForm::TpermdispForm(QWidget* owner)
    : Tpermutationwindow(owner, {QStringLiteral("Multivariate dispersion"), {900, 400},
                                 QStringLiteral("permdisp.html"), 0, 1000000, true, permdisprefusal, false}) {
  const Tpairwisetab pairwise = addpairwisetab(*results, QStringLiteral("F values"));
  pairwiseCombo = pairwise.pairwiseCombo;
  pairGrid = pairwise.pairGrid;
  boxplotBox = new TpaintBox;
  boxplotBox->bitmap = QImage(545, 314, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so it is filled before anything can show or copy it.
  boxplotBox->bitmap.fill(Qt::white);
  boxplotBox->panzoom = false;
  boxplotBox->setMinimumSize(200, 160);
  results->addpage(boxplotBox, QStringLiteral("Box plot"), [this] { return boxplotBox->bitmap; });
  finishframe();
  buttons->setgraphsettings([this] {
    // grc stays null until a successful test has been plotted; before that there are no settings
    // to show.
    if (grc) showgraphsettings(*grc);
  });

  // Connected last, so index changes made while the window is being built do not reach
  // fillstringgrid().
  connect(pairwiseCombo, &QComboBox::currentIndexChanged, this, &TpermdispForm::fillstringgrid);
}

TpermdispForm::~TpermdispForm() { freegraph(grc); }

void TpermdispForm::compute() {
  if (!arr || busy->processing()) return;
  const Tdistanceitem item = corrCombo->item();
  const std::int32_t P = nNumber->value();
  // The choice is settled before the run starts, because the task works from captured values and
  // touches no widget.
  const Tmixedchoice mixed = askmixed(item, arr->datatypes, 1, this).at(0);
  // The run owns a copy of the selection, so replacing arr cannot change the data under it.
  task->startreporting(
      [selection = std::make_shared<const Tmyarray>(*arr), item, P, mixed](const Tbackgroundtask::Treporter& reporter) {
        // Stop reaches the decomposition of the distances too, row by row.
        const Tinterruptscope stoppable = reporter.checkscope();
        return permdisp(*selection, item, P, mixed, [&reporter](int percent) { reporter.progress(percent); });
      },
      [this](Tpermdisp& fresh) { showtest(fresh); });
}

void TpermdispForm::showtest(Tpermdisp& fresh) {
  showbuildfailures(fresh.warnings, fresh.refusal);
  if (!fresh.refusal.isEmpty()) return;
  result = std::move(fresh);
  // The names come from arr and not from the run's copy; the two agree because a new execute is
  // ignored during a run.
  groupnames = arr->group1names;
  // A failed test shows no pairs and no boxes: none of an earlier test may
  // stand beside the text that says this one failed.
  boxplotBox->hint = result.failed ? QString::fromLatin1(permdispfailed) : QString();
  summaryText->setmarkup(result.failed ? QString::fromLatin1(permdispfailed) : permdisptext(result));
  fillstringgrid();
  columnsplot();
}

void TpermdispForm::fillstringgrid() {
  // With no failure and no pairs, as before a first test, the grid is left alone when the combo
  // changes.
  if (result.failed)
    emptypairgrid(*pairGrid, groupnames);
  else if (result.pairs.k > 0)
    fillpairwisegrid(*pairGrid, groupnames, result.pairs, pairwiseCombo->currentIndex());
}

void TpermdispForm::columnsplot() {
  // M is 0 in the default result, which stands until a test has been stored.
  if (result.M == 0) return;
  if (result.failed) {
    // The note on white, not the axes of the earlier test.
    boxplotBox->blank();
    return;
  }
  if (!grc) {
    grc = newboxgraph(*boxplotBox, this, [this] { columnsplot(); });
    // These starting values are set only when the graph is created. Later calls take the other
    // branch, so this code does not undo changes made through the graph settings.
    grc->axes = true;
    grc->xlabels = true;
    grc->filledpoly = true;
    grc->ylabeltext = QStringLiteral("Dist. to centroid");
    grc->discretecolorscheme = 1;
  } else {
    cleargraph(*grc);
  }
  boxplotBox->graph = grc.get();
  grcontext& g = *grc;
  const std::int32_t pg = result.pg;
  g.xlabelstringlist = groupnames;
  g.M = pg;
  TarrayCol colours;
  grouppalette(colours, pg, g.discretecolorscheme);
  updatescale(g);
  TarrayBool flags;
  for (std::int32_t k = 1; k <= pg; ++k) {
    const std::vector<std::int32_t> rows = pairrows(result.grouporg, result.M, k, k);
    // z is 1-based like result.z, hence the extra element: a group with rows 2, 5 and 7 gets size
    // 4, with their distances in z[1..3] and z[0] unused.
    TarrayD z(static_cast<std::ptrdiff_t>(rows.size()) + 1);
    for (std::size_t q = 0; q < rows.size(); ++q) z[static_cast<std::ptrdiff_t>(q) + 1] = result.z[rows[q]];
    plotbox(g, z, k, 0.2, 0, false, false, false, colours[k - 1], flags);
  }
  autoscale(g, true, true);
  // The boxes stand at x = 1..pg, so the automatic x range is replaced by one with a full unit
  // free on either side: three groups give 0 to 4. updatescale() has to follow this change and
  // precede plot().
  g.xscalestart = 0;
  g.xscaleend = pg + 1;
  updatescale(g);
  plot(g);
  boxplotBox->update();
}

}  // namespace vemra
