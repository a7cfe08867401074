/*
 * Builds the window that turns one evenly spaced series into an image and a table of windowed
 * spectra. execute() fetches the series and calls compute(), which checks the options and starts
 * the background task. The task's first function makes spectra and table from captured copies
 * without touching the form; its second stores them in the members and redraws. columnsplot()
 * draws from powmatrix, winsize and interval alone, so these three have to change together and
 * describe one run, whatever the controls show meanwhile.
 */
#include "stftUnit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <new>

#include <graph/matriximage.h>
#include <graph/viewport.h>
#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotframe.h>
#include <kit/plotpage.h>
#include <kit/preparedgrid.h>
#include <kit/runboxes.h>
#include <kit/serieswindow.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>

#include "onecolumnwindow.h"
#include "stft.h"

namespace vemra {

namespace {

// The "Numbers" table of the spectra: a row per frequency bin, a column per
// sample.
Tpreparedgrid stfttable(const TarrayDD& powmatrix, std::int32_t winsize, double interval, QChar separator) {
  // The matrix is used from index 1, so its length is one more than the number of samples.
  const std::int32_t n = static_cast<std::int32_t>(powmatrix.length() - 1), bins = 2 * winsize;
  Tpreparedgrid table = prepareresultgrid();
  Tgrid& grid = *table;
  grid.beginupdate();
  grid.setcolcount(n + 1);
  grid.setrowcount(bins + 1);
  grid.setcell(0, 0, QStringLiteral("Frequency"));
  for (std::int32_t i = 1; i <= n; ++i) grid.setcell(i, 0, generalfloattext(i * interval, 6, 2, separator));
  for (std::int32_t b = 0; b < bins; ++b) {
    // Bin b lies at b / (4W) cycles per sample, and dividing by the interval gives cycles per time
    // unit: with W = 32 and an interval of 0.5, bin 16 is headed 16 / 64 = 0.25.
    grid.setcell(0, b + 1, generalfloattext(b / (4.0 * winsize * interval), 5, 2, separator));
    for (std::int32_t i = 1; i <= n; ++i) grid.setcell(i, b + 1, generalfloattext(powmatrix[i][b], 5, 2, separator));
  }
  grid.endupdate();
  return table;
}

}  // namespace

TstftForm::TstftForm(QWidget* owner)
    : QWidget(owner, Qt::Window),
      frame(
          this,
          tabbedframetraits(QStringLiteral("Short-time Fourier transform"), QSize(459, 414),
                            QStringLiteral("stft.html")),
          [this] { columnsplot(); },
          [](grcontext& g) {
            g.axes = true;
            g.xlabeltext = QStringLiteral("Time");
            g.ylabeltext = QStringLiteral("Frequency");
            g.negativey = false;
            g.colorscaletitle = QStringLiteral("Log power");
          }) {
  winCombo = addcombo(frame.optionsColumn, QStringLiteral("Window"));
  winCombo->addItems({QStringLiteral("Rectangle"), QStringLiteral("Welch"), QStringLiteral("Hanning"),
                      QStringLiteral("Hamming"), QStringLiteral("Blackman-Harris"), QStringLiteral("Multitaper 3"),
                      QStringLiteral("Multitaper 4"), QStringLiteral("Multitaper 5")});
  winsizeCombo = addcombo(frame.optionsColumn, QStringLiteral("Window size"));
  winsizeCombo->addItems({QStringLiteral("32"), QStringLiteral("64"), QStringLiteral("128"), QStringLiteral("256"),
                          QStringLiteral("512"), QStringLiteral("1024")});
  auto* form = new QFormLayout;
  intervalEdit = new QLineEdit(QStringLiteral("1"));
  form->addRow(QStringLiteral("Sample interval:"), intervalEdit);
  frame.optionsColumn->addLayout(form);
  computeButton = new QPushButton(QStringLiteral("Recompute"));
  frame.optionsColumn->addWidget(computeButton);
  frame.optionsColumn->addStretch();
  powerGrid = frame.results->addgrid(QStringLiteral("Numbers"));
  busy = addframebusystate(this, frame, {computeButton, winCombo, winsizeCombo, intervalEdit});
  task = new Tbackgroundtask(busy);
  // compute() returns at once while a run is in progress, so the press goes through whenidle()
  // instead of being lost.
  connect(computeButton, &QPushButton::clicked, this, [this] { busy->whenidle([this] { compute(); }); });
}

void TstftForm::execute() {
  TarrayD fresh;
  // The series is read into a local, so a refusal returns before vec and npoints are touched.
  if (!fetchevenseries(32, QStringLiteral("At least 32 values must be given"), fresh)) return;
  vec = std::move(fresh);
  npoints = static_cast<std::int32_t>(vec.length() - 1);
  frame.showwindow();
  compute();
}

void TstftForm::compute() {
  if (busy->processing() || npoints == 0) return;
  // The list doubles from 32 to 1024, so index k means 32 << k, and index 3 gives 256. The items
  // and this shift have to stay in step.
  std::int32_t W = 32 << winsizeCombo->currentIndex();
  if (npoints < W) {
    dialogs().showerror(QStringLiteral("Window size must be <= N"));
    W = winsize;
  }
  double dt = 0;
  if (!readsampleinterval(intervalEdit->text(), dt)) return;
  // The product is formed in 64 bits because it can pass the 32-bit range: 2000000 samples with W
  // = 1024 make 4096000000 cells.
  if (static_cast<std::int64_t>(npoints) * 2 * W > maxresultcells) {
    dialogs().showerror(QString::fromLatin1(resulttoolargetext));
    return;
  }
  // The spectra with their table, or the refusal where they do not fit in
  // memory.
  struct Tstftrun {
    TarrayDD found;
    Tpreparedgrid table;
    QString refusal;
  };
  // The worker gets copies of the series, the options and the decimal separator, so a later change
  // of the controls cannot reach a running computation.
  task->startreporting(
      [series = vec, n = npoints, W, dt, window = winCombo->currentIndex(),
       separator = decimalseparator()](const Tbackgroundtask::Treporter& reporter) {
        Tstftrun run;
        reporter.progress(0);
        try {
          run.found = stft(series, n, W, window, [&reporter](int percent) { reporter.progress(percent); });
          run.table = stfttable(run.found, W, dt, separator);
        } catch (const std::bad_alloc&) {
          // Running out of memory in either the spectra or the table ends up here as a text, which
          // the completion function below then shows.
          run.refusal = QString::fromLatin1(resulttoolargetext);
        }
        return run;
      },
      [this, W, dt](Tstftrun& run) {
        // The members are replaced only after this check, so an unsuccessful run leaves the
        // earlier spectra with the window size and interval that belong to them.
        if (!showrunboxes({}, run.refusal)) return;
        winsize = W;
        interval = dt;
        powmatrix = std::move(run.found);
        columnsplot();
        showprepared(*powerGrid, *run.table);
      });
}

void TstftForm::columnsplot() {
  // The frame's callback can ask for a plot before any run has finished, when there is nothing to
  // draw.
  if (powmatrix.empty()) return;
  grcontext& g = frame.startgraph();
  const std::int32_t n = static_cast<std::int32_t>(powmatrix.length() - 1);
  double low = 0, high = 0;
  const TarrayDD M = stftimage(powmatrix, n, winsize, low, high);
  // The 2W bins spaced 1 / (4W) cycles per sample reach up to 2W / (4W) = 0.5, which is 0.5 /
  // interval per time unit: an interval of 0.5 gives a top of 1.
  const double xmax = n * interval, ymax = 0.5 / interval;
  updatescale(g);
  addmatrix(g, M, 0, 0, xmax, ymax, 0, 0, true);
  g.colorscale = true;
  // The colour scale takes the extremes returned by stftimage(), so it covers the same range as
  // the cells drawn.
  g.colorscalemin = low;
  g.colorscalemax = high;
  setviewport(g, 0, xmax, 0, ymax);
  frame.endgraph();
}

}  // namespace vemra
