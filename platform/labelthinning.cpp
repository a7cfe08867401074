#include "labelthinning.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace vemra {

namespace {

constexpr double labelgap = 2;  // pixels between two drawn texts

bool crowd(const QRectF& a, const QRectF& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  const double half = labelgap / 2;
  return a.adjusted(-half, -half, half, half).intersects(b.adjusted(-half, -half, half, half));
}

bool onstride(int index, int base, int stride) { return (index - base) % stride == 0; }

// How many labels of a group lie on a stride; 0 when two of them would
// print over each other.
int apart(const std::vector<Tlabelplace*>& group, int offset, int stride) {
  std::vector<const QRectF*> kept;
  for (const Tlabelplace* p : group) {
    if (!onstride(p->index, offset, stride)) continue;
    for (const QRectF* k : kept)
      if (crowd(*k, p->rect)) return 0;
    kept.push_back(&p->rect);
  }
  return static_cast<int>(kept.size());
}

// The smallest stride at which labels keep apart, on the offset that keeps
// the most of them (that of the index nearest 0 where two keep as many).
// Beyond the span of the indices each offset keeps at most one label, so
// the search ends there.
void thingroup(const std::vector<Tlabelplace*>& group) {
  int base = group.front()->index, low = base, high = base;
  for (const Tlabelplace* p : group) {
    if (std::abs(p->index) < std::abs(base)) base = p->index;
    low = std::min(low, p->index);
    high = std::max(high, p->index);
  }
  for (int stride = 1; stride <= high - low + 1; ++stride) {
    int best = 0, offset = base;
    for (int k = 0; k < stride; ++k) {
      const int kept = apart(group, base + k, stride);
      if (kept <= best) continue;
      best = kept;
      offset = base + k;
    }
    if (best == 0) continue;
    for (Tlabelplace* p : group) p->drawn = onstride(p->index, offset, stride);
    return;
  }
}

}  // namespace

void thinlabels(std::vector<Tlabelplace>& places) {
  std::map<int, std::vector<Tlabelplace*>> groups;
  for (Tlabelplace& p : places) {
    p.drawn = true;
    if (p.group > 0) groups[p.group].push_back(&p);
  }
  for (auto& entry : groups) thingroup(entry.second);
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (places[i].group == 0 || !places[i].drawn) continue;
    for (std::size_t j = 0; j < places.size() && places[i].drawn; ++j) {
      const bool before = (j < i && places[j].drawn) || places[j].group == 0;
      if (j != i && before && crowd(places[j].rect, places[i].rect)) places[i].drawn = false;
    }
  }
}

}  // namespace vemra
