/*
 * Draws triangles and lines into a 32-bit image with a depth buffer beside it. The buffer holds q,
 * the factor by which attributes are multiplied for perspective; a larger q is nearer and 0 means
 * nothing drawn yet. drawtriangle picks one of four versions of filltriangle, which finds the
 * covered span of each row in whole numbers and shades it. Blended triangles test the depth but do
 * not write it, so opaque ones must be drawn first and blended ones from far to near.
 */
#include "raster3d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vemra {

namespace {

// Corners are snapped to 1/16 pixel; edge functions are then exact in 64 bits.
constexpr float subpixels = 16;

// Quotients rounded down and up, for any signs (b > 0).
std::int64_t floordiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// Plain division rounds towards zero, so -7 / 16 is 0; floordiv(-7, 16) gives -((7 + 15) / 16) =
// -1, and ceildiv(-7, 16) gives 0.
std::int64_t ceildiv(std::int64_t a, std::int64_t b) { return -floordiv(-a, b); }

std::uint32_t packrgb(float r, float g, float b) {
  // Clamped before rounding, so that no channel can spill into the one above it: 300 becomes 255.5
  // and is cut to 255.
  const auto channel = [](float c) { return static_cast<std::uint32_t>(std::clamp(c, 0.f, 255.f) + 0.5f); };
  return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// An edge from (x0, y0) to (x1, y1) of a triangle whose inside lies where its
// function is positive: E(p) = dx (py - y0) - dy (px - x0).
struct Tedge {
  std::int64_t dx, dy, x0, y0;
  // Two triangles that share an edge run along it in opposite directions, so just one of them gets
  // 0 and a pixel centre on the edge is filled once. Must be declared after dx and dy, which its
  // initializer reads.
  std::int64_t bias;  // -1 unless the edge is a left or top one, whose own pixels count as inside

  Tedge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by)
      : dx(bx - ax), dy(by - ay), x0(ax), y0(ay), bias(dy < 0 || (dy == 0 && dx > 0) ? 0 : -1) {}
  std::int64_t at(std::int64_t px, std::int64_t py) const { return dx * (py - y0) - dy * (px - x0) + bias; }
};

}  // namespace

// A size below 1 becomes 1, so there is always an image to draw into.
Tframe3d::Tframe3d(int width, int height, TalphaColor background)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      image_(width_, height_, QImage::Format_RGB32),
      depth_(static_cast<std::size_t>(width_) * height_, 0.f) {
  image_.fill(background | 0xFF000000u);
}

// The choice is made once per triangle, which keeps these tests out of the pixel loop. A missing
// or empty texture means plain corner colours.
void Tframe3d::drawtriangle(const Trastervertex& a, const Trastervertex& b, const Trastervertex& c,
                            const Tfill& fill) {
  const Trastervertex v[3] = {a, b, c};
  if (fill.texture && !fill.texture->empty())
    fill.blend ? filltriangle<true, true>(v, fill) : filltriangle<true, false>(v, fill);
  else
    fill.blend ? filltriangle<false, true>(v, fill) : filltriangle<false, false>(v, fill);
}

