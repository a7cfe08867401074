#pragma once
// What every analysis window shares: the result area (tabs of result grids,
// result texts and plots, with "Copy" of the tab in front), the standard
// buttons, and fetching a new selection without losing the one in use.
//
// A window builds them in its constructor:
//
//   results = new Tresultarea(this);
//   table = results->addgrid(QStringLiteral("Summary"));
//   text = results->addtext(QStringLiteral("Report"));
//   buttons = new Tstandardbuttons(this, results, QStringLiteral("unisummary.html"));
//
// and its execute fetches, checks and computes before it commits:
//
//   TcolumnsP fresh = fetchcolumns();
//   if (!fresh) return;                         // message shown, old results kept
//   if (fresh->numcolumns < 2) { dialogs().showerror(...); return; }
//   ... compute from *fresh into local results ...
//   columns = std::move(fresh);                 // commit; the old record is freed
//   show();

#include <QHash>
#include <QImage>
#include <QTabWidget>

#include <functional>

#include <numerics/records.h>

class QPushButton;

namespace vemra {

class Tgrid;
class TmarkupText;

class Tresultarea : public QTabWidget {
  Q_OBJECT

 public:
  explicit Tresultarea(QWidget* parent = nullptr);

  // A tab showing a result grid (read-only); the grid belongs to the tab.
  Tgrid* addgrid(const QString& caption);
  // A tab showing a result text in the program's result markup.
  TmarkupText* addtext(const QString& caption);
  // A tab showing any other page, such as a plot; "Copy" puts the picture
  // that `picture` returns on the clipboard (no function: copies nothing).
  void addpage(QWidget* page, const QString& caption, std::function<QImage()> picture = {});

  // The text "Copy" takes from the tab in front: a grid as tab-separated
  // text, a result text without its markup; empty for other pages.
  QString copytext() const;
  // Puts the tab in front on the clipboard: its text or its picture.
  void copy() const;

 private:
  struct Tsource {
    Tgrid* grid = nullptr;
    TmarkupText* text = nullptr;
    std::function<QImage()> picture;
  };
  QHash<const QWidget*, Tsource> sources_;
};

// The standard buttons of a result window in one row: "Close", "Copy",
// "Print", "Help" and, once the window has a plot, "Graph settings".
class Tstandardbuttons : public QWidget {
  Q_OBJECT

 public:
  // window: the window served; results: what "Copy" copies (nullptr: set
  // oncopy); helppage: the window's help page, such as "pca.html".
  Tstandardbuttons(QWidget* window, Tresultarea* results, const QString& helppage);

  QPushButton* closeButton;
  QPushButton* copyButton;
  QPushButton* printButton;
  QPushButton* helpButton;
  QPushButton* graphButton;  // hidden until setgraphsettings

  // What "Print" prints: the window's layout control (default: the window).
  QWidget* printlayout;
  // What "Copy" does (default: the result area's tab in front).
  std::function<void()> oncopy;
  // Shows "Graph settings", which then opens the graph preferences of the
  // window's plot through this function.
  void setgraphsettings(std::function<void()> open);

 private:
  std::function<void()> graphsettings_;
};

// The current selection as a new record, or nullptr after the selection's
// message. The record a window already holds is not touched: the window
// replaces it by the new one only once it has accepted it.
TmyarrayP fetcharray(bool acceptempty = false);
TcolumnsP fetchcolumns();

}  // namespace vemra
