/*
 * Runs a text computation for a pair of angle columns and shows its markup. A subclass gets the
 * columns from fetchpair, extracts the angles with circcolumnvalues and passes them to commit,
 * which starts the task. When the run ends, the samples, the text and the window are updated
 * together. Toggling the check box repeats the run on the samples held.
 */
#include "circtextwindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>

namespace vemra {

Tcirctextwindow::Tcirctextwindow(QWidget* owner, const QString& caption, const QString& helppage,
                                 Tcirctext resulttext)
    : QWidget(owner, Qt::Window), resulttext_(resulttext) {
  // The window deletes itself when closed, so it must be created with new and no pointer to it may
  // be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption);
  resize(419, 356);
  orientationsCheck = new QCheckBox(QStringLiteral("Axial (orientations)"), this);
  results = new Tresultarea(this);
  text = results->addtext(QStringLiteral("Results"));
  text->setmarkup(QStringLiteral("Computing ..."));
  buttons = new Tstandardbuttons(this, results, helppage);
  busy = new Tbusystate(this, {orientationsCheck, buttons->closeButton});
  task_ = new Tbackgroundtask(busy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(orientationsCheck);
  layout->addWidget(results, 1);
  layout->addLayout(buttonrow(buttons, busy));
  // A change during a run recomputes once the run has ended, with the
  // setting the box has then.
  connect(orientationsCheck, &QCheckBox::toggled, this, [this] {
    busy->whenidle([this] {
      // Before the first result there are no samples, and a toggle then only changes the setting
      // for the coming run.
      if (samples) compute(samples);
    });
  });
}

TcolumnsP Tcirctextwindow::fetchpair() {
  TcolumnsP fresh = fetchcolumns();
  if (fresh && fresh->numcolumns != 2) {
    dialogs().showerror(QStringLiteral("Two columns must be selected"));
    return nullptr;
  }
  return fresh;
}

void Tcirctextwindow::commit(Tcircsamples fresh) {
  compute(std::make_shared<const Tcircsamples>(std::move(fresh)));
}

void Tcirctextwindow::compute(std::shared_ptr<const Tcircsamples> taken) {
  // The check box and the separator are read here, before the task starts, because the computation
  // runs in the background and must not touch widgets.
  task_->start(
      [taken, axial = orientationsCheck->isChecked(), separator = decimalseparator(), resulttext = resulttext_] {
        return resulttext(*taken, axial, separator);
      },
      [this, taken](const QString& markup) {
        samples = taken;
        text->setmarkup(markup);
        show();
      });
}

std::int32_t circcolumnvalues(const Tcolumn& c, TarrayD& v) {
  // Room for every value plus the unused cell 0, cut to the values found at the end. The values
  // 10, missing, 30 give v[1] = 10, v[2] = 30 and n = 2; positions after a gap shift, so they no
  // longer match the rows.
  v.setlength(c.nall + 1);
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= c.nall; ++i)
    if (c.vec[i] != missingvalue) v[++n] = c.vec[i];
  v.setlength(n + 1);
  return n;
}

}  // namespace vemra