template <bool textured, bool blended>
void Tframe3d::filltriangle(const Trastervertex (&corner)[3], const Tfill& fill) {
  std::int64_t X[3], Y[3];
  for (int i = 0; i < 3; ++i) {
    X[i] = std::llround(corner[i].x * subpixels);
    Y[i] = std::llround(corner[i].y * subpixels);
  }
  // Twice the area, in 1/16 pixel units; its sign tells which way round the corners run. Corners
  // (0, 0), (1, 0) and (0, 1) give 16 * 16 = 256.
  std::int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  if (area == 0) return;
  // Corners in the order that makes the inside positive.
  int k[3] = {0, 1, 2};
  if (area < 0) {
    // Swapping two corners flips the sign, so triangles of either winding are drawn.
    std::swap(k[1], k[2]);
    area = -area;
  }
  const Trastervertex& v0 = corner[k[0]];
  const Trastervertex& v1 = corner[k[1]];
  const Trastervertex& v2 = corner[k[2]];
  const Tedge e12(X[k[1]], Y[k[1]], X[k[2]], Y[k[2]]);
  const Tedge e20(X[k[2]], Y[k[2]], X[k[0]], Y[k[0]]);
  const Tedge e01(X[k[0]], Y[k[0]], X[k[1]], Y[k[1]]);

  // Pixels whose centres (16 px + 8) may lie inside.
  const std::int64_t left = std::min({X[0], X[1], X[2]}), right = std::max({X[0], X[1], X[2]});
  const std::int64_t top = std::min({Y[0], Y[1], Y[2]}), bottom = std::max({Y[0], Y[1], Y[2]});
  // Pixel 2 has its centre at 40. With left at 41 this gives ceildiv(33, 16) = 3, the first pixel
  // whose centre is not left of the triangle.
  const int xmin = static_cast<int>(std::max<std::int64_t>(0, ceildiv(left - 8, 16)));
  const int xmax = static_cast<int>(std::min<std::int64_t>(width_ - 1, floordiv(right - 8, 16)));
  const int ymin = static_cast<int>(std::max<std::int64_t>(0, ceildiv(top - 8, 16)));
  const int ymax = static_cast<int>(std::min<std::int64_t>(height_ - 1, floordiv(bottom - 8, 16)));
  if (xmin > xmax || ymin > ymax) return;

  // Attributes over q, so that their screen-linear mix undoes the perspective.
  const float invarea = 1.f / static_cast<float>(area);
  // Halfway between u = 0 at q = 1 and u = 1 at q = 0.5, the mixes are u*q = 0.25 and q = 0.75, so
  // u is 1/3 and not 1/2.
  const float q0 = v0.q, dq1 = v1.q - q0, dq2 = v2.q - q0;
  const float r0 = v0.r * v0.q, dr1 = v1.r * v1.q - r0, dr2 = v2.r * v2.q - r0;
  const float g0 = v0.g * v0.q, dg1 = v1.g * v1.q - g0, dg2 = v2.g * v2.q - g0;
  const float b0 = v0.b * v0.q, db1 = v1.b * v1.q - b0, db2 = v2.b * v2.q - b0;
  const float u0 = v0.u * v0.q, du1 = v1.u * v1.q - u0, du2 = v2.u * v2.q - u0;
  const float t0 = v0.v * v0.q, dt1 = v1.v * v1.q - t0, dt2 = v2.v * v2.q - t0;

  const Tedge* edges[3] = {&e12, &e20, &e01};
  // Pixels of 4 bytes leave no padding at a row's end, so rows can be stepped by width_.
  auto* bits = reinterpret_cast<std::uint32_t*>(image_.bits());
  for (int py = ymin; py <= ymax; ++py) {
    // The row's span: where all three edge functions are at least 0.
    const std::int64_t cy = py * 16 + 8;
    int from = xmin, to = xmax;
    std::int64_t e[3] = {};  // the edge functions at the row's first pixel
    for (int i = 0; i < 3; ++i) {
      e[i] = edges[i]->at(xmin * 16 + 8, cy);
      const std::int64_t step = -edges[i]->dy * 16;  // change per pixel to the right
      // A rising function sets the first pixel: from -20 with step 16 it is ceildiv(20, 16) = 2. A
      // falling one sets the last: from 20 with step -16 it is 20 / 16 = 1. A constant negative
      // one empties the row.
      if (step > 0 && e[i] < 0)
        from = static_cast<int>(std::max<std::int64_t>(from, xmin + ceildiv(-e[i], step)));
      else if (step < 0)
        to = static_cast<int>(std::min<std::int64_t>(to, e[i] < 0 ? xmin - 1 : xmin + e[i] / -step));
      else if (step == 0 && e[i] < 0)
        to = xmin - 1;
    }
    if (from > to) continue;
    std::uint32_t* line = bits + static_cast<std::size_t>(py) * width_;
    float* depthline = depth_.data() + static_cast<std::size_t>(py) * width_;
    // The edge opposite a corner gives that corner's weight: e20 for corner 1, e01 for corner 2.
    // Corner 0 needs none, as the three add up to 1.
    std::int64_t w1 = e[1] - e20.dy * 16 * (from - xmin), w2 = e[2] - e01.dy * 16 * (from - xmin);
    for (int px = from; px <= to; ++px, w1 -= e20.dy * 16, w2 -= e01.dy * 16) {
      // The weights of corners 1 and 2 (the bias is too small to matter here).
      const float l1 = static_cast<float>(w1) * invarea, l2 = static_cast<float>(w2) * invarea;
      const float q = q0 + l1 * dq1 + l2 * dq2;
      // An equal q loses, so of two triangles at the same depth the first drawn stays. As the
      // buffer starts at 0, this also keeps q above 0 for the division below.
      if (q <= depthline[px]) continue;
      const float w = 1.f / q;
      float r = (r0 + l1 * dr1 + l2 * dr2) * w;
      float g = (g0 + l1 * dg1 + l2 * dg2) * w;
      float b = (b0 + l1 * db1 + l2 * db2) * w;
      float alpha = 1;
      if constexpr (textured) {
        const Ttexel t = fill.texture->sample((u0 + l1 * du1 + l2 * du2) * w, (t0 + l1 * dt1 + l2 * dt2) * w, fill.level);
        r *= t.r * (1.f / 255);
        g *= t.g * (1.f / 255);
        b *= t.b * (1.f / 255);
        alpha = t.a * (1.f / 255);
      }
      if constexpr (blended) {
        if (alpha <= 0) continue;
        const std::uint32_t under = line[px];
        const float keep = 1 - alpha;
        // Only the pixel underneath is scaled here; the colour is added as it is, unlike in
        // putpixel.
        line[px] = packrgb(r + keep * static_cast<float>((under >> 16) & 0xFF),
                           g + keep * static_cast<float>((under >> 8) & 0xFF),
                           b + keep * static_cast<float>(under & 0xFF));
      } else {
        line[px] = packrgb(r, g, b);
        depthline[px] = q;
      }
    }
  }
}

