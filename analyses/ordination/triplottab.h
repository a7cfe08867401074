#pragma once
// The "Scatter plot" tab that the canonical correspondence and redundancy
// analysis windows share: the triplot beside its options ("X axis:",
// "Y axis:", the site, group, column and arrow check boxes, "Scaling Type 2",
// the window's own options and "Graph settings"). Every option redraws the
// last result through the window's redraw function, and only once there is
// one; during a run the redraw waits for its end. They change only the
// display (setdisplayonly).

#include <QObject>

#include <functional>
#include <memory>
#include <utility>

#include <graph/grcontext.h>

#include <kit/backgroundtask.h>
#include <kit/ordinationwindow.h>
#include <kit/runboxes.h>
#include <kit/windowkit.h>

#include "blocksizewindow.h"
#include "triplot.h"

class QCheckBox;
class QComboBox;
class QVBoxLayout;

namespace vemra {

class TpaintBox;

class Ttriplottab : public QObject {
  Q_OBJECT

 public:
  // arrowcaption and arrowson: the arrows' check box ("Triplot" off,
  // "Explanatory vars" on).
  Ttriplottab(QWidget* window, Tresultarea* results, int width, int height, const QString& arrowcaption,
              bool arrowson);
  ~Ttriplottab() override;

  QComboBox* pc1Combo;
  QComboBox* pc2Combo;
  QCheckBox* rowCheck;
  Toverlaychecks overlays;  // "Row labels" (on), "Group labels", "Group legend", "95% ellipses", "Convex hulls"
  QCheckBox* dotCheck;
  QCheckBox* labelCheck;
  QCheckBox* triplotCheck;
  QCheckBox* scalingCheck;
  QVBoxLayout* options;  // the window's own controls go here, above "Graph settings"
  TpaintBox* scatterBox;
  grcontextP grc;

  // The window's redraw from its results (called only while computed), its
  // busy state and the background task of its runs.
  std::function<void()> scatplot;
  Tbusystate* busy = nullptr;
  Tbackgroundtask* task = nullptr;
  bool computed = false;

  // Fills both axis lists with "Axis 1".."Axis numaxes": x on axis 1, y on
  // axis 2 (axis 1 when there is one).
  void setaxes(std::int32_t numaxes);
  // The options as they stand; a1, a2 the chosen axes.
  Ttriplotoptions current() const;
  // Draws the points on the tab's graph (made at the first call).
  void draw(const Ttriplotpoints& points, const Tmyarray& data);
  // Any option change: redraws when there is a result, after a run.
  void changed();
  // Calls fill (a table refill) whenever box is toggled, once there is a
  // result and no run is going on.
  void refillon(QCheckBox* box, std::function<void()> fill);

  // A run of the window: the block selection (texts), then
  // compute(data, M, Nmyst, progress) on the background task, then the boxes
  // of its result's warnings and refusal. Only on success do the data and
  // result replace the window's (arr, result), with the axis lists refilled
  // and the tab marked computed, and then() follows; a refusal, failure or
  // Stop leaves the earlier ones in place.
  template <class Tresult, class Tcompute>
  void run(const Tblocktexts& texts, Tcompute compute, TmyarrayP& arr, Tresult& result,
           const std::function<void()>& then) {
    std::int32_t M = 0, nmyst = 0;
    TmyarrayP fresh = blockselection(texts, M, nmyst);
    if (!fresh) return;
    const std::shared_ptr<Tmyarray> data(std::move(fresh));
    task->startreporting(
        [compute, data, M, nmyst](const Tbackgroundtask::Treporter& reporter) {
          // Stop also ends the eigenanalyses between the progress reports:
          // on 2,000 columns one runs for minutes.
          const Tinterruptscope stops = reporter.checkscope();
          return compute(*data, M, nmyst, [&reporter](int percent) { reporter.progress(percent); });
        },
        [this, data, &arr, &result, then](Tresult& found) {
          if (!showrunboxes(found.warnings, found.refusal)) return;
          arr = std::make_unique<Tmyarray>(std::move(*data));
          result = std::move(found);
          setaxes(result.numaxes);
          computed = true;
          then();
        });
  }
};

}  // namespace vemra
