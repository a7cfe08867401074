/*
 * Builds a window that turns its choices into a Tinsolationrequest and runs it in two background
 * steps. Compute takes one snapshot of the controls, turns down unfit or oversized requests, then
 * has transbin read the orbital blocks; on success computeseries starts the second step, whose
 * completion callback fills the table. Both steps work on copies, and the form's own blocks carry
 * the result of the first to the second and on to the next run. Each run that was started ends in
 * finishrun, which must come after the busy state has enabled the controls again.
 */
#include "insolationUnit.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/plotpage.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/numberbox.h>

namespace vemra {

namespace {

// In the order of outputradios in the constructor, which pairs captions and buttons by index.
const char* const outputcaptions[4] = {"Daily insolation/true longitude", "Daily insolation/mean longitude",
                                       "Insolation in a given month", "Mean annual insolation"};
// Index m stands for month m + 1, so index 3, "21. March - 20. April", is month 4, the one that
// starts at the vernal equinox.
const char* const monthcaptions[12] = {
    "21. December - 20. January",  "21. January - 20. February", "21. February - 20. March",
    "21. March - 20. April",       "21. April - 20. May",        "21. May - 20. June",
    "21. June - 20. July",         "21. July - 20. August",      "21. August - 20. September",
    "21. September - 20. October", "21. October - 20. November", "21. November - 20. December"};
const char* const meanlongitudeguide[12] = {"0:   21. March",     "30:  21. April",   "60:  21. May",
                                            "90:  21. June",      "120: 21. July",    "150: 21. August",
                                            "180: 21. September", "210: 21. October", "240: 21. November",
                                            "270: 21. December",  "300: 21. January", "330: 21. February"};

QDoubleSpinBox* degreebox(double low, double high) {
  auto* box = new Tnumberbox;
  box->setRange(low, high);
  box->setDecimals(2);
  box->setValue(0.0);
  return box;
}

}  // namespace

TinsolationForm::TinsolationForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // Closing the window deletes it, so it must be created with new and no pointer to it may be used
  // after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Insolation"));
  resize(640, 660);

  auto* control = new QWidget;
  auto* columns = new QHBoxLayout(control);
  auto* left = new QVBoxLayout;
  auto* outputGroup = new QGroupBox(QStringLiteral("Output"));
  auto* outputs = new QVBoxLayout(outputGroup);
  // Addresses of the member pointers, so that the loop sets the fields themselves; they hold
  // nothing usable before it.
  QRadioButton** outputradios[4] = {&truelongRadio, &meanlongRadio, &monthlyRadio, &annualRadio};
  for (int i = 0; i < 4; ++i) {
    *outputradios[i] = new QRadioButton(QString::fromLatin1(outputcaptions[i]));
    outputs->addWidget(*outputradios[i]);
  }
  // Checked before the toggled signals are connected, so outputchanged cannot run while the boxes
  // it enables are still unbuilt; the explicit call further down sets the first state.
  monthlyRadio->setChecked(true);
  left->addWidget(outputGroup);

  auto* numbers = new QGridLayout;
  // The ranges of start and end overlap, so a start of 0 with an end of -2 can be entered;
  // insolationrefusal turns that down at Compute.
  startNumber = spinbox(-249, 0, -2);
  endNumber = spinbox(-250, 0, 0);
  stepNumber = spinbox(1, 1000000, 1000);
  latNumber = degreebox(-90.0, 90.0);
  longNumber = degreebox(0.0, 360.0);
  meanlongNumber = degreebox(0.0, 360.0);
  longLabel = new QLabel(QStringLiteral("True longitude (degrees):"));
  meanlongLabel = new QLabel(QStringLiteral("Mean longitude (degrees):"));
  const std::pair<QLabel*, QWidget*> rows[] = {{new QLabel(QStringLiteral("Start time (myr):")), startNumber},
                                               {new QLabel(QStringLiteral("End time (myr):")), endNumber},
                                               {new QLabel(QStringLiteral("Step size (years):")), stepNumber},
                                               {new QLabel(QStringLiteral("Earth latitude (degrees):")), latNumber},
                                               {longLabel, longNumber},
                                               {meanlongLabel, meanlongNumber}};
  int row = 0;
  for (const auto& [label, box] : rows) {
    numbers->addWidget(label, row, 0);
    numbers->addWidget(box, row++, 1);
  }
  left->addLayout(numbers);
  meanlongList = new QListWidget;
  for (const char* item : meanlongitudeguide) meanlongList->addItem(QString::fromLatin1(item));
  // The list is only a guide from degrees to dates; the value used is the one in meanlongNumber.
  meanlongList->setSelectionMode(QAbstractItemView::NoSelection);
  // Room for the twelve rows and the frame above and below. The items must be added first, as an
  // empty list has no row height to give.
  meanlongList->setMinimumHeight(meanlongList->sizeHintForRow(0) * 12 + 2 * meanlongList->frameWidth());
  left->addWidget(meanlongList);
  computeButton = new QPushButton(QStringLiteral("Compute"));
  statusLabel = new QLabel;
  auto* computerow = new QHBoxLayout;
  computerow->addWidget(computeButton);
  computerow->addWidget(statusLabel, 1);
  left->addLayout(computerow);
  left->addStretch();
  columns->addLayout(left);

