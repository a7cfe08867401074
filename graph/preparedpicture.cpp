/*
 * Builds a picture on a detached graph and bitmap, then exchanges the result with the shown graph.
 */
#include "preparedpicture.h"

#include "plot.h"
#include "viewport.h"

namespace vemra {

Tpreparedpicture preparepicture(const grcontext& shown) {
  auto graph = std::make_shared<grcontext>();
  copysettings(*graph, shown);
  cleargraph(*graph);
  graph->framecol = shown.framecol;
  graph->truetypes = shown.truetypes;
  auto bitmap = std::make_shared<QImage>(shown.bitmap ? shown.bitmap->size() : QSize(),
                                         QImage::Format_ARGB32_Premultiplied);
  bitmap->fill(Qt::white);
  return {std::move(graph), std::move(bitmap)};
}

void drawpicture(Tpreparedpicture& picture, const std::function<void(grcontext&)>& draw) {
  grcontext& g = *picture.graph;
  g.bitmap = picture.bitmap.get();
  draw(g);
  // The graph borrows the bitmap by raw pointer for the draw alone; the picture's shared_ptr stays
  // its owner.
  g.bitmap = nullptr;
}

bool showpicture(grcontext& shown, Tpreparedpicture& picture) {
  if (!shown.bitmap || shown.bitmap->size() != picture.bitmap->size()) return false;
  takedrawing(shown, *picture.graph);
  // Swapping contents keeps shown.bitmap pointing at the same QImage object, so other holders of
  // that pointer see the new pixels.
  std::swap(*shown.bitmap, *picture.bitmap);
  updatescale(shown);
  return true;
}

}  // namespace vemra
