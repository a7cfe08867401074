// The "Semivariogram" tab of the modern analogue technique window: the bin
// means of the pairs' semivariance against their dissimilarity with the
// model, or the histogram of the pair dissimilarities, and the model's fit.

#include <QComboBox>

#include <kit/backgroundtask.h>
#include <kit/document.h>
#include <kit/windowkit.h>
#include <numerics/numbertext.h>

#include "MATUnit.h"

namespace vemra {

void TMATForm::semishowstart() { semitab.showparameters([](double v) { return myfloat(v, 5, 2); }); }

void TMATForm::semiplot() {
  if (!arr) return;
  bins = semibins(pairs, semitab.numbins);
  semitab.plot(
      this, [this] { semiplot(); }, bins, pairs.maxx, [this] { return pairs.d; },
      [](double ss) { return generalfloattext(ss, 5, 2, localedecimalseparator()); });
}

void TMATForm::optimButtonClick() {
  if (!arr) return;
  const Trunoptions::Tsnapshot read = runoptions.take();
  task->start([binned = semibins(pairs, semitab.numbins), maxx = pairs.maxx] { return semioptimize(binned, maxx); },
              [this, read](const Tsemioptimum& best) {
                runoptions.show(read);
                semitab.takeoptimum(best);
                semiplot();
              });
}

}  // namespace vemra