  datesGroup = new QGroupBox(QStringLiteral("Approximate dates"));
  auto* dates = new QVBoxLayout(datesGroup);
  for (int m = 0; m < 12; ++m) {
    monthRadio[m] = new QRadioButton(QString::fromLatin1(monthcaptions[m]));
    dates->addWidget(monthRadio[m]);
  }
  // Radio buttons exclude each other only within one parent, so the months in datesGroup and the
  // outputs in outputGroup are chosen independently. Checking one here means request() finds a
  // month.
  monthRadio[0]->setChecked(true);
  dates->addStretch();
  columns->addWidget(datesGroup, 0, Qt::AlignTop);

  results = new Tresultarea(this);
  results->addpage(control, QStringLiteral("Control"));
  outputGrid = results->addgrid(QStringLiteral("Output"));
  buttons = new Tstandardbuttons(this, results, QStringLiteral("insolation.html"));
  busy = new Tbusystate(this, {buttons->closeButton, truelongRadio, meanlongRadio, monthlyRadio, annualRadio,
                               startNumber, endNumber, stepNumber, latNumber, longNumber, meanlongNumber,
                               meanlongList, datesGroup, computeButton});
  task = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));

  // A change of choice toggles two buttons, one off and one on; acting only on the one switched on
  // runs the rules once.
  for (QRadioButton* radio : {truelongRadio, meanlongRadio, monthlyRadio, annualRadio})
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) outputchanged();
    });
  outputchanged();
  connect(computeButton, &QPushButton::clicked, this, &TinsolationForm::insola);

  dialogs().showmessage(QStringLiteral("Please open the orbital parameters file (see VEMRA manual)"));
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Open orbital parameters file");
  if (dialogs().opendialog(dialog)) insolationfilename = dialog.filename;
}

void TinsolationForm::execute() {
  startNumber->setValue(-2);
  show();
}

// With the annual mean chosen, both longitudes, the guide and the months are all disabled.
// Latitude and the time boxes are left alone under every choice.
void TinsolationForm::outputchanged() {
  const bool truelong = truelongRadio->isChecked(), meanlong = meanlongRadio->isChecked();
  longNumber->setEnabled(truelong);
  longLabel->setEnabled(truelong);
  meanlongNumber->setEnabled(meanlong);
  meanlongLabel->setEnabled(meanlong);
  meanlongList->setEnabled(meanlong);
  datesGroup->setEnabled(monthlyRadio->isChecked());
}

Tinsolationrequest TinsolationForm::request() const {
  Tinsolationrequest r;
  r.output = truelongRadio->isChecked()   ? Tinsolationoutput::truelongitude
             : meanlongRadio->isChecked() ? Tinsolationoutput::meanlongitude
             : monthlyRadio->isChecked() ? Tinsolationoutput::month
                                         : Tinsolationoutput::annual;
  // Values are read from disabled boxes too, so the request is complete whatever the output.
  r.start = startNumber->value();
  r.end = endNumber->value();
  r.step = stepNumber->value();
  r.latitude = latNumber->value();
  r.longitude = longNumber->value();
  r.meanlongitude = meanlongNumber->value();
  for (int m = 0; m < 12; ++m)
    if (monthRadio[m]->isChecked()) r.month = m + 1;
  return r;
}

