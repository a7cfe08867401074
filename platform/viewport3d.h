#pragma once
// The view of a 3D scene in a window: it draws its scene with the software
// renderer at its own size whenever it is painted (resizing draws it anew),
// and hands its mouse and wheel events to the window that owns it, which
// turns the camera and calls update() after changing the scene.
//
//   auto* view = new Tviewport3d(this);
//   view->scene.camera.target = &view->scene.add(Tshape3d::dummy);
//   connect(view, &Tviewport3d::wheelturned, this, [this](int delta) { ... });
//
// "Save JPG image" and "Copy" take the picture at the view's current size.
//
// A picture drawn elsewhere (a run's task renders a large scene off the
// interface thread) is handed in with the copy of the scene it was drawn
// from: the next paint shows it in place of drawing, when the view still has
// its size and the scene still looks as the copy (and every paint after it
// while both hold); otherwise the paint draws, and the picture is dropped.

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QWidget>

#include <memory>

#include "render3d.h"
#include "scene3d.h"

namespace vemra {

class Tviewport3d : public QWidget {
  Q_OBJECT

 public:
  explicit Tviewport3d(QWidget* parent = nullptr);

  Tscene3d scene;

  // The scene drawn at the view's size (at least 1 x 1 pixel).
  QImage picture();
  // That size in pixels, the device pixel ratio applied.
  QSize picturesize() const;
  // A picture of `drawn` at picturesize() for the next paint (see above).
  void showpicture(QImage picture, std::shared_ptr<const Tscene3d> drawn);
  // Asks for a file in the save dialog "Save JPG image" (".jpg" proposed)
  // and saves the picture there in the format of the name's extension; a
  // failure shows an error. True when saved.
  bool savejpgimage();
  // Puts the picture on the clipboard.
  void copyimage();

 signals:
  void mousepressed(QPointF position, Qt::MouseButton button);
  // Moves are reported while a button is held.
  void mousemoved(QPointF position, Qt::MouseButtons buttons);
  void mousereleased(QPointF position, Qt::MouseButton button);
  void mouseleft();
  // The wheel's angle in eighths of a degree, positive when turned away from the user.
  void wheelturned(int delta);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The picture handed in when it still stands for the scene, else the scene drawn now.
  QImage shownpicture();

  Trenderer3d renderer_;
  QImage prepared_;
  std::shared_ptr<const Tscene3d> prepareddrawn_;
};

// Writes an image to a file in the format that the file name's extension
// names (such as .jpg, .png, .bmp, .tif); false, and the file untouched, when
// no image writer knows the extension or the file cannot be written.
bool saveimagefile(const QImage& image, const QString& path);

}  // namespace vemra
