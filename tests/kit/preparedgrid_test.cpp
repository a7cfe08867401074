#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <kit/preparedgrid.h>
#include <kit/windowkit.h>
#include <platform/grid.h>
#include <platform/gridview.h>

namespace vemra {
namespace {

// A table of 3,000 x 3,000 cells filled on a thread of its own and handed to
// a shown result grid in one step: the grid and its view show the prepared
// cells and headers, and the prepared grid, which belongs to this thread,
// takes the old contents away.
TEST(PreparedGrid, AGridFilledOnAnotherThreadIsShownWhole) {
  const std::unique_ptr<TgridView> view(tableview(1, 20, 100));
  Tgrid& shown = *view->grid();
  shown.setrowcount(2);
  shown.setcolcount(2);
  shown.setcell(1, 1, QStringLiteral("old"));
  Tpreparedgrid table;
  std::thread worker([&table] {
    table = prepareresultgrid();
    table->setrowcount(3001);
    table->setcolcount(3001);
    table->setcell(1, 0, QStringLiteral("a"));
    table->setcell(3000, 3000, QStringLiteral("0.5"));
  });
  worker.join();
  EXPECT_EQ(table->thread(), QThread::currentThread());
  showprepared(shown, *table);
  EXPECT_EQ(shown.rowcount(), 3001);
  EXPECT_EQ(shown.fixedrows(), 1);
  EXPECT_EQ(shown.fixedcols(), 1);
  EXPECT_EQ(shown.cells(1, 0), "a");
  EXPECT_EQ(shown.cells(3000, 3000), "0.5");
  EXPECT_EQ(view->model()->rowCount(), 3000);
  EXPECT_EQ(view->model()->data(view->model()->index(2999, 2999)).toString(), "0.5");
  EXPECT_EQ(table->cells(1, 1), "old");
}

// A prepared grid the work drops (a run stopped, failed, or whose window is
// gone) is freed on the interface thread, to which it belongs, never on the
// work's thread.
TEST(PreparedGrid, AGridDroppedOnAnotherThreadIsFreedOnTheInterfaceThread) {
  QThread* freedon = nullptr;
  std::thread worker([&freedon] {
    Tpreparedgrid table = prepareresultgrid();
    QObject::connect(table.get(), &QObject::destroyed, table.get(),
                     [&freedon] { freedon = QThread::currentThread(); }, Qt::DirectConnection);
  });
  worker.join();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(freedon, QThread::currentThread());
}

}  // namespace
}  // namespace vemra
