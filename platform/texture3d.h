#pragma once
// Textures of the 3D renderer: a bitmap as premultiplied ARGB texels with a
// chain of halved copies for drawing it small, sampled bilinearly with the
// edges clamped; and the texture of a 3D text.

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace vemra {

// A texel's colour, each channel 0..255, red, green and blue premultiplied by alpha.
struct Ttexel {
  float r = 0, g = 0, b = 0, a = 0;
};

class Ttexture3d {
 public:
  Ttexture3d() = default;
  explicit Ttexture3d(const QImage& image);

  bool empty() const { return levels_.empty(); }
  int width() const { return empty() ? 0 : levels_.front().width; }
  int height() const { return empty() ? 0 : levels_.front().height; }
  int levels() const { return static_cast<int>(levels_.size()); }
  // The colour at (u, v), 0..1 across the texture from its top left corner,
  // on level `level` (0 the full size, each next one half as large).
  Ttexel sample(float u, float v, int level) const;

 private:
  struct Tlevel {
    int width = 0, height = 0;
    std::vector<std::uint32_t> texels;  // premultiplied ARGB, row by row
  };
  std::vector<Tlevel> levels_;
};

// A one-line text in white (its alpha the coverage of the letters) on a
// transparent ground, its letters `texelheight` * 0.8 texels high, centred in
// the texture's height of `texelheight` texels; its width is the text's.
QImage textimage(const QString& text, int texelheight);
// The width in texels of that text's image.
int textimagewidth(const QString& text, int texelheight);

}  // namespace vemra