void TinsolationForm::setstatus(const QString& text) { statusLabel->setText(text); }

void TinsolationForm::insola() {
  // Ignores a call made during a run, so two runs cannot both replace blocks and the table.
  if (busy->processing()) return;
  const Tinsolationrequest r = request();
  // The size is tested only when nothing was refused before. The added 1 is the heading row: 2001
  // dates make 2002 rows of two cells, 4004 in all.
  QString refusal = insolationrefusal(r);
  // Then the table of a date and a value per row, no larger than the window shows.
  if (refusal.isEmpty() && (insolationcount(r) + 1) * 2 > maxresultcells)
    refusal = QString::fromLatin1(resulttoolargetext);
  if (!refusal.isEmpty()) {
    dialogs().showerror(refusal);
    // No task was started, so the status is set directly and the enabling rules need no renewal.
    setstatus(QStringLiteral("Done"));
    return;
  }
  setstatus(QStringLiteral("Reading file"));
  // The blocks the range needs, read on the task unless they are held already.
  struct Tread {
    QString error;
    Torbitalblocks blocks;
    double recordstep = 0.0;
  };
  // The task gets its own copies of the file name and blocks and leaves the form's members alone;
  // the lambda is mutable because transbin changes its copy.
  task->start(
      [r, path = insolationfilename, blocks = blocks]() mutable {
        Tread read;
        read.error = transbin(r.start, r.end, path, blocks, read.recordstep);
        read.blocks = std::move(blocks);
        return read;
      },
      [this, r](Tread& read) {
        // Taken back before the error is looked at, so the form holds what transbin left even when
        // the read failed.
        blocks = std::move(read.blocks);
        if (read.error.isEmpty()) {
          setstatus(QStringLiteral("Computing"));
          // Handed to whenidle instead of started inside the first task's own callback. The record
          // step is copied because the reference to read may be gone by then.
          busy->whenidle([this, r, recordstep = read.recordstep] { computeseries(r, recordstep); });
        } else {
          dialogs().showerror(read.error);
          // The zero timer lets this callback return first, so that finishrun follows the end of
          // the run; with the form as context it is dropped if the window is gone.
          QTimer::singleShot(0, this, [this] { finishrun(); });
        }
      });
}

void TinsolationForm::computeseries(const Tinsolationrequest& r, double recordstep) {
  // Relies on insola having stored the blocks already, and recordstep must come from that same
  // read.
  task->start([r, blocks = blocks, recordstep] { return insolationseries(r, blocks, recordstep); },
              [this](const Tinsolationseries& series) {
                // Warnings do not stop the output: months that did not converge still appear in
                // the table, with their last estimate.
                showrunboxes(series.warnings, {});
                fillgrid(series);
                QTimer::singleShot(0, this, [this] { finishrun(); });
              });
}

void TinsolationForm::finishrun() {
  // If another run has begun before the timer fired, the rules are skipped, as they would enable
  // boxes in the middle of it.
  if (!busy->processing()) outputchanged();  // the end of the run enabled every box
  setstatus(QStringLiteral("Done"));
}

// Cells are addressed column first, and row 0 holds the headings, so date i goes to row i + 1. The
// count comes from kyr alone, so wm2 must be as long; an empty series leaves just the headings.
void TinsolationForm::fillgrid(const Tinsolationseries& series) {
  Tgrid& g = *outputGrid;
  const auto N = static_cast<int>(series.kyr.size());
  g.beginupdate();
  g.setrowcount(N + 1);
  g.setcolcount(2);
  g.setcell(0, 0, QStringLiteral("kyr"));
  g.setcell(1, 0, QStringLiteral("W/m2"));
  for (int i = 0; i < N; ++i) {
    g.setcell(0, i + 1, myfloat(series.kyr[static_cast<std::size_t>(i)], 6, 2));
    g.setcell(1, i + 1, myfloat(series.wm2[static_cast<std::size_t>(i)], 6, 2));
  }
  g.endupdate();
}

}  // namespace vemra
