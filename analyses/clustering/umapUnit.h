#pragma once
// The UMAP window ("UMAP"): places the selected rows in a plane from the
// distances of the index chosen in "Similarity index", by the spectral
// embedding of their nearest-neighbour graph or by UMAP started from it,
// when "Compute" is pressed; shows the two coordinates in "Scores" and the
// row-score scatter plot (embeddingtabs.h). The computation runs under the
// window's busy state (Compute and Close disabled, a new selection from
// the menu ignored).

#include <QWidget>

#include "umap.h"

class QCheckBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

namespace vemra {

class Tbusystate;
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

  Tresultarea* results;
  Tembeddingtabs* scatter;  // with the selection, its distances and the scores
  QRadioButton* spectralRadio;    // "Spectral embedding"
  QRadioButton* umapRadio;        // "UMAP"
  QSpinBox* embednNumber;         // "Embed neighbors:"
  QCheckBox* kernelCheck;         // "Embed kernel"
  QSpinBox* umapnNumber;          // "UMAP neighbors:"
  QDoubleSpinBox* mindistNumber;  // "Min dist:"
  QSpinBox* iterNumber;           // "UMAP iterations:"
  Tstandardbuttons* buttons;
  Tbusystate* busy;

 private:
  void spectralRadioChange();
  Tumapoptions options() const;
};

}  // namespace vemra
