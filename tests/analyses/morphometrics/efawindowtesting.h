#pragma once
// The outline sheets of the elliptic Fourier window tests: one closed outline
// per row as x y x y ..., the rows named "o1", "o2", ...

#include <cmath>
#include <numbers>
#include <vector>

#include <kit/commands.h>
#include <sheet/sheetlayout.h>
#include <graph/grcontext.h>
#include <platform/findform.h>
#include <platform/grid.h>

#include "../../support/programfixture.h"
#include "../../support/scripteddialogs.h"
#include "../../support/shownresults.h"

namespace vemra::test {

// Outline r of npic points: a wobbly ellipse scaled by 1 + 0.1 r and turned
// by 0.3 r, no two alike.
inline std::vector<double> efaoutlinerow(int r, int npic) {
  std::vector<double> xy;
  const double scale = 1 + 0.1 * r, turn = 0.3 * r;
  for (int p = 0; p < npic; ++p) {
    const double t = 2 * std::numbers::pi * p / npic;
    const double radius = 1 + 0.15 * std::cos(2 * t + 0.7 * r) + 0.04 * (r % 5) * std::sin(3 * t);
    const double x = scale * radius * 1.5 * std::cos(t), y = scale * radius * std::sin(t);
    xy.push_back(x * std::cos(turn) - y * std::sin(turn) + r);
    xy.push_back(x * std::sin(turn) + y * std::cos(turn) - 0.5 * r);
  }
  return xy;
}

class EfaWindowTest : public ProgramTest {
 protected:
  // The outlines in the first data columns, all selected; with groups, a
  // group column after them with the labels given.
  void filloutlines(const std::vector<std::vector<double>>& rows, const QStringList& groups = {}) {
    Tgrid* g = sheet1();
    const int width = static_cast<int>(rows.front().size());
    g->setcolcount(std::max(g->colcount(), firstdatacol + width + 2));
    g->setrowcount(std::max(g->rowcount(), firstdatarow + static_cast<int>(rows.size()) + 1));
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const int row = firstdatarow + static_cast<int>(r);
      g->setcell(namecol, row, QStringLiteral("o%1").arg(r + 1));
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        g->setcell(firstdatacol + static_cast<int>(c), row, QString::number(rows[r][c], 'g', 17));
    }
    if (!groups.isEmpty()) filldata(width, QStringLiteral("g"), groups, QStringLiteral("Group"));
    selectdata(0, width - 1 + (groups.isEmpty() ? 0 : 1), static_cast<int>(rows.size()));
  }
  // Outlines 1..M of npic points.
  void fillstandard(int M, int npic, const QStringList& groups = {}) {
    std::vector<std::vector<double>> rows;
    for (int r = 1; r <= M; ++r) rows.push_back(efaoutlinerow(r, npic));
    filloutlines(rows, groups);
  }
  template <typename F>
  F* open(const char* command) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(command)));
    EXPECT_TRUE(finishwork(60000));
    return existingform<F>(mainForm);
  }
  QStringList errors() const {
    QStringList texts;
    for (const Tshown& s : scope.dialogs.shown())
      if (s.kind == "error") texts << s.text;
    return texts;
  }
  static QStringList items(const QComboBox* c) {
    QStringList s;
    for (int i = 0; i < c->count(); ++i) s << c->itemText(i);
    return s;
  }
  // The one polygon of an outline graph.
  static const grobject* outlineobject(const grcontext& g) {
    for (const grobject& o : g.grobjects)
      if (o.otyp == otype::Polygon) return &o;
    return nullptr;
  }

  TdialogScope scope;
};

}  // namespace vemra::test
