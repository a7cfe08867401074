#pragma once
// The UMAP window ("UMAP"): places the selected rows in a plane from the
// distances of the index chosen in "Similarity index", by the spectral
// embedding of their nearest-neighbour graph or by UMAP started from it,
// when "Compute" is pressed; shows the two coordinates in "Scores" and the
// row-score scatter plot. The computation runs under the window's busy
// state (Compute and Close disabled, a new selection from the menu ignored).

#include <QWidget>

#include <numerics/records.h>

#include "umap.h"

class QCheckBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbusystate;
class Tdistancecombo;
class Tembeddingtabs;
class Tresultarea;
class Tstandardbuttons;

class TumapForm : public QWidget {
  Q_OBJECT

 public:
  explicit TumapForm(QWidget* owner = nullptr);

  // Takes the current selection, presets the neighbour counts and shows the
  // window, which waits for "Compute"; earlier results are cleared.
  void execute();
  // The whole computation on the held selection with the current options;
  // a refusal or a failed distance build changes nothing.
  void recompute();
  void columnsplot();

  Tresultarea* results;
  Tembeddingtabs* scatter;
  Tdistancecombo* corrCombo;
  QRadioButton* spectralRadio;  // "Spectral embedding"
  QRadioButton* umapRadio;      // "UMAP"
  QSpinBox* embednNumber;       // "Embed neighbors:"
  QCheckBox* kernelCheck;       // "Embed kernel"
  QSpinBox* umapnNumber;        // "UMAP neighbors:"
  QDoubleSpinBox* mindistNumber;  // "Min dist:"
  QSpinBox* iterNumber;         // "UMAP iterations:"
  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP arr;
  std::int32_t n = 0, dims = 0;
  bool computed = false;
  TarrayDD dist;  // the squared distances of the last computation
  TarrayDD yfinal;

 private:
  void spectralRadioChange();
  Tumapoptions options() const;
};

}  // namespace vemra
