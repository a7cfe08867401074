#pragma once
// A large result table made on a background task: the work fills a grid of
// its own, off the interface thread, and the hand-back moves what it holds
// into the window's result grid in one step (Tgrid::swapcontents), so that the
// interface thread formats no cell of it.
//
//   task->start([input] {                        // pool thread
//                 Tpreparedgrid table = prepareresultgrid();
//                 table->setrowcount(...); table->setcell(...); ...
//                 return table;
//               },
//               [this](Tpreparedgrid& table) { showprepared(*resultGrid, *table); });

#include <memory>

namespace vemra {

class Tgrid;

using Tpreparedgrid = std::shared_ptr<Tgrid>;

// An empty grid shaped as every result grid (row 0 and column 0 are
// headers), for the work to fill on its own thread; it belongs to the
// interface thread, where it is freed, wherever it is dropped.
Tpreparedgrid prepareresultgrid();

// The prepared cells, sizes and spans put into the shown grid, whose views
// and settings stay; the prepared grid is left with the shown grid's old
// contents.
void showprepared(Tgrid& shown, Tgrid& prepared);

}  // namespace vemra
