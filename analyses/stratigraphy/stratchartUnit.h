#pragma once
// The stratigraphic chart: data columns drawn against one level column as a
// row of panels. One window exists from start-up, hidden, for the whole run,
// because data files restore a saved chart into it. Every control redraws the
// chart at once; the panels' settings live in the chart model (Tstratchart)
// and are mirrored in each panel's controls.

#include <QImage>
#include <QList>
#include <QWidget>

#include <kit/stratchartstore.h>
#include <numerics/records.h>
#include <platform/dialogs.h>

#include "stratchart.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace vemra {

class Tspanel;

// The chart's paint box: the bitmap at the zoom factor.
class TstratpaintBox : public QWidget {
 public:
  TstratpaintBox(QWidget* parent, const QImage& bitmap, const double& scale);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const QImage& bitmap_;
  const double& scale_;
};

class TstratchartForm : public QWidget, public Tstratchartstore {
  Q_OBJECT

 public:
  explicit TstratchartForm(QWidget* parent = nullptr);
  ~TstratchartForm() override;

  // Fetches the selection (invalid cells read as missing) and shows the chart.
  void execute();
  // Appends a panel with default settings; does not redraw (nor fit the
  // bitmap to the wider chart: the redraw that follows does).
  void addgraph();
  // Redraws the whole chart; resetscale takes each panel's X range from its
  // data. While the chart's lines are read, only the panels' ranges settle
  // and the drawing waits for the end of the reading.
  void redrawchart(bool resetscale);
  void bracketlevels(double& bottoml, double& topl) const { chart.bracketlevels(bottoml, topl); }
  // Widens the shown level range to every panel's and writes it into the level boxes.
  void extendlevels();

  // Tstratchartstore
  QString chartlines() const override;
  void readchartlines(const QStringList& lines) override;

  Tstratchart chart;
  QImage bitmap;  // chartwidth x chartheight
  double chartscale = 1;
  TcolumnsP columns;
  QList<Tspanel*> graphs;  // the panels' controls, in the order of chart.panels

  QWidget* topBar;
  QPushButton* addgraphButton;
  QLabel* heightLabel;
  QLineEdit* heightNumber;
  QLabel* bottomlevelLabel;
  QLineEdit* bottomlevelNumber;
  QLabel* toplevelLabel;
  QLineEdit* toplevelNumber;
  QCheckBox* depthCheck;
  QLabel* leveltickLabel;
  QSpinBox* leveltickSpinBox;
  QLabel* fontLabel;
  QFontComboBox* fontnameCombo;
  QComboBox* fontsizeCombo;
  QPushButton* expImageButton;
  QComboBox* formatCombo;
  QToolButton* copyButton;
  QToolButton* closeButton;
  QToolButton* zoominButton;
  QToolButton* zoomoutButton;
  QScrollArea* chartScroll;
  TstratpaintBox* chartBox;
  QScrollArea* panelScroll;
  QWidget* panelstrip;  // panelScroll's contents
  Tfiledialog imSaveDialog;

  // Top bar.
  void addgraphButtonClick();
  void heightNumberChange();
  void bottomlevelNumberChange();
  void toplevelNumberChange();
  void depthCheckChange();
  void leveltickSpinBoxChange();
  void fontnameComboChange();
  void fontsizeComboChange();
  void zoominButtonClick();
  void zoomoutButtonClick();
  void copyButtonClick();
  void closeButtonClick();
  void expImageButtonClick();

  // A panel's controls.
  void widthEditChange(Tspanel* panel);
  void titleEditChange(Tspanel* panel);
  void depthComboChange(Tspanel* panel);
  void dataComboChange(Tspanel* panel);
  void data2ComboChange(Tspanel* panel);
  void typeComboChange(Tspanel* panel);
  void xstartEditChange(Tspanel* panel);
  void xendEditChange(Tspanel* panel);
  void levelsCheckChange(Tspanel* panel);
  void levelsrCheckChange(Tspanel* panel);
  void deleteButtonClick(Tspanel* panel);
  void leftButtonClick(Tspanel* panel);
  void rightButtonClick(Tspanel* panel);

 private:
  // The redraw asked for last while the chart's lines are read.
  struct Taskedredraw {
    bool asked = false;
    bool resetscale = false;
  };

  // One line of the chart's lines. Its controls' handlers take their values
  // as a user's edits would; their redraws wait.
  void readchartline(const QString& line);
  void readpanelline(const QString& line);
  void FormCreate();
  void buildtopbar();
  void connecttopbar();
  void connectpanel(Tspanel* panel);
  Tspanelsettings& settings(const Tspanel* panel);
  // Writes the levels into the level boxes, whose handlers take them and redraw.
  void showlevels(double bottoml, double topl);
  // bracketlevels into the level boxes.
  void rebracket();
  // An X box's text into its record; redraws when it reads as a number.
  void xtextchange(const QLineEdit* box, QString& text);
  // Bitmap, paint box and panel strip follow the chart's size and scale.
  void fitsize();
  // One redraw with an SVG or PDF export open, giving the document; false and
  // the system's message when the drawing fails.
  bool exportdocument(Tstratformat format, QByteArray& document, QString& error);
  // Exchanges the panels at i and i + 1.
  void swappanels(int i);
  void removepanels();
  void placepanels();

  Taskedredraw* heldredraw_ = nullptr;  // set while the chart's lines are read
};

extern TstratchartForm* stratchartForm;

}  // namespace vemra
