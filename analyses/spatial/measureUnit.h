#pragma once
// The "Measure on image" window: the user opens a picture, clicks points on
// it and, with "Lines" on, a second click that sets a line's angle and
// length; the points are listed in picture pixels (y upwards).

#include <QImage>
#include <QWidget>

#include <vector>

#include "measurepoints.h"

class QCheckBox;
class QComboBox;
class QPainter;
class QPushButton;

namespace vemra {

class Tgrid;
class TgridView;
class TimageViewer;

class TmeasureForm : public QWidget {
  Q_OBJECT

 public:
  explicit TmeasureForm(QWidget* owner = nullptr);

  // Starts the point list from the selection when it has at least two
  // columns (the existing points stay otherwise) and shows the window.
  void execute();
  // Loads a picture; false (and the error box) when it cannot be read, the
  // earlier picture staying.
  bool openimage(const QString& path);
  void zoom(double factor);
  // A press on the viewer's canvas: places, appends or moves a point, or ends
  // the line of the last one.
  void canvasdown(QPointF canvas);
  void insertpoint();
  void deletepoint();
  void clearall();
  void canvasmove(QPointF canvas);
  // The point rows as tab-separated text.
  QString copyall() const;

  // Picture pixels (y downwards) of a canvas position, and back.
  QPointF bitmap_coords(QPointF canvas) const;
  QPointF canvas_coords(QPointF bitmap) const;

  TimageViewer* imageView;
  Tgrid* grid;
  TgridView* gridview;
  QComboBox* colorPicker;  // 40 preset colours, red first
  QCheckBox* linesCheck;   // "Lines"
  QPushButton* copyButton;
  QPushButton* deleteButton;
  QPushButton* clearButton;
  QPushButton* insertButton;
  QPushButton* closeButton;

  std::vector<Tmeasurepoint> points;
  QImage imbitmap;
  bool hasimage = false;
  bool moving = false;  // a line is being drawn from point `moverow`
  int moverow = 0;
  QPointF down;  // the first click of a line, picture pixels, y downwards
  QPointF move;  // the mouse while a line is drawn

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void updategrid();
  int selectedrow() const;
  void selectrow(int row);
  void paintoverlay(QPainter& painter) const;

};

}  // namespace vemra
