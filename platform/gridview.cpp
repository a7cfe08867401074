#include "gridview.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

#include "alphacolors.h"

namespace vemra {

TgridModel::TgridModel(Tgrid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
  connect(grid_, &Tgrid::layoutchanged, this, [this] {
    beginResetModel();
    endResetModel();
  });
  connect(grid_, &Tgrid::contentchanged, this, [this] {
    if (rowCount() > 0 && columnCount() > 0)
      emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, std::max(columnCount() - 1, 0));
    emit headerDataChanged(Qt::Vertical, 0, std::max(rowCount() - 1, 0));
  });
}

int TgridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(grid_->rowcount() - rowoffset(), 0);
}

int TgridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(grid_->colcount() - coloffset(), 0);
}

QString TgridModel::shown(int c, int r) const {
  return displaytext ? displaytext(c, r) : grid_->cells(c, r);
}

QVariant TgridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int c = index.column() + coloffset(), r = index.row() + rowoffset();
  switch (role) {
    case Qt::DisplayRole:
      return grid_->hascheckbox(c, r) ? QVariant() : QVariant(shown(c, r));
    case Qt::EditRole:
      return grid_->cells(c, r);
    case Qt::CheckStateRole:
      if (!grid_->hascheckbox(c, r)) return {};
      return grid_->checkboxstate(c, r) ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole: {
      const TalphaColor color = grid_->cellcolor(c, r);
      return color == 0 ? QVariant() : QVariant(QColor::fromRgba(color));
    }
    default:
      return {};
  }
}

bool TgridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || readonly) return false;
  const int c = index.column() + coloffset(), r = index.row() + rowoffset();
  if (role == Qt::CheckStateRole && grid_->hascheckbox(c, r)) {
    grid_->setcheckboxstate(c, r, value.toInt() == Qt::Checked);
  } else if (role == Qt::EditRole) {
    grid_->setcell(c, r, value.toString());
  } else {
    return false;
  }
  emit celledited(c, r);
  return true;
}

QVariant TgridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const bool horizontal = orientation == Qt::Horizontal;
  const int c = horizontal ? section + coloffset() : 0;
  const int r = horizontal ? 0 : section + rowoffset();
  if (role == Qt::DisplayRole) return shown(c, r);
  if (role == Qt::DecorationRole && horizontal) {
    const QImage picture = grid_->headerpicture(c);
    return picture.isNull() ? QVariant() : QVariant(picture);
  }
  return {};
}

Qt::ItemFlags TgridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const int c = index.column() + coloffset(), r = index.row() + rowoffset();
  if (c < grid_->fixedcols() || r < grid_->fixedrows()) return Qt::ItemIsEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (readonly) return f;
  if (grid_->hascheckbox(c, r)) return f | Qt::ItemIsUserCheckable;
  return f | Qt::ItemIsEditable;
}

TgridView::TgridView(Tgrid* grid, QWidget* parent)
    : QTableView(parent), model_(new TgridModel(grid, this)) {
  setModel(model_);
  horizontalHeader()->setHighlightSections(true);
  verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  connect(grid, &Tgrid::layoutchanged, this, [this] {
    syncsizes();
    syncselectionfromgrid();
  });
  connect(grid, &Tgrid::selectionchanged, this, &TgridView::syncselectionfromgrid);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TgridView::syncselectiontogrid);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) this->grid()->setfocusedcell(gridcol(current), gridrow(current));
          });
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int s, int, int size) {
    if (!syncing_) this->grid()->setcolwidth(s + model_->coloffset(), size);
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int s, int, int size) {
    if (!syncing_) this->grid()->setrowheight(s + model_->rowoffset(), size);
  });
  syncsizes();
  syncselectionfromgrid();
}

QModelIndex TgridView::viewindex(int c, int r) const {
  return model_->index(r - model_->rowoffset(), c - model_->coloffset());
}

void TgridView::syncsizes() {
  syncing_ = true;
  Tgrid* g = grid();
  horizontalHeader()->setVisible(g->fixedrows() > 0);
  verticalHeader()->setVisible(g->fixedcols() > 0);
  horizontalHeader()->setDefaultSectionSize(g->defaultcolwidth());
  verticalHeader()->setDefaultSectionSize(g->defaultrowheight());
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
  if (g->fixedcols() > 0) verticalHeader()->setFixedWidth(std::max(g->colwidth(0), 1));
  if (g->fixedrows() > 0) horizontalHeader()->setFixedHeight(std::max(g->rowheight(0), 1));
  // A model reset gives every section its default size again, so only the
  // rows and columns with a size of their own need setting.
  for (int c = model_->coloffset(); c < g->colcount(); ++c) {
    if (!g->customcolwidth(c) && !isColumnHidden(c - model_->coloffset())) continue;
    const int s = c - model_->coloffset(), w = g->colwidth(c);
    setColumnHidden(s, w == 0);
    if (w > 0 && columnWidth(s) != w) setColumnWidth(s, w);
  }
  for (int r = model_->rowoffset(); r < g->rowcount(); ++r) {
    if (!g->customrowheight(r) && !isRowHidden(r - model_->rowoffset())) continue;
    const int s = r - model_->rowoffset(), h = g->rowheight(r);
    setRowHidden(s, h == 0);
    if (h > 0 && rowHeight(s) != h) setRowHeight(s, h);
  }
  syncing_ = false;
}

void TgridView::syncselectiontogrid() {
  if (syncing_) return;
  const QItemSelection sel = selectionModel()->selection();
  if (sel.isEmpty()) return;
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (const QItemSelectionRange& range : sel) {
    left = std::min(left, range.left());
    top = std::min(top, range.top());
    right = std::max(right, range.right());
    bottom = std::max(bottom, range.bottom());
  }
  syncing_ = true;
  const int co = model_->coloffset(), ro = model_->rowoffset();
  grid()->setselection({left + co, top + ro, right + co, bottom + ro});
  syncing_ = false;
}

void TgridView::syncselectionfromgrid() {
  if (syncing_) return;
  Tgrid* g = grid();
  const Tgridrect rect = g->selection();
  QItemSelection sel;
  const int top = std::max(rect.top - model_->rowoffset(), 0);
  const int bottom = rect.bottom - model_->rowoffset();
  if (g->selectionmode() == Tselectionmode::disjunctcolumns) {
    for (int c = model_->coloffset(); c < g->colcount(); ++c)
      if (g->columnpicked(c))
        sel.select(model_->index(top, c - model_->coloffset()),
                   model_->index(bottom, c - model_->coloffset()));
  } else {
    sel.select(model_->index(top, std::max(rect.left - model_->coloffset(), 0)),
               model_->index(bottom, rect.right - model_->coloffset()));
  }
  syncing_ = true;
  selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
  const QModelIndex focus = viewindex(g->focusedcol(), g->focusedrow());
  if (focus.isValid()) selectionModel()->setCurrentIndex(focus, QItemSelectionModel::NoUpdate);
  syncing_ = false;
}

}  // namespace vemra
