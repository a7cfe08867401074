#pragma once
// Records of columns as the selection gives them, made in the test, and the
// objects of a graph's display list picked by kind.

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QStringList>

#include <initializer_list>
#include <vector>

#include <graph/grcontext.h>
#include <numerics/records.h>
#include <platform/alphacolors.h>

namespace vemra::test {

inline constexpr double M = missingvalue;
inline constexpr TalphaColor blue = 0xFF0000FFu;  // the row labels' colour

// One column: its name and its values (M for a missing one), from block row
// `offset` + 1 on.
struct Tcolumndata {
  QString name;
  std::vector<double> values;
  int offset = 0;
};

// A selection of `rows` rows at grid rows 3, 4, ... named "r1", "r2", ...,
// with the symbol "Dot", black, all in the group "All", and the columns.
inline TcolumnsP testcolumns(int rows, std::initializer_list<Tcolumndata> columns) {
  auto c = std::make_unique<Tcolumns>();
  c->numrows = rows;
  c->gridrows.setlength(rows + 1);
  c->rowcolors.setlength(rows + 1);
  c->group1nums.setlength(rows + 1);
  for (int i = 1; i <= rows; ++i) {
    c->gridrows[i] = i + 2;
    c->rownames << QStringLiteral("r%1").arg(i);
    c->rowsymbols << QStringLiteral("Dot");
    c->rowcolors[i] = 0xFF000000u;
    c->group1nums[i] = 1;
  }
  c->group1rows = c->gridrows;
  c->group1names = QStringList{QStringLiteral("All")};
  c->numgroups1 = 1;
  for (const Tcolumndata& d : columns) {
    auto col = std::make_unique<Tcolumn>();
    col->name = d.name;
    col->nall = static_cast<std::int32_t>(d.values.size());
    col->vec.setlength(col->nall + 1);
    col->gridrows.setlength(col->nall + 1);
    for (int k = 1; k <= col->nall; ++k) {
      col->vec[k] = d.values[static_cast<std::size_t>(k - 1)];
      col->gridrows[k] = d.offset + k + 2;
      col->n += col->vec[k] != M;
    }
    c->columnlist.push_back(std::move(col));
  }
  c->numcolumns = static_cast<std::int32_t>(c->columnlist.size());
  return c;
}

// A selection of the rows of a table (M for a missing cell) at grid rows
// 3, 4, ..., named "r1", "r2", ..., with the symbol "Dot", black, and the
// columns named "c1", "c2", ...
inline Tmyarray testarray(std::initializer_list<std::initializer_list<double>> rows) {
  Tmyarray a;
  a.numrows = static_cast<int>(rows.size());
  a.numcolumns = rows.size() ? static_cast<int>(rows.begin()->size()) : 0;
  a.arr.setlength(a.numrows + 1, a.numcolumns + 1);
  a.rowcolors.setlength(a.numrows + 1);
  a.gridrows.setlength(a.numrows + 1);
  int i = 0;
  for (const auto& row : rows) {
    ++i;
    int j = 0;
    for (double v : row) a.arr[i][++j] = v;
    a.rowcolors[i] = 0xFF000000u;
    a.rownames << QStringLiteral("r%1").arg(i);
    a.rowsymbols << QStringLiteral("Dot");
    a.gridrows[i] = i + 2;
  }
  for (int j = 1; j <= a.numcolumns; ++j) a.colnames << QStringLiteral("c%1").arg(j);
  return a;
}

// The objects of a kind, in display-list order.
inline std::vector<const grobject*> objectsof(const grcontext& g, otype kind) {
  std::vector<const grobject*> found;
  for (const grobject& o : g.grobjects)
    if (o.otyp == kind) found.push_back(&o);
  return found;
}

// A mouse event of the left button at a point of the widget.
inline void mouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&w, &e);
}

// One wheel step away from the user.
inline void wheelup(QWidget& w) {
  QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&w, &e);
}

// A graph on a 428 x 428 bitmap, as the plot windows make it.
struct Ttestgraph {
  QImage bitmap = QImage(428, 428, QImage::Format_ARGB32_Premultiplied);
  grcontextP g = newgraph(&bitmap, nullptr, nullptr);
};

}  // namespace vemra::test
