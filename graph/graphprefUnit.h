#pragma once
// The graph preferences window ("Graph preferences"): every graph that belongs
// to a window has one, created by newgraph and destroyed with the graph, hidden
// most of the time. Through it the user edits that one graph live (display
// options, fonts, viewport, margins, size, colour gradient, group colour
// scheme, contour levels), pans and zooms it, and exports it as SVG, PDF or a
// raster image, or its confidence ellipses as a text file; saves and opens
// graph settings files and puts a copy of the graph into the graphics basket.
//
// Each change sets one member of the graph and then takes one of four paths:
// redraw (render pass and repaint), rescale (updatescale, then redraw), refit
// (autoscale, for the log axes, then redraw), or rebuild (the owning window's
// plotcallback, for the group colour scheme, "Filled regions" and the contour
// levels; nothing more without one).
//
// An analysis window wires its "Graph settings" button in one line:
//
//   buttons->setgraphsettings(graphsettings(grc));

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

#include <platform/dialogs.h>

#include "grcontext.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vemra {

class TgraphprefForm : public QWidget {
  Q_OBJECT

 public:
  explicit TgraphprefForm(QWidget* owner);

  grcontext* mygrc = nullptr;  // the graph edited (not owned)

  // Shows the graph's settings in the controls without applying them to the
  // graph; the viewport edits and the export format are not touched.
  void init();
  // Writes the graph's viewport into the four viewport edits, without running
  // their change handlers; updatescale calls it. An edit whose text already
  // reads as that value keeps its text, so typing "2.0" on the way to "2.05"
  // is not undone.
  void showviewport();

  // "Appearance"
  QCheckBox* colorsCheck;
  QCheckBox* thickCheck;
  QCheckBox* filledregionsCheck;
  QCheckBox* frameCheck;
  QCheckBox* pointCheck;
  QDoubleSpinBox* symbolsizeSpin;
  QSpinBox* rotationSpin;
  QSpinBox* ellipseSpin;
  QSpinBox* repelSpin;
  QLineEdit* titleEdit;
  QFontComboBox* fontNameCombo;
  QComboBox* fontSizeCombo;
  // "Viewport"
  QLineEdit* xstartEdit;
  QLineEdit* xendEdit;
  QLineEdit* ystartEdit;
  QLineEdit* yendEdit;
  QSpinBox* xmarginNumberBox;
  QSpinBox* ymarginNumberBox;
  QPushButton* zoominButton;
  QPushButton* zoomoutButton;
  QPushButton* leftpanButton;
  QPushButton* rightpanButton;
  QPushButton* uppanButton;
  QPushButton* downpanButton;
  QPushButton* equalButton;
  // "Axes"
  QCheckBox* axesCheck;
  QCheckBox* centerAxCheck;
  QCheckBox* gridCheck;
  QCheckBox* colorbarCheck;
  QCheckBox* logxCheck;
  QCheckBox* logyCheck;
  QCheckBox* reversexCheck;
  QCheckBox* reverseyCheck;
  QSpinBox* xtickSpinBox;
  QSpinBox* ytickSpinBox;
  QLineEdit* xlabelEdit;
  QLineEdit* ylabelEdit;
  // "Size (pixels)"
  QSpinBox* widthNumberBox;
  QSpinBox* heightNumberBox;
  // "Color gradient"
  QComboBox* colorCombo;
  QLineEdit* colorminEdit;
  QLineEdit* colormaxEdit;
  QCheckBox* invertCheck;
  // "Color scheme" and "Contours"
  QComboBox* schemeCombo;
  QLineEdit* contourminEdit;
  QLineEdit* contourspaceEdit;
  // "Export"
  QComboBox* formatCombo;
  QPushButton* expImageButton;
  QPushButton* expEllipsButton;
  QPushButton* basketButton;
  QPushButton* openButton;
  QPushButton* saveButton;
  QPushButton* closeButton;

  // The file dialogs of "Save as..." (default extension as formatCombo sets
  // it) and "Save ellipses".
  Tfiledialog imSaveDialog;
  Tfiledialog ellipsSaveDialog;
  // The dialogs of "Save settings file" (".prf" files) and "Open settings file".
  Tfiledialog settingsSaveDialog;
  Tfiledialog settingsOpenDialog;

 private:
  // What a change does after setting its member: redraw; rescale and
  // redraw; fit the axes again (autoscale) and redraw; or rebuild through the
  // owning window's plotcallback.
  enum class Tpath { redraw, rescale, refit, rebuild };

  // Construction, one group of controls each.
  QWidget* appearancegroup();
  QWidget* viewportgroup();
  QWidget* axesgroup();
  QWidget* sizegroup();
  QWidget* gradientgroup();
  QWidget* schemecontoursgroups();
  QWidget* exportgroup();
  QWidget* buttonrow();
  void connectoptions();
  void connectviewport();

  void take(Tpath path);
  void redraw();
  // True when a control's change applies to the graph: there is one, and
  // init is not writing the controls.
  bool live() const { return mygrc && !showing_; }
  // Connects a control's change signal: set(graph, new value), then the path.
  template <class Control, class Signal, class Setter>
  void onchange(Control* control, Signal signal, Tpath path, Setter set) {
    connect(control, signal, this, [this, path, set](const auto& value) {
      if (!live()) return;
      set(*mygrc, value);
      take(path);
    });
  }
  // Check boxes, spin boxes and number edits that set one member.
  void bindcheck(QCheckBox* box, bool grcontext::*member, Tpath path);
  void bindnumber(QLineEdit* edit, double grcontext::*member, Tpath path, bool positive = false);
  void bindspin(QSpinBox* spin, std::int32_t grcontext::*member, Tpath path);

  // Viewport buttons and the size boxes.
  void pan(double xshift, double yshift);
  void zoom(double factor);
  void equalButtonClick();
  void resizeowner(int value, bool horizontal, bool tracking);
  // Resizes the owning window so that its paint box, which follows it and is
  // now `shown`, becomes width x height.
  void fitowner(double width, double height, QSize shown);

  // Export.
  void formatComboChange();
  void expImageButtonClick();
  void expEllipsButtonClick();
  void basketButtonClick();

  // Graph settings files.
  void saveButtonClick();
  void openButtonClick();

  // The check boxes that show one member, for init.
  std::vector<std::pair<QCheckBox*, bool grcontext::*>> flagchecks_;
  std::vector<std::pair<QSpinBox*, std::int32_t grcontext::*>> intspins_;
  bool showing_ = false;  // init is writing the controls
};

// The size a graph is shown at: its paint box's, else its bitmap's.
QSize displaysize(const grcontext& g);

// Shows a graph's preferences window: init, then shown, not modal. Nothing
// for a graph without one.
void showgraphsettings(grcontext& g);
// What a window's "Graph settings" button calls: the preferences of the graph
// held in the window's field at the moment of the click (none yet: nothing).
std::function<void()> graphsettings(const grcontextP& graph);

}  // namespace vemra