// Does not check x and y; drawline does so before it calls. With alpha 0.25, 200 over 100 gives 50
// + 75 = 125.
void Tframe3d::putpixel(int x, int y, float r, float g, float b, float alpha) {
  auto& pixel = reinterpret_cast<std::uint32_t*>(image_.bits())[static_cast<std::size_t>(y) * width_ + x];
  const float keep = 1 - alpha;
  pixel = packrgb(alpha * r + keep * static_cast<float>((pixel >> 16) & 0xFF),
                  alpha * g + keep * static_cast<float>((pixel >> 8) & 0xFF),
                  alpha * b + keep * static_cast<float>(pixel & 0xFF));
}

// The whole line takes the colour of a; only position and q run on to b.
void Tframe3d::drawline(const Trastervertex& a, const Trastervertex& b, float opacity) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  // One step per pixel of the longer direction, so the line has no gaps: from (0, 0) to (5, 2)
  // takes 5 steps and 6 points.
  const int steps = static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
  for (int i = 0; i <= steps; ++i) {
    const float f = steps > 0 ? static_cast<float>(i) / static_cast<float>(steps) : 0.f;
    const int x = static_cast<int>(std::floor(a.x + f * dx)), y = static_cast<int>(std::floor(a.y + f * dy));
    if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
    const float q = a.q + f * (b.q - a.q);
    float& there = depth_[static_cast<std::size_t>(y) * width_ + x];
    // An equal q passes here, unlike in filltriangle, so a line lying on a surface shows.
    if (q < there) continue;
    putpixel(x, y, a.r, a.g, a.b, opacity);
    // A translucent line leaves the depth alone, so that what is drawn behind it later still
    // appears.
    if (opacity >= 1) there = q;
  }
}

}  // namespace vemra
