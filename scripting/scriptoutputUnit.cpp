/*
 * Builds a window around a text box, a paint box and a grid, and fills, saves and copies what they
 * hold. Graph objects gather in one graph context tied to the paint box; render turns them into
 * the box's bitmap, which the clipboard and raster files then use, while SVG and PDF files are
 * exported from the context itself. Script routines reach the window through a global pointer,
 * which the constructor sets and the destructor clears.
 */
#include "scriptoutputUnit.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <kit/document.h>
#include <platform/textfile.h>
#include <kit/windowkit.h>
#include <graph/graphprefUnit.h>
#include <graph/matriximage.h>
#include <graph/paintbox.h>
#include <graph/plot.h>
#include <graph/rasterexport.h>
#include <graph/viewport.h>
#include <platform/copytext.h>
#include <platform/dialogs.h>
#include <platform/gridview.h>

#include "scriptUnit.h"

namespace vemra {

TscriptoutputForm* scriptoutputForm = nullptr;

namespace {

// The table: no fixed rows or columns, rows 20 high and columns 80 wide, no
// cell selected, ten rows of five columns to begin with.
TgridView* outputtable() {
  TgridView* view = tableview(0, 20, 80);
  view->grid()->setcolcount(5);
  view->grid()->setrowcount(10);
  view->grid()->setselectionmode(Tselectionmode::none);
  return view;
}

}  // namespace

// Widgets made here without a parent get one when a layout or the tab widget takes them in, so Qt
// deletes them with the window.
TscriptoutputForm::TscriptoutputForm(QWidget* parent)
    : QWidget(parent, Qt::Window),
      tabs(new QTabWidget(this)),
      outputText(new QPlainTextEdit),
      graphicBox(new TpaintBox),
      graphsetButton(new QPushButton(QStringLiteral("Graph settings"))),
      tableGrid(outputtable()),
      closeButton(new QPushButton(QStringLiteral("Close"))),
      copyButton(new QPushButton(QStringLiteral("Copy"))) {
  setWindowTitle(QStringLiteral("Script output"));
  resize(568, 418);
  scriptoutputForm = this;

  tabs->addTab(outputText, QStringLiteral("Text"));
  auto* graphic = new QWidget;
  auto* graphrow = new QHBoxLayout(graphic);
  graphicBox->panzoom = false;
  // A white image stands ready, so Copy and savegraphic have a bitmap even before the first
  // render.
  graphicBox->bitmap = QImage(408, 352, QImage::Format_ARGB32_Premultiplied);
  graphicBox->bitmap.fill(Qt::white);
  graphicBox->setMinimumSize(1, 1);
  graphrow->addWidget(graphicBox, 1);
  auto* panel = new QWidget;
  panel->setFixedWidth(160);
  auto* panelcolumn = new QVBoxLayout(panel);
  panelcolumn->addWidget(graphsetButton);
  panelcolumn->addStretch();
  graphrow->addWidget(panel);
  tabs->addTab(graphic, QStringLiteral("Graphic"));
  tabs->addTab(tableGrid, QStringLiteral("Table"));

  auto* bottom = new QWidget;
  bottom->setFixedHeight(40);
  auto* buttons = new QHBoxLayout(bottom);
  buttons->addWidget(closeButton);
  buttons->addWidget(copyButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs, 1);
  layout->addWidget(bottom);

  grc = newboxgraph(*graphicBox, this);
  updatescale(*grc);
  connect(graphsetButton, &QPushButton::clicked, this, [this] { showgraphsettings(*grc); });
  // Close only hides the window, so scriptoutputForm stays valid for the next script.
  connect(closeButton, &QPushButton::clicked, this, &QWidget::hide);
  connect(copyButton, &QPushButton::clicked, this, &TscriptoutputForm::copy);

  // With this window as its context, the call is dropped if the window is destroyed first.
  // scriptForm is tested when the timer fires, not when it is set.
  if (installeddocument() && !document().startupscript().isEmpty())
    QTimer::singleShot(0, this, [] {
      if (scriptForm) scriptForm->runscript();
    });
}

TscriptoutputForm::~TscriptoutputForm() {
  // The box is a child widget and outlives this destructor body, so it must let go of the graph
  // before the graph is freed.
  graphicBox->graph = nullptr;
  freegraph(grc);
  // A window made later may have taken over the pointer, which then must stay.
  if (scriptoutputForm == this) scriptoutputForm = nullptr;
}

void TscriptoutputForm::appendlines(const QStringList& lines) {
  // Without the test an empty list would join to an empty text, and appending that adds a blank
  // line.
  if (!lines.isEmpty()) outputText->appendPlainText(lines.join(QLatin1Char('\n')));
}

void TscriptoutputForm::cleartext() { outputText->clear(); }

QString TscriptoutputForm::text() const { return outputText->toPlainText(); }

const QImage& TscriptoutputForm::bitmap() const { return graphicBox->bitmap; }

// The update only schedules a paint, so the new bitmap reaches the screen once events are
// processed.
void TscriptoutputForm::render() {
  plot(*grc);
  graphicBox->update();
}

void TscriptoutputForm::redrawgraphic() {
  autoscale(*grc, true, true);
  render();
  // Lets the scheduled paint through while a script keeps the main thread busy. Other waiting
  // events, such as button clicks, are handled here too.
  QCoreApplication::processEvents();
}

void TscriptoutputForm::cleargraphic() { cleargraph(*grc); }

void TscriptoutputForm::setaxes(double x1, double x2, double y1, double y2) {
  setviewport(*grc, x1, x2, y1, y2);
  render();
  QCoreApplication::processEvents();
}

// Row 0 and element 0 are not data, so 3 rows of 4 values have lengths 4 and 5, giving m = 3, n =
// 4 and the axes x 0..4, y -3..0. The width is taken from row 0.
void TscriptoutputForm::drawmatrix(const TarrayDD& a, bool smooth) {
  const std::ptrdiff_t m = a.length() - 1, n = m > 0 ? a[0].length() - 1 : 0;
  double lo = 0, hi = 1;  // the range when every value is missing
  bool any = false;
  for (std::ptrdiff_t i = 1; i <= m; ++i)
    for (std::ptrdiff_t j = 1; j <= n; ++j) {
      const double v = a[i][j];
      if (ismissing(v)) continue;
      // The first present value replaces the default range: 5 then 3 gives lo 3 and hi 5, with
      // neither default 0 nor 1 mixed in.
      lo = any ? std::min(lo, v) : v;
      hi = any ? std::max(hi, v) : v;
      any = true;
    }
  addmatrix(*grc, a, 0, -static_cast<double>(m), static_cast<double>(n), 0, 0, 0, smooth);
  grc->colorscale = true;
  grc->colorscalemin = lo;
  grc->colorscalemax = hi;
  grc->negativey = true;
  setviewport(*grc, 0, static_cast<double>(n), -static_cast<double>(m), 0);
  render();
}

QString TscriptoutputForm::savegraphic(const QString& name) {
  const QString suffix = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
  // A dot counts only after the last slash: in "out.d/plot" the dot is at 3 and the slash at 5, so
  // there is no extension. With neither, -1 > -1 is false as well.
  const bool dotted = name.lastIndexOf(QLatin1Char('.')) > name.lastIndexOf(QLatin1Char('/'));
  if (dotted && (suffix == QLatin1String("svg") || suffix == QLatin1String("pdf"))) {
    const QString failure =
        exportgraph(*grc, name, suffix == QLatin1String("svg") ? Tdocumentkind::svg : Tdocumentkind::pdf);
    // The empty return lets the script go on after this failure, whereas a raster failure is
    // returned and stops it.
    if (!failure.isEmpty()) dialogs().showerror(failure);
    return {};
  }
  const QString extension = dotted ? suffix : QString();
  if (!israsterextension(extension)) return QStringLiteral("Unsupported image format: ") + extension;
  QByteArray bytes;
  QString error;
  // The file is written only if encoding succeeded; both steps report through the same text.
  if (encodeimage(graphicBox->bitmap, extension, bytes, error)) writefilesafely(name, bytes, error);
  return error;
}

void TscriptoutputForm::tablesize(int rows, int cols) {
  Tgrid* grid = tableGrid->grid();
  grid->setrowcount(rows);
  grid->setcolcount(cols);
}

void TscriptoutputForm::tableout(int row, int col, const QString& s) {
  Tgrid* grid = tableGrid->grid();
  // Indexes count from 0, so row 10 needs 11 rows. The table must grow before the cell is set.
  if (row >= grid->rowcount()) grid->setrowcount(row + 1);
  if (col >= grid->colcount()) grid->setcolcount(col + 1);
  grid->setcell(col, row, s);
}

const Tgrid& TscriptoutputForm::table() const { return *tableGrid->grid(); }

void TscriptoutputForm::copy() const {
  // The numbers follow the order of the addTab calls in the constructor; the table, tab 2, falls
  // under default.
  switch (tabs->currentIndex()) {
    case 0: QGuiApplication::clipboard()->setText(outputText->toPlainText()); break;
    case 1: QGuiApplication::clipboard()->setImage(graphicBox->bitmap); break;
    default: QGuiApplication::clipboard()->setText(gridtotext(table())); break;
  }
}

}  // namespace vemra
