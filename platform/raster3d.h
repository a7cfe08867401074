#pragma once
// The rasteriser of the 3D renderer: filled triangles and one-pixel lines
// into a bitmap with a depth buffer. Depth is kept as q = 1 / (distance along
// the view), which runs linearly across the screen; a larger q is nearer.
// Colours and texture coordinates are interpolated with perspective.

#include <QImage>

#include <vector>

#include <numerics/arrays.h>

#include "texture3d.h"

namespace vemra {

// A corner as the rasteriser takes it: pixel coordinates (the centre of the
// top left pixel is (0.5, 0.5)), q, the shade (0..255 per channel) and the
// texture coordinates.
struct Trastervertex {
  float x = 0, y = 0, q = 0;
  float r = 0, g = 0, b = 0;
  float u = 0, v = 0;
};

// How a triangle's pixels are coloured.
struct Tfill {
  const Ttexture3d* texture = nullptr;  // the shade times the texel when set
  int level = 0;                        // texture level
  bool blend = false;  // mixed over what lies behind by the texel's alpha, the depth kept
};

class Tframe3d {
 public:
  Tframe3d(int width, int height, TalphaColor background);

  int width() const { return width_; }
  int height() const { return height_; }
  // Draws the pixels whose centres lie inside the triangle (on a shared edge:
  // those of exactly one of the two triangles) and nearer than what is there.
  void drawtriangle(const Trastervertex& a, const Trastervertex& b, const Trastervertex& c, const Tfill& fill);
  // A line one pixel wide in a's colour (0..255 per channel) with an
  // opacity, not hidden by what lies at exactly its depth. An opaque line
  // (opacity 1) hides what is drawn behind it later, as a surface does; a
  // see-through one leaves the depth as it was.
  void drawline(const Trastervertex& a, const Trastervertex& b, float opacity);
  // The depth at a pixel: 0 where nothing is drawn.
  float depth(int x, int y) const { return depth_[static_cast<std::size_t>(y) * width_ + x]; }

  // The bitmap (RGB32), handed over: the frame is spent afterwards.
  QImage takeimage() { return std::move(image_); }

 private:
  template <bool textured, bool blended>
  void filltriangle(const Trastervertex (&v)[3], const Tfill& fill);
  void putpixel(int x, int y, float r, float g, float b, float alpha);

  int width_, height_;
  QImage image_;
  std::vector<float> depth_;
};

}  // namespace vemra
