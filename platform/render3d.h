#pragma once
// Draws a 3D scene (scene3d.h) into a bitmap, without any graphics device:
// perspective from the scene's camera, hidden surfaces by a depth buffer,
// light materials shaded at the corners (ambient + diffuse x the cosine of the
// angle between the surface's normal and the way back to the light, a white
// light, channel by channel, capped at full) and mixed across the triangles,
// textures sampled with perspective, and texts as textured rectangles mixed
// over what lies behind them. Opaque objects are drawn first; grid planes and
// texts follow, in scene order; axis labels that would print over each other
// are thinned (labelthinning.h). Round shapes get more segments the larger they
// appear; a cylinder less than 1.5 pixels across is drawn as a line along its
// axis, so that thin sticks and edges stay unbroken. Objects whose place,
// turn or size is not finite are left out.

#include <QHash>
#include <QImage>
#include <QRectF>

#include <memory>
#include <unordered_map>
#include <vector>

#include "scene3d.h"
#include "texture3d.h"

namespace vemra {

class Tframe3d;
struct Tcorners3d;
struct Tgeometry3d;
struct Tview3d;

// A text's place in a frame: its rectangle on the screen (empty when part of
// it lies behind the eye) and whether the frame draws it.
struct Ttextplace {
  const Ttext3d* text = nullptr;
  QRectF rect;
  bool drawn = false;
};

// A renderer keeps the textures it made (of materials and of texts) for the
// next frames; one per view.
class Trenderer3d {
 public:
  Trenderer3d();
  ~Trenderer3d();
  Trenderer3d(const Trenderer3d&) = delete;
  Trenderer3d& operator=(const Trenderer3d&) = delete;

  // The scene as seen by its camera, width x height pixels (at least 1 x 1), RGB32.
  QImage render(const Tscene3d& scene, int width, int height);
  // The visible texts of the scene in a frame of width x height, in the
  // order drawn, with their places.
  std::vector<Ttextplace> textplaces(const Tscene3d& scene, int width, int height);

 private:
  std::vector<Ttextplace> placetexts(const Tview3d& view, const std::vector<const Ttext3d*>& texts);
  void drawobject(Tframe3d& frame, const Tview3d& view, const Tobject3d& object);
  void drawgeometry(Tframe3d& frame, const Tview3d& view, const Tobject3d& object, const Tgeometry3d& geometry,
                    const Ttexture3d* texture, bool twosided, bool blend);
  void drawthin(Tframe3d& frame, const Tview3d& view, const Tobject3d& cylinder);
  void drawgrid(Tframe3d& frame, const Tview3d& view, const Tgrid3d& grid);
  void drawtext(Tframe3d& frame, const Tview3d& view, const Ttext3d& text);
  const Ttexture3d* materialtexture(const Tobject3d& object);
  const Ttexture3d& texttexture(const QString& text);

  // A texture with the number of the last frame that used it; those a frame
  // did not use are dropped at its end.
  struct Tcached {
    Ttexture3d texture;
    int frame = 0;
  };
  std::unordered_map<qint64, Tcached> textures_;  // by the bitmap's cache key
  QHash<QString, Tcached> texts_;
  int frame_ = 0;
  std::unique_ptr<Tcorners3d> corners_;  // working store of the object being drawn, kept between objects
};

// The length of a text's line in its own measure before scaling (its box's
// height is the line's height), as drawn.
double textlength(const Ttext3d& text);

// A single frame with a renderer of its own (no textures kept).
QImage renderscene(const Tscene3d& scene, int width, int height);

}  // namespace vemra
