/*
 * Implements the parts that result windows share. Each tab is registered in sources_ under its
 * page widget with what can be copied from it, and copying looks up the page in front. The button
 * row forwards clicks to the window, the main form or replaceable functions, and the fetch
 * functions read the selection into a new record.
 */
#include "windowkit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>

#include <platform/copytext.h>
#include <platform/gridview.h>
#include <platform/help.h>
#include <platform/markuptext.h>

#include "mainUnit.h"

namespace vemra {

Tresultarea::Tresultarea(QWidget* parent) : QTabWidget(parent) {}

Tgrid* Tresultarea::addgrid(const QString& caption) {
  auto* grid = new Tgrid;
  auto* view = new TgridView(grid);
  // The view becomes the grid's parent, so the grid is deleted along with its tab.
  grid->setParent(view);
  view->gridmodel()->readonly = true;
  addTab(view, caption);
  sources_.insert(view, {grid, nullptr, {}});
  return grid;
}

TmarkupText* Tresultarea::addtext(const QString& caption) {
  auto* text = new TmarkupText;
  addTab(text, caption);
  sources_.insert(text, {nullptr, text, {}});
  return text;
}

void Tresultarea::addpage(QWidget* page, const QString& caption, std::function<QImage()> picture) {
  addTab(page, caption);
  sources_.insert(page, {nullptr, nullptr, std::move(picture)});
}

QString Tresultarea::copytext() const {
  // With no tab, or a page not registered here, value() gives an empty Tsource, and the result is
  // empty text.
  const Tsource source = sources_.value(currentWidget());
  if (source.grid) return gridtotext(*source.grid);
  if (source.text) return htmltotext(source.text->markup());
  return {};
}

void Tresultarea::copy() const {
  const Tsource source = sources_.value(currentWidget());
  // A page without a picture function matches neither branch, so the clipboard keeps its content.
  if (source.grid || source.text)
    QGuiApplication::clipboard()->setText(copytext());
  else if (source.picture)
    QGuiApplication::clipboard()->setImage(source.picture());
}

Tstandardbuttons::Tstandardbuttons(QWidget* window, Tresultarea* results, const QString& helppage)
    : QWidget(window),
      closeButton(new QPushButton(QStringLiteral("Close"), this)),
      copyButton(new QPushButton(QStringLiteral("Copy"), this)),
      printButton(new QPushButton(QStringLiteral("Print"), this)),
      helpButton(new QPushButton(QStringLiteral("Help"), this)),
      graphButton(new QPushButton(QStringLiteral("Graph settings"), this)),
      printlayout(window) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {closeButton, copyButton, printButton, helpButton, graphButton}) row->addWidget(b);
  graphButton->hide();
  // Without a result area oncopy stays empty, and "Copy" does nothing until the window sets it.
  // The lambda holds a plain pointer, so results must live as long as the button can be clicked.
  if (results) oncopy = [results] { results->copy(); };
  connect(closeButton, &QPushButton::clicked, window, &QWidget::close);
  connect(copyButton, &QPushButton::clicked, this, [this] {
    if (oncopy) oncopy();
  });
  // printlayout is read at the click, not captured here, so a window may change it after
  // construction.
  connect(printButton, &QPushButton::clicked, this, [this] { mainForm->printform(printlayout); });
  connect(helpButton, &QPushButton::clicked, this, [window, helppage] { showhelp(window, helppage); });
  connect(graphButton, &QPushButton::clicked, this, [this] {
    if (graphsettings_) graphsettings_();
  });
}

void Tstandardbuttons::setgraphsettings(std::function<void()> open) {
  graphsettings_ = std::move(open);
  // An empty function hides the button again.
  graphButton->setVisible(static_cast<bool>(graphsettings_));
}

TmyarrayP fetcharray(bool acceptempty) {
  TmyarrayP fresh;
  // The return value is not passed on: callers test the record itself for nullptr.
  mainForm->getarray(fresh, acceptempty);
  return fresh;
}

TcolumnsP fetchcolumns() {
  TcolumnsP fresh;
  mainForm->getcolumns(fresh);
  return fresh;
}

}  // namespace vemra
