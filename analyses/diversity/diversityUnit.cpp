/*
 * Runs the diversity indices window. A selection or the "Recompute" button leads to computefrom,
 * which copies the options out of the controls and has diversity() work on the background task.
 * showresult then either reports the refusal or moves the new indices into `result`. From `result`
 * fillgrid writes the table and columnsplot draws one index, and the plot's own controls redraw
 * without computing again.
 */
#include "diversityUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include <graph/builders.h>
#include <graph/graphprefUnit.h>
#include <graph/lines.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/displayonly.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <numerics/truncate.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

namespace vemra {

namespace {


// "N/A" where the counts leave an index without a finite value (fewer
// individuals than one, for example).
QString divcellnumber(double x) { return definedfloattext(x, 4, 2, decimalseparator()); }

// Taxa and individuals are cut to whole numbers, so 12.7 shows as 12. The finite test comes first
// because an infinite or undefined value has no integer to convert to.
QString divcellinteger(double x) {
  return std::isfinite(x) ? QString::number(truncate(x)) : divcellnumber(x);
}

}  // namespace

// The order of construction matters: numberspanel() and plotpagewidget() create the controls that
// the later lines and the connections use. The window deletes itself on closing, so it has to be
// created with new.
TdiversityForm::TdiversityForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Alpha diversity indices"));
  resize(720, 520);
  results = new Tresultarea(this);
  divGrid = results->addgrid(QStringLiteral("Numbers"), numberspanel());
  divGrid->setrowcount(divrowcount + 1);
  divGrid->setcolwidth(0, 130);
  results->addpage(plotpagewidget(), QStringLiteral("Plot"), [this] { return plotBox->bitmap; });
  buttons = new Tstandardbuttons(this, results, QStringLiteral("diversity.html"));
  buttons->setgraphsettings([this] {
    if (grc) showgraphsettings(*grc);
  });
  // This list copies pointers, so it can only be built once numberspanel() and the standard
  // buttons have filled them in; the task in turn needs the finished busy state.
  busy = new Tbusystate(this, {buttons->closeButton, bootEdit, bootCombo, unbiasCheck, chaoShannonCheck, log2Check,
                               computeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
  connect(computeButton, &QPushButton::clicked, this, &TdiversityForm::compute);
}

// The graph is the one member released by hand; the widgets go with their Qt parents.
TdiversityForm::~TdiversityForm() { freegraph(grc); }

QWidget* TdiversityForm::numberspanel() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  auto* form = new QFormLayout;
  bootEdit = new QSpinBox(panel);
  // B = 0 can be entered, but diversity() refuses it for the two bootstrap types. The upper end
  // keeps B far inside the limit that diversity() checks.
  bootEdit->setRange(0, 999999);
  bootEdit->setValue(9999);
  form->addRow(QStringLiteral("Bootstrap N:"), bootEdit);
  bootCombo = new QComboBox(panel);
  // The item order must stay that of Tdivci, because computefrom casts the current index straight
  // to the enum: index 2 is `centred`.
  bootCombo->addItems({QStringLiteral("None"), QStringLiteral("Boot, percentiles"), QStringLiteral("Boot, centered"),
                       QStringLiteral("Analytic")});
  form->addRow(QStringLiteral("CI type:"), bootCombo);
  column->addLayout(form);
  computeButton = new QPushButton(QStringLiteral("Recompute"), panel);
  column->addWidget(computeButton);
  unbiasCheck = new QCheckBox(QStringLiteral("Unbiased versions"), panel);
  unbiasCheck->setChecked(true);
  column->addWidget(unbiasCheck);
  column->addWidget(new QLabel(QStringLiteral("Shannon settings:"), panel));
  chaoShannonCheck = new QCheckBox(QStringLiteral("Use ACE for S"), panel);
  log2Check = new QCheckBox(QStringLiteral("log2"), panel);
  column->addWidget(chaoShannonCheck);
  column->addWidget(log2Check);
  column->addStretch();
  return panel;
}

QWidget* TdiversityForm::plotpagewidget() {
  QVBoxLayout* options = nullptr;
  plotBox = plotpaintbox(this, QSize(462, 432));
  QWidget* page = plotpage(plotBox, options);
  indexCombo = addcombo(options, QStringLiteral("Index"));
  // The items follow the rows of Tdivrow without a gap, as columnsplot takes the current index
  // plus 1 for the row. A new index has to be added at the same place in both.
  indexCombo->addItems({QStringLiteral("Taxa S"), QStringLiteral("Individuals"), QStringLiteral("Dominance D"),
                        QStringLiteral("Simpson 1-D"), QStringLiteral("Shannon H"), QStringLiteral("Evenness"),
                        QStringLiteral("Brillouin"), QStringLiteral("Menhinick"), QStringLiteral("Margalef"),
                        QStringLiteral("Equitabiliy"), QStringLiteral("Fisher's alpha"),
                        QStringLiteral("Berger-Parker"), QStringLiteral("Chao-1"), QStringLiteral("iChao-1"),
                        QStringLiteral("ACE"), QStringLiteral("Squares")});
  // Row 3 is item 2. The choice is made before the signals are connected, so it does not set off a
  // plot while the window is still being built.
  indexCombo->setCurrentIndex(divDominance - 1);
  errorCheck = addcheck(options, QStringLiteral("Error bars"), true);
  // Error bars stay unavailable until a result with limits arrives; showresult then enables the
  // box.
  errorCheck->setEnabled(false);
  fenceCheck = addcheck(options, QStringLiteral("Connecting line"));
  flipCheck = addcheck(options, QStringLiteral("Flip axes"));
  options->addStretch();
  setdisplayonly({indexCombo, errorCheck, fenceCheck, flipCheck});
  connect(indexCombo, &QComboBox::currentIndexChanged, this, &TdiversityForm::columnsplot);
  for (QCheckBox* check : {errorCheck, fenceCheck, flipCheck})
    connect(check, &QCheckBox::toggled, this, &TdiversityForm::columnsplot);
  return page;
}

// The window is shown before the computation, so it is visible while a long bootstrap runs. The
// warning on fractional counts is formed here and not in compute(), so recomputing the same
// selection does not repeat it.
void TdiversityForm::execute() {
  TcolumnsP fresh = fetchcolumns();
  if (!fresh) return;
  show();
  const QString note =
      divnoninteger(*fresh) ? QStringLiteral("Noninteger species counts - bootstrapping invalidated") : QString();
  computefrom(std::move(fresh), note);
}

void TdiversityForm::compute() {
  if (columns && !busy->processing()) computefrom(columns, {});
}

void TdiversityForm::computefrom(std::shared_ptr<const Tcolumns> selection, const QString& note) {
  const Tdivci ci = static_cast<Tdivci>(bootCombo->currentIndex());
  // The options are read from the controls now and captured by value, because the closure runs on
  // the background task, which must not touch widgets. The shared pointer keeps the selection
  // alive until the run ends.
  const auto indices = [selection, ci, B = bootEdit->value(),
                        options = Tdivoptions{unbiasCheck->isChecked(), chaoShannonCheck->isChecked()},
                        log2 = log2Check->isChecked()](const std::function<void(std::int32_t)>& progress) {
    Tdivrun run;
    run.refusal = diversity(*selection, ci, B, options, log2, progress, run.found);
    return run;
  };
  // `columns` changes only after an accepted result, so "Recompute" after a refusal still works on
  // the selection that the table shows.
  const auto handback = [this, selection, note](Tdivrun& run) {
    if (showresult(run, note)) columns = selection;
  };
  // The bootstraps report their progress and can be stopped.
  if (ci == Tdivci::percentiles || ci == Tdivci::centred)
    task->startreporting(
        [indices, ncols = selection->numcolumns](const Tbackgroundtask::Treporter& reporter) {
          // The call comes before sample c is resampled, so c - 1 samples are done: with 4
          // columns, c = 3 reports 50.
          return indices(
              [&reporter, ncols](std::int32_t c) { reporter.progress(static_cast<int>((c - 1) * 100 / ncols)); });
        },
        handback);
  else
    task->start([indices] { return indices({}); }, handback);
}

bool TdiversityForm::showresult(Tdivrun& run, const QString& note) {
  // One box per run: the note on the counts joins a refusal.
  if (!run.refusal.isEmpty()) {
    dialogs().showerror(note.isEmpty() ? run.refusal : note + QLatin1Char('\n') + run.refusal);
    return false;
  }
  if (!note.isEmpty()) dialogs().showerror(note);
  result = std::move(run.found);
  // Setting the box would otherwise fire columnsplot before the table is filled, and the plot
  // would be drawn twice.
  errorCheck->blockSignals(true);
  errorCheck->setEnabled(result.havelimits());
  errorCheck->setChecked(result.havelimits());
  errorCheck->blockSignals(false);
  fillgrid();
  columnsplot();
  return true;
}

// Rebuilds the whole table from `result`, with one column per sample, or three when limits are
// shown. It relies on `names` and `limits` having an entry for each sample, even for "None", since
// both are indexed without a test.
void TdiversityForm::fillgrid() {
  Tgrid& g = *divGrid;
  const int ncols = static_cast<int>(result.samples.size());
  const bool limits = result.havelimits();
  const int per = limits ? 3 : 1;
  g.beginupdate();
  g.clearcells(0, 0, g.colcount() - 1, g.rowcount() - 1);
  g.setcolcount(per * ncols + 1);
  g.setrowcount(divrowcount + 1);
  for (int row = 1; row <= divrowcount; ++row) g.setcell(0, row, divrowlabel(row, result.log2));
  const double ln2 = std::log(2.0);
  for (int c = 1; c <= ncols; ++c) {
    const Tdivsample& s = result.samples[static_cast<std::size_t>(c - 1)];
    const Tdivlimits& L = result.limits[static_cast<std::size_t>(c - 1)];
    // The first column of sample c, after the label column 0: with limits samples 1, 2, 3 start at
    // columns 1, 4, 7, without them at 1, 2, 3.
    const int col = per * c - per + 1;
    g.setcell(col, 0, result.names[c - 1]);
    for (int row = 1; row <= divrowcount; ++row) {
      double v = 0.0;
      if (divtablevalue(s, row, result.options, result.log2, v))
        g.setcell(col, row, row <= divIndividuals ? divcellinteger(v) : divcellnumber(v));
    }
    if (!limits) continue;
    g.setcell(col + 1, 0, QStringLiteral("95% Lower"));
    g.setcell(col + 2, 0, QStringLiteral("95% Upper"));
    for (int row = 1; row <= divrowcount; ++row) {
      if (!L.has[row]) continue;
      // The limits of H are kept in natural logarithms, so they are divided by ln 2 here, as
      // divtablevalue does for H itself: 1.386 becomes 2.0.
      const double scale = row == divShannon && result.log2 ? ln2 : 1.0;
      const bool integer = row <= divIndividuals;
      g.setcell(col + 1, row, integer ? divcellinteger(L.lo[row]) : divcellnumber(L.lo[row] / scale));
      g.setcell(col + 2, row, integer ? divcellinteger(L.hi[row]) : divcellnumber(L.hi[row] / scale));
    }
  }
  g.endupdate();
}

void TdiversityForm::columnsplot() {
  // The graph is created on the first call and reused afterwards. Its callback leads back here, so
  // a change made through the graph redraws from the current result.
  if (!grc) {
    grc = newboxgraph(*plotBox, this, [this] { columnsplot(); });
    grc->axes = true;
  } else {
    cleargraph(*grc);
  }
  grcontext& g = *grc;
  const int ncols = static_cast<int>(result.samples.size());
  const bool flip = flipCheck->isChecked(), log2 = log2Check->isChecked();
  const int row = indexCombo->currentIndex() + 1;
  g.flipaxes = flip;
  g.xlabels = true;
  g.M = ncols;
  g.xlabelstringlist = result.names;
  // The graph puts ylabeltext on the horizontal axis when its axes are
  // flipped, so the value axis keeps its title either way.
  g.ylabeltext = divplottitle(row, log2);
  g.xlabeltext.clear();
  updatescale(g);
  // Without samples the empty graph is still drawn, which wipes an earlier picture, and the
  // scaling below is skipped.
  if (ncols == 0) {
    plot(g);
    plotBox->update();
    return;
  }
  TarrayD values;
  values.setlength(ncols + 1);
  for (int c = 1; c <= ncols; ++c) {
    const double v = divplotvalue(result.samples[static_cast<std::size_t>(c - 1)], row, log2);
    // An index without a finite value becomes a gap in the plot, and the bar loop below skips that
    // sample too.
    values[c] = std::isfinite(v) ? v : missingvalue;
  }
  plotindex(g, values, 1, claBlack, flip);
  if (fenceCheck->isChecked()) plotvectorline(g, values, 1, claBlack, TStrokeDash::Solid, flip, -1);
  if (errorCheck->isChecked() && row != divIndividuals) {
    const double scale = row == divShannon && log2 ? std::log(2.0) : 1.0;
    for (int c = 1; c <= ncols; ++c) {
      const Tdivlimits& L = result.limits[static_cast<std::size_t>(c - 1)];
      const double lo = L.lo[row] / scale, hi = L.hi[row] / scale;
      // No bar is drawn for a row without limits, for limits that coincide or are not finite, or
      // where the point itself is missing.
      if (!L.has[row] || lo == hi || !std::isfinite(lo) || !std::isfinite(hi) || values[c] == missingvalue) continue;
      if (flip)
        addhoribarline(g, lo, hi, c, 1, claBlack, TStrokeDash::Solid);
      else
        addvertbarline(g, lo, hi, c, 1, claBlack, TStrokeDash::Solid);
    }
  }
  // autoscale fits both axes to the data, so the sample axis is set after it: 5 samples run from 0
  // to 6, leaving half a step or more beside the outer points. updatescale must follow for the new
  // ends to count.
  autoscale(g, true, true);
  (flip ? g.yscalestart : g.xscalestart) = 0;
  (flip ? g.yscaleend : g.xscaleend) = ncols + 1;
  updatescale(g);
  plot(g);
  plotBox->update();
}

}  // namespace vemra
