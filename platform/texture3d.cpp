/*
 * Keeps a bitmap as a chain of ever smaller levels, reads colours from it, and draws the image of
 * a 3D text. The constructor fills levels_ once, from full size down to 1 x 1, and sample only
 * reads it. Colours stay premultiplied from the conversion to the sampled result, which lets
 * averaging and mixing treat all four channels alike. The two text functions share textfont, so
 * the measured width fits the drawn letters.
 */
#include "texture3d.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vemra {

namespace {

// The mean of four premultiplied ARGB texels, channel by channel.
std::uint32_t average4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) +
                              ((d >> shift) & 0xFF);
    // Adding 2 rounds to nearest, halves upwards: a sum of 6 gives 2. Four channels of 255 give
    // 1022 / 4 = 255, so nothing spills into the next channel.
    out |= ((sum + 2) / 4) << shift;
  }
  return out;
}

Ttexel unpack(std::uint32_t t) {
  return {static_cast<float>((t >> 16) & 0xFF), static_cast<float>((t >> 8) & 0xFF),
          static_cast<float>(t & 0xFF), static_cast<float>(t >> 24)};
}

// The font of text images: letters 0.8 of the image's height.
QFont textfont(int texelheight) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // Qt wants a pixel size above zero, hence the lower bound. A height of 64 gives 51.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(0.8 * texelheight))));
  return font;
}

}  // namespace

Ttexture3d::Ttexture3d(const QImage& image) {
  // A null image leaves the texture empty, and sample must not be called on it, since there is no
  // level to read.
  if (image.isNull()) return;
  // This format makes each pixel one 32-bit word, which the copy below relies on.
  const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  Tlevel top{source.width(), source.height(), {}};
  top.texels.resize(static_cast<std::size_t>(top.width) * top.height);
  for (int y = 0; y < top.height; ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(source.constScanLine(y));
    std::copy(line, line + top.width, top.texels.begin() + static_cast<std::ptrdiff_t>(y) * top.width);
  }
  levels_.push_back(std::move(top));
  // Each next level halves both sides (a side of 1 stays 1) until both are 1.
  while (levels_.back().width > 1 || levels_.back().height > 1) {
    // This reference is valid only until the push_back below, which may move the levels; the new
    // level is therefore completed first.
    const Tlevel& up = levels_.back();
    Tlevel down{std::max(1, up.width / 2), std::max(1, up.height / 2), {}};
    down.texels.resize(static_cast<std::size_t>(down.width) * down.height);
    for (int y = 0; y < down.height; ++y)
      for (int x = 0; x < down.width; ++x) {
        // The limits matter once a side is 1: both columns or rows are then the same texel,
        // counted twice. A 4 x 1 image goes to 2 x 1 and then 1 x 1.
        const int x0 = std::min(2 * x, up.width - 1), x1 = std::min(2 * x + 1, up.width - 1);
        const int y0 = std::min(2 * y, up.height - 1), y1 = std::min(2 * y + 1, up.height - 1);
        const auto at = [&up](int xx, int yy) { return up.texels[static_cast<std::size_t>(yy) * up.width + xx]; };
        down.texels[static_cast<std::size_t>(y) * down.width + x] = average4(at(x0, y0), at(x1, y0), at(x0, y1), at(x1, y1));
      }
    levels_.push_back(std::move(down));
  }
}

Ttexel Ttexture3d::sample(float u, float v, int level) const {
  const Tlevel& t = levels_[static_cast<std::size_t>(std::clamp(level, 0, levels() - 1))];
  // Texel centres sit at (i + 0.5) / width; beyond the outer centres the edge texels hold.
  const float fx = std::clamp(u * static_cast<float>(t.width) - 0.5f, 0.f, static_cast<float>(t.width - 1));
  const float fy = std::clamp(v * static_cast<float>(t.height) - 0.5f, 0.f, static_cast<float>(t.height - 1));
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  // At the last texel the neighbour is the texel itself, so no read goes past the row or the last
  // line.
  const int x1 = std::min(x0 + 1, t.width - 1), y1 = std::min(y0 + 1, t.height - 1);
  const float wx = fx - static_cast<float>(x0), wy = fy - static_cast<float>(y0);
  const std::uint32_t* row0 = t.texels.data() + static_cast<std::size_t>(y0) * t.width;
  const std::uint32_t* row1 = t.texels.data() + static_cast<std::size_t>(y1) * t.width;
  const Ttexel a = unpack(row0[x0]), b = unpack(row0[x1]), c = unpack(row1[x0]), d = unpack(row1[x1]);
  const auto mix = [wx, wy](float p, float q, float r, float s) {
    // Mixes along x in both rows first, then between the two results by wy.
    return (p + (q - p) * wx) + ((r + (s - r) * wx) - (p + (q - p) * wx)) * wy;
  };
  return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

int textimagewidth(const QString& text, int texelheight) {
  // Rounded up so that a fraction of a texel at the end is not cut off; at least 1, because an
  // image of width 0 would be null.
  return std::max(1, static_cast<int>(std::ceil(QFontMetricsF(textfont(texelheight)).horizontalAdvance(text))));
}

QImage textimage(const QString& text, int texelheight) {
  const QFont font = textfont(texelheight);
  const QFontMetricsF metrics(font);
  QImage image(textimagewidth(text, texelheight), texelheight, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so the ground must be cleared before drawing.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::white);
  // drawText takes the baseline, not the top. With height 60 and ascent 48 in 64 texels it lies at
  // 2 + 48 = 50.
  const double baseline = (texelheight - metrics.height()) / 2 + metrics.ascent();
  painter.drawText(QPointF(0, baseline), text);
  return image;
}

}  // namespace vemra
