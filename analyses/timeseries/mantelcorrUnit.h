#pragma once
// The "Mantel correlogram" window: the mean similarity of the selected rows
// against their separation in the sequence under a chosen similarity index,
// its cosine spectrum and its scalogram (mantelcorr.h), each plot on its own
// tab with its own "Graph settings", and the two "Numbers" tables. The
// similarities and the series are computed on the window's background task.

#include <QStringList>
#include <QWidget>

#include <memory>

#include <graph/grcontext.h>
#include <kit/plotframe.h>
#include <numerics/distancelist.h>
#include <numerics/records.h>

#include "mantelcorr.h"

class QComboBox;
class QPushButton;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tdistancecombo;
class Tgrid;
class TpaintBox;

class TmantelcorrForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmantelcorrForm(QWidget* owner = nullptr);
  ~TmantelcorrForm() override;

  // Takes the selection (a refusal keeps the earlier selection and results)
  // and shows its correlogram.
  void execute();
  // Recomputes everything under the chosen index; when the index fails on
  // the selection, the index stays chosen and no results of another index
  // or selection stay beside its message.
  void compute();
  void redrawcorr();
  void filltable();
  void redrawspec();
  void specfilltable();
  void redrawarch();

  std::shared_ptr<const Tmyarray> arr;
  std::int32_t M = 0;
  TarrayDD cmat;         // [1..M][1..M] similarities of the rows
  TarrayD r;             // [L+1] mean similarity at lag L, L = 0..M div 2
  TarrayD specy;         // [k] power at frequency k - 1, k = 1..M div 2
  Tmantelscalogram arch;  // w2 with minsim and maxsim

  Tplotframe frame;
  Tdistancecombo* corrCombo;
  QComboBox* plotCombo;
  Tgrid* corrGrid;
  Tgrid* specGrid;
  TpaintBox* spectrumBox;
  TpaintBox* scalogramBox;
  grcontextP grc2, grc3;
  QPushButton* graphsetButton1;
  QPushButton* graphsetButton2;
  QPushButton* graphsetButton3;
  Tbusystate* busy;
  Tbackgroundtask* task;

  // What one run computes: the words of the similarity build and, when it
  // was built, the results of the selection.
  struct Tcorrelogramrun {
    bool built = false;
    std::int32_t err = 0;
    QStringList warnings;
    std::int32_t M = 0;
    TarrayDD cmat;
    TarrayD r, specy;
    Tmantelscalogram arch;
  };

 private:
  // Shows the build's words and, when it was built, replaces every result by
  // those of the run; false after a failed build, nothing changed.
  bool takeresults(Tcorrelogramrun& run);
  // Empties the tables and leaves the plots white.
  void clearresults();
};

}  // namespace vemra
