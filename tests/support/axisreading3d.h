#pragma once
// How the axes of a 3D scatter read in a view: where a frame of the view's
// size draws each axis's numbers and title on the screen, and the checks
// that they read there.

#include <gtest/gtest.h>

#include <QRectF>
#include <QSize>
#include <QString>

#include <array>
#include <cmath>
#include <vector>

#include <platform/render3d.h>

namespace vemra::test {

struct Taxisreading {
  QRectF title;
  std::vector<QRectF> numbers;  // those drawn
};

// The axes in the order of their titles: the numbers of an axis are the
// texts tagged 0 between the title before it and its own.
inline std::array<Taxisreading, 3> axisreadings(const Tscene3d& scene, QSize size,
                                                const std::array<QString, 3>& titles) {
  std::array<Taxisreading, 3> axes;
  std::size_t axis = 0;
  Trenderer3d renderer;
  for (const Ttextplace& place : renderer.textplaces(scene, size.width(), size.height())) {
    if (place.text->tag != 0 || axis > 2) continue;
    if (place.text->text == titles[axis])
      axes[axis++].title = place.rect;
    else if (place.drawn)
      axes[axis].numbers.push_back(place.rect);
  }
  return axes;
}

// Each axis reads: two numbers or more, spread along the screen (the first
// and last more than a letter's height apart), none within a pixel of
// another or of a title; numbers and title at least 8 pixels high.
inline void expectreadableaxes(const Tscene3d& scene, QSize size, const std::array<QString, 3>& titles) {
  const std::array<Taxisreading, 3> axes = axisreadings(scene, size, titles);
  std::vector<QRectF> all;
  for (const Taxisreading& a : axes) {
    all.push_back(a.title);
    all.insert(all.end(), a.numbers.begin(), a.numbers.end());
  }
  for (std::size_t k = 0; k < 3; ++k) {
    const Taxisreading& a = axes[k];
    const std::string axis = titles[k].toStdString();
    EXPECT_GE(a.title.height(), 8) << axis;
    ASSERT_GE(a.numbers.size(), 2u) << axis;
    for (const QRectF& n : a.numbers) EXPECT_GE(n.height(), 8) << axis;
    const QPointF spread = a.numbers.back().center() - a.numbers.front().center();
    EXPECT_GT(std::hypot(spread.x(), spread.y()), a.numbers.front().height()) << axis;
  }
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_FALSE(all[i].adjusted(-1, -1, 1, 1).intersects(all[j])) << i << " and " << j;
}

}  // namespace vemra::test
