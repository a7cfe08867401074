#pragma once
// The "Ranking-scaling" window: a selection of wells (rows) x events
// (columns) with the depth of each event in each well, the thresholds and
// tolerance, and "Compute", which ranks and scales the events (rasc.h) and
// fills the "Ranking" and "Scaling" tables and the four graphs. A refused
// selection or computation keeps the window's selection and results.

#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <graph/grcontext.h>
#include <numerics/records.h>

#include "rasc.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace vemra {

class Tbackgroundtask;
class Tbusystate;
class Tgrid;
class TpaintBox;
class Tresultarea;
class Tstandardbuttons;
enum class Trascgraph;

class TrankingForm : public QWidget {
  Q_OBJECT

 public:
  explicit TrankingForm(QWidget* owner = nullptr);
  ~TrankingForm() override;

  // Takes the current selection and shows the window; computes nothing. The
  // results of an earlier selection are cleared.
  void execute();
  // "Compute": ranks and scales the held selection with the current options.
  void goButtonClick();

  Tresultarea* results;
  // "Control"
  QSpinBox* wellthreshNumber;   // "Well threshold"
  QSpinBox* pairthreshNumber;   // "Pair threshold"
  QSpinBox* scalethreshNumber;  // "Scaling threshold"
  QDoubleSpinBox* tolNumber;    // "Tolerance"
  QPushButton* goButton;
  QLabel* rankingitersLabel;  // "Ranking iterations:"
  QLabel* scalingitersLabel;  // "Scaling iterations:"
  QLabel* cyclesLabel;        // "Number of cycles:"
  // "Ranking", "Scaling"
  Tgrid* rankingGrid;
  Tgrid* scalingGrid;
  // "Event distrib."
  TpaintBox* evdistribBox;
  // "Scattergrams"
  TpaintBox* scatterBox;
  QSpinBox* wellSpin;
  QLabel* wellLabel;
  QCheckBox* rankdepthCheck;
  QCheckBox* scaledoptseqCheck;
  QCheckBox* LOCCheck;
  QCheckBox* labelCheck;
  // "Dendrogram"
  TpaintBox* dendroBox;
  // "Variance"
  TpaintBox* varianceBox;
  QSpinBox* varianceSpin;
  QLabel* eventLabel;
  QCheckBox* rankdepthvarCheck;
  QCheckBox* scaledoptseqvarCheck;

  Tstandardbuttons* buttons;
  Tbusystate* busy;

  TmyarrayP arr;                        // the selection
  std::unique_ptr<Trascresult> result;  // the last completed computation on it
  grcontextP grc1, grc2, grc3, grc4;

  // The graph of the tab in front, or nullptr.
  grcontext* currentgraph();

 private:
  QWidget* controlpage();
  // A graph tab: the paint box with a column for its options at its right;
  // "Copy" there copies the bitmap.
  QVBoxLayout* graphtab(TpaintBox*& box, const QString& caption);
  // The options of a graph: a spin box with the name it chooses under it,
  // then check boxes; each option redraws the graph.
  std::vector<QCheckBox*> graphoptions(QVBoxLayout* controls, const QString& spincaption, QSpinBox*& spin,
                                       QLabel*& label, const QStringList& checks, void (TrankingForm::*draw)());
  // Runs a redraw of a graph option once the window is idle.
  void redrawwhenidle(void (TrankingForm::*draw)());
  // The paint box and graph of each graph tab, in tab order.
  std::array<std::pair<TpaintBox*, grcontextP*>, 4> graphs();
  void clearresults();
  // A finished run: its refusal, or its warnings and results taken and shown.
  void showresult(std::unique_ptr<Trascresult> fresh);
  void fillranking();
  void fillscaling();
  // Makes or clears the graph of a paint box, before a rebuild.
  grcontext& graphfor(grcontextP& grc, TpaintBox* box, Trascgraph kind, void (TrankingForm::*draw)());
  void render(grcontext& g, TpaintBox* box);
  void drawevdistrib();
  void drawscatter();
  void drawdendro();
  void drawvariance();

  Tbackgroundtask* task;
};

}  // namespace vemra
