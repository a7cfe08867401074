#pragma once
// The tables and plots that the shape PCA windows (landmarks, eigenshapes)
// fill from a run: the eigenvalue summary, the scores, the loadings, the
// scatter of the scores and the scree plot.

#include <QStringList>

class QCheckBox;
class QWidget;

#include <graph/grcontext.h>
#include <kit/ordinationscatter.h>
#include <numerics/records.h>

#include "shapepca.h"

namespace vemra {

class Tgrid;
class TpaintBox;

// "PC", "Eigenvalue", "% variance" and, after a bootstrap, "Eig 2.5%" and
// "Eig 97.5%" (filled when it found limits); a row per component 1..numcomp.
void fillshapesummary(Tgrid& g, const Tshapepcaresult& r);
// Row names and the scores of every row on components 1..numcomp, headed
// "PC 1", "PC 2", ...; scaled by 1 / sqrt(d) with the eigenvalue scale.
// The numbers are written with the decimal separator given (a run's task
// fills a table of thousands of rows with that of the run's start).
void fillshapescores(Tgrid& g, const Tshapepcaresult& r, const QStringList& rownames, bool eigenvaluescale,
                     QChar separator);
// Column names and the loadings of each column on components 1..numcomp.
void fillshapeloadings(Tgrid& g, const Tshapepcaresult& r, const QStringList& colnames, QChar separator);

// "PC 1", "PC 2", ... for the listed components (at most `most`).
QStringList shapecomponentitems(const Tshapepcaresult& r, std::int32_t most = 2147483647);

struct Tshapescatter {
  std::int32_t a = 1, b = 2;       // the components on the x and y axes
  Tordinationoverlays overlays;    // the spanning tree over the run's distance matrix
  bool biplot = false, eigenvaluescale = false;
};

// The scores on components a and b (axis titles "Component a" and
// "Component b") in the rows' symbols with the overlays; with the biplot a
// green vector per column towards 0.7 (max y - min y) (f_a V[j][a], f_b
// V[j][b]), named in blue. data: the record of the run.
void shapescatterplot(grcontext& g, const Tshapepcaresult& r, const Tmyarray& data, const Tshapescatter& o);

// The percent of variance of components 1..numcomp with their bootstrap
// limits and, on request, a dash-dot broken stick.
void shapescreeplot(grcontext& g, const Tshapepcaresult& r, bool brokenstick);

// The scree tab of a shape PCA window: a 480 x 414 paint box without pan and
// zoom beside a "Broken stick" check box; the page. box and brokenstick are
// set to the new controls.
QWidget* shapescreepage(QWidget* owner, TpaintBox*& box, QCheckBox*& brokenstick);

}  // namespace vemra
