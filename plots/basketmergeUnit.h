#pragma once
// The merged basket window ("Merged basket graphics"): one snapshot of the
// graphics basket, or all of them laid over one another, as a live graph
// with its own preferences window, so that it can be restyled, zoomed and
// exported like any other. The basket window finds or creates it as its
// owner and calls execute; closing it frees it with its graph.
//
// A single snapshot is shown with copies of its objects, its viewport,
// ellipse level, symbol size, pen width and axis titles; every other setting
// is a new graph's. The merged view holds copies of the objects of every
// snapshot in basket order (later ones drawn over earlier ones within each
// layer), fitted by autoscale, without axis titles. A rebuild (the graph's
// plotcallback) reads the basket again; the view of a snapshot that has been
// deleted since keeps what it shows and is only drawn again.

#include <QWidget>

#include <graph/basketfile.h>

namespace vemra {

class TpaintBox;
class Tstandardbuttons;

class TbasketmergeForm : public QWidget {
  Q_OBJECT

 public:
  // owner: the basket window, whose snapshots the window shows.
  explicit TbasketmergeForm(QWidget* owner);
  ~TbasketmergeForm() override;

  // Starts a new graph of basket snapshot `index`, or of all snapshots merged
  // for -1, and shows the window (not modal).
  void execute(int index);
  // Clears the graph's objects and merges them again from the basket; the
  // graph's rebuild routine.
  void columnsplot();

  grcontextP grc;
  TpaintBox* mergedBox;
  Tstandardbuttons* buttons;  // "Close", "Copy", "Print" and "Graph settings"

  bool merged = false;  // all snapshots, rather than `snapshot`
  std::weak_ptr<const grcontext> snapshot;

 private:
  const Tsnapshots& basket() const;
};

}  // namespace vemra
