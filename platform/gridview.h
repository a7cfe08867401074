#pragma once
// Shows a Tgrid in a QTableView. Grid row 0 and column 0 become the view's
// column and row headers when the grid has fixed rows or columns; the other
// fixed cells are shown but can be neither selected nor edited. Hidden rows
// and columns are those of height or width 0. The view and the grid keep one
// selection and one focused cell.

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>

#include "grid.h"

namespace vemra {

class TgridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TgridModel(Tgrid* grid, QObject* parent = nullptr);

  Tgrid* grid() const { return grid_; }
  int rowoffset() const { return grid_->fixedrows() > 0 ? 1 : 0; }
  int coloffset() const { return grid_->fixedcols() > 0 ? 1 : 0; }

  // The text shown for a cell; by default its stored text.
  std::function<QString(int c, int r)> displaytext;
  bool readonly = false;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // A cell was changed through the view (typing or a check-box click).
  void celledited(int c, int r);

 private:
  QString shown(int c, int r) const;
  Tgrid* grid_;
};

class TgridView : public QTableView {
  Q_OBJECT

 public:
  explicit TgridView(Tgrid* grid, QWidget* parent = nullptr);

  Tgrid* grid() const { return model_->grid(); }
  TgridModel* gridmodel() const { return model_; }
  // Grid coordinates of a view index, and back.
  int gridcol(const QModelIndex& index) const { return index.column() + model_->coloffset(); }
  int gridrow(const QModelIndex& index) const { return index.row() + model_->rowoffset(); }
  QModelIndex viewindex(int c, int r) const;

 private:
  void syncsizes();
  void syncselectiontogrid();
  void syncselectionfromgrid();

  TgridModel* model_;
  bool syncing_ = false;
};

}  // namespace vemra
