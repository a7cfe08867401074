/*
 * Turns one entry of the contradiction list into what a window can show: a self-contained copy
 * with its arcs, then a graph and table rows derived from that copy. The graph first reduces the
 * arcs to two sorted lists of distinct taxa; a taxon's place in its list fixes its horizontal
 * position, so labels and arrow ends meet.
 */
#include "uacontdetailview.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include <graph/grcontext.h>
#include <graph/lines.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {

// Place (from 1) of a taxon in its increasing list.
double uacontplace(const std::vector<std::int32_t>& taxa, std::int32_t t) {
  // A binary search, so the list must be increasing and contain t: in 3, 7, 12 taxon 7 has place
  // 2.
  return static_cast<double>(std::lower_bound(taxa.begin(), taxa.end(), t) - taxa.begin()) + 1;
}

QString uacontname(const Tuacontradiction& d, std::int32_t t) {
  // Taxa count from 1; a number without a name is shown as the number itself.
  return t >= 1 && t <= d.colnames.size() ? d.colnames[t - 1] : QString::number(t);
}

}  // namespace

QString uacliquelabel(std::int32_t cliq, const QString& label) {
  return QString::number(cliq) + QStringLiteral(": ") + label;
}

bool uacontradictionofrow(const std::vector<contraT>& contralist, int row, const Tlevellist& cliques,
                          const TarrayII& BGD, const QStringList& colnames, Tuacontradiction& found) {
  // Rows count from 1, and a refused row leaves found untouched. Testing row < 1 first keeps a
  // negative row out of the unsigned cast.
  if (row < 1 || static_cast<std::size_t>(row) > contralist.size()) return false;
  found.contra = contralist[static_cast<std::size_t>(row) - 1];
  found.arcs = contradictionarcs(found.contra, cliques, BGD);
  found.colnames = colnames;
  return true;
}

std::vector<std::int32_t> uacontradictiontaxa(const std::vector<Tcontraarc>& arcs, bool firsts) {
  // The set drops repeated taxa and also gives the increasing order that uacontplace relies on.
  std::set<std::int32_t> taxa;
  for (const Tcontraarc& a : arcs) taxa.insert(firsts ? a.x : a.y);
  return {taxa.begin(), taxa.end()};
}

void uacontradictiongraph(grcontext& g, const Tuacontradiction& d, bool names, bool repro) {
  const std::vector<std::int32_t> taxlist1 = uacontradictiontaxa(d.arcs, true);
  const std::vector<std::int32_t> taxlist2 = uacontradictiontaxa(d.arcs, false);
  // Without arcs both counts are 0, but then no loop below runs and nothing is divided by them.
  const auto m1 = static_cast<double>(taxlist1.size()), m2 = static_cast<double>(taxlist2.size());
  const auto label = [&](std::int32_t t) { return names ? uacontname(d, t) : QString::number(t); };
  // Each label sits in the middle of one of m1 equal slots: four taxa stand at 0.125, 0.375, 0.625
  // and 0.875, at heights alternating between 0.07 and 0.02.
  for (std::size_t p = 1; p <= taxlist1.size(); ++p)
    addtext(g, (static_cast<double>(p) - 0.5) / m1, 0.02 + 0.05 * static_cast<double>(p % 2), 1, claBlack,
            label(taxlist1[p - 1]), true);
  for (std::size_t p = 1; p <= taxlist2.size(); ++p)
    addtext(g, (static_cast<double>(p) - 0.5) / m2, 0.98 + 0.05 * static_cast<double>(p % 2), 1, claBlack,
            label(taxlist2[p - 1]), true);
  for (const Tcontraarc& a : d.arcs) {
    const double px = (uacontplace(taxlist1, a.x) - 0.5) / m1;
    const double py = (uacontplace(taxlist2, a.y) - 0.5) / m2;
    // The sign of w sets only the direction; both arrows join the same two points.
    if (a.w >= 1)
      addarrow(g, px, 0.1, py, 0.9, 0, claBlue, 8, -1, 0, true);
    else
      addarrow(g, py, 0.9, px, 0.1, 0, claBlue, 8, -1, 0, true);
    // The height is 0.1 + 0.8 / 3, which puts the number on the arrow itself. Widening to 64 bits
    // keeps the absolute value of the smallest 32-bit number representable.
    if (repro)
      addtext(g, px + (py - px) / 3, 0.3666666666666667, 2, claRed, QString::number(std::abs(std::int64_t{a.w})),
              true);
  }
  setviewport(g, -0.2, 1.2, -0.2, 1.2);
}

std::vector<QStringList> uacontradictiontable(const Tuacontradiction& d) {
  std::vector<QStringList> rows;
  rows.push_back({uacliquelabel(d.contra.cliq1, d.contra.levelabel1),
                  uacliquelabel(d.contra.cliq2, d.contra.levelabel2), QStringLiteral("Over/under"),
                  QStringLiteral("Reproducibility")});
  for (const Tcontraarc& a : d.arcs)
    rows.push_back({uacontname(d, a.x), uacontname(d, a.y), a.w < 0 ? QStringLiteral("over") : QStringLiteral("under"),
                    QString::number(std::abs(std::int64_t{a.w}))});
  return rows;
}

}  // namespace vemra
