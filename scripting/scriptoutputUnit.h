#pragma once
// The script output window "Script output": what scripts write, on three
// tabs: lines of text ("Text"), a graph ("Graphic") and a table ("Table").
// Made at start-up after the script window and kept until the program ends;
// its content survives runs and hiding. When a start-up script was named, its
// creation queues that script's one run on the event loop, so that it runs
// once the start-up is complete and the data file has been read.

#include <QStringList>
#include <QWidget>

#include <graph/grcontext.h>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vemra {

class Tgrid;
class TgridView;
class TpaintBox;

class TscriptoutputForm : public QWidget {
  Q_OBJECT

 public:
  explicit TscriptoutputForm(QWidget* parent = nullptr);
  ~TscriptoutputForm() override;

  // Text tab.
  void appendlines(const QStringList& lines);
  void cleartext();
  QString text() const;

  // Graphic tab. The drawing routines add objects to the graph; nothing shows
  // until it is rendered.
  grcontext& graph() { return *grc; }
  const QImage& bitmap() const;
  // Fits both axes to all objects, renders, repaints and lets the event loop
  // run.
  void redrawgraphic();
  // Removes all objects, labels and the legend; no rendering.
  void cleargraphic();
  // Shows x1..x2 and y1..y2, renders, repaints and lets the event loop run.
  void setaxes(double x1, double x2, double y1, double y2);
  // Renders and repaints with the axes as they stand, without events.
  void render();
  // The matrix as a colour image over x 0..n and y -m..0 (row 1 at the top),
  // with the colour scale over its present values; rendered.
  void drawmatrix(const TarrayDD& a, bool smooth);
  // Saves the graph by the name's extension, compared case-sensitively:
  // ".svg" and ".pdf" render once into that document with the axes as they
  // stand (a failure is shown in a box); any other is the bitmap as a raster
  // image. Returns the raster failure, or an empty text.
  QString savegraphic(const QString& name);

  // Table tab: cells counted from 0; a cell beyond the table grows it.
  void tablesize(int rows, int cols);
  void tableout(int row, int col, const QString& s);
  const Tgrid& table() const;

  // "Copy": the text, the bitmap or the table of the tab in front.
  void copy() const;

  QTabWidget* tabs;
  QPlainTextEdit* outputText;
  TpaintBox* graphicBox;
  QPushButton* graphsetButton;
  TgridView* tableGrid;
  QPushButton* closeButton;
  QPushButton* copyButton;

 private:
  grcontextP grc;
};

extern TscriptoutputForm* scriptoutputForm;

}  // namespace vemra
