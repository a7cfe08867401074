/*
 * Lets the user click points on a picture, lists them in a table and draws them over the picture.
 * The vector points is the master copy: updategrid() rebuilds the table from it and paintoverlay()
 * draws from it, so code that changes it has to refresh both. A click sets a point and, with
 * "Lines" ticked, opens a line from it (moving); the next click closes the line and gives the
 * point its angle and length. Points are stored with y counted upwards from the picture's bottom
 * edge, while down and move stay in bitmap coordinates.
 */
#include "measureUnit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <kit/resulthint.h>
#include <kit/windowkit.h>
#include <graph/viewport.h>
#include <platform/copytext.h>
#include <platform/dialogs.h>
#include <platform/grid.h>
#include <platform/gridview.h>
#include <platform/help.h>
#include <platform/imageviewer.h>

#include <cmath>
#include <numbers>

#include "measuretable.h"

namespace vemra {

namespace {

// The colour picker's presets, red first.
const char* const measurecolors[40] = {
    "#ff0000", "#000000", "#ffffff", "#00ff00", "#0000ff", "#ffff00", "#00ffff", "#ff00ff", "#800000", "#008000",
    "#000080", "#808000", "#800080", "#008080", "#808080", "#c0c0c0", "#ff8000", "#ff0080", "#80ff00", "#00ff80",
    "#8000ff", "#0080ff", "#ff8080", "#80ff80", "#8080ff", "#ffff80", "#80ffff", "#ff80ff", "#400000", "#004000",
    "#000040", "#404040", "#a52a2a", "#ffa500", "#ffc0cb", "#4b0082", "#ee82ee", "#f5deb3", "#2e8b57", "#d2691e"};

// The items have a swatch and no text; the colour itself travels as item data, which
// paintoverlay() reads back.
QComboBox* measurecolorpicker(QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (const char* name : measurecolors) {
    QPixmap swatch(16, 16);
    swatch.fill(QColor(QLatin1String(name)));
    box->addItem(QIcon(swatch), QString(), QColor(QLatin1String(name)));
  }
  return box;
}

}  // namespace

TmeasureForm::TmeasureForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // The form deletes itself once a close is accepted, so no pointer to it may be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Measure on image"));
  resize(900, 560);

  auto* toolbar = new QToolBar(this);
  toolbar->addAction(QStringLiteral("Open"), this, [this] {
    Tfiledialog d;
    d.title = QStringLiteral("Open image");
    QStringList patterns;
    for (const QByteArray& f : QImageReader::supportedImageFormats()) patterns << QStringLiteral("*.") + QString::fromLatin1(f);
    d.filter = QStringLiteral("Pictures (%1);;All files (*.*)").arg(patterns.join(QLatin1Char(' ')));
    if (dialogs().opendialog(d)) openimage(d.filename);
  });
  toolbar->addAction(QStringLiteral("Zoom in"), this, [this] { zoom(2.0); });
  toolbar->addAction(QStringLiteral("Zoom out"), this, [this] { zoom(0.5); });
  colorPicker = measurecolorpicker(this);
  toolbar->addWidget(colorPicker);
  QAction* help =
      toolbar->addAction(QStringLiteral("Help"), this, [this] { showhelp(this, QStringLiteral("measureimage.html")); });
  bindhelpkey(this, [help] { help->trigger(); });

  imageView = new TimageViewer(this);
  imageView->overlay = [this](QPainter& p) { paintoverlay(p); };

  grid = new Tgrid(this);
  grid->setcolcount(5);
  grid->setrowcount(2);
  grid->setfixedrows(1);
  grid->setselectionmode(Tselectionmode::rowrange);
  gridview = new TgridView(grid, this);
  // Text typed into the table would not reach points and would be lost at the next updategrid().
  gridview->gridmodel()->readonly = true;
  sethint(gridview, QStringLiteral("Open a picture and click the points on it"));

  copyButton = new QPushButton(QStringLiteral("Copy all"), this);
  deleteButton = new QPushButton(QStringLiteral("Delete point"), this);
  clearButton = new QPushButton(QStringLiteral("Clear all"), this);
  insertButton = new QPushButton(QStringLiteral("Insert point"), this);
  closeButton = new QPushButton(QStringLiteral("Close"), this);
  linesCheck = new QCheckBox(QStringLiteral("Lines"), this);
  linesCheck->setChecked(true);

  auto* side = new QVBoxLayout;
  side->addWidget(gridview, 1);
  auto* row1 = new QHBoxLayout;
  row1->addWidget(copyButton);
  row1->addWidget(deleteButton);
  row1->addWidget(clearButton);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(insertButton);
  row2->addWidget(linesCheck);
  row2->addStretch();
  row2->addWidget(closeButton);
  side->addLayout(row1);
  side->addLayout(row2);
  auto* body = new QHBoxLayout;
  body->addWidget(imageView, 2);
  body->addLayout(side, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(toolbar);
  layout->addLayout(body, 1);

  connect(imageView, &TimageViewer::canvasmousedown, this, &TmeasureForm::canvasdown);
  connect(imageView, &TimageViewer::canvasmousemove, this, &TmeasureForm::canvasmove);
  // A new colour changes nothing but the overlay, so a repaint is enough; qOverload picks the
  // update() without arguments.
  connect(colorPicker, &QComboBox::currentIndexChanged, imageView->viewport(), qOverload<>(&QWidget::update));
  connect(copyButton, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(copyall()); });
  connect(deleteButton, &QPushButton::clicked, this, &TmeasureForm::deletepoint);
  connect(clearButton, &QPushButton::clicked, this, &TmeasureForm::clearall);
  connect(insertButton, &QPushButton::clicked, this, &TmeasureForm::insertpoint);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  // Writes the headers and, as there are no points yet, selects row 1, so that the first click
  // appends.
  updategrid();
}

void TmeasureForm::execute() {
  TmyarrayP fresh = fetcharray();
  // Without an array of at least two columns the window opens with the points it already has.
  if (fresh && fresh->numcolumns >= 2) {
    points = measurepointsfrom(*fresh);
    updategrid();
    // Selects the empty row below the last point, row 4 after three points, so that the next click
    // appends instead of replacing.
    selectrow(static_cast<int>(points.size()) + 1);
  }
  show();
}

// Loads into a local image first, so a file that fails to load leaves the current picture in
// place. The points are kept, but an open line is dropped, as its start refers to the old picture.
bool TmeasureForm::openimage(const QString& path) {
  QImage image;
  if (!image.load(path)) {
    dialogs().showerror(QStringLiteral("Could not open file"));
    return false;
  }
  imbitmap = image;
  hasimage = true;
  moving = false;
  imageView->setbitmap(imbitmap);
  return true;
}

void TmeasureForm::zoom(double factor) { imageView->setbitmapscale(imageView->bitmapscale() * factor); }

QPointF TmeasureForm::bitmap_coords(QPointF canvas) const { return imageView->canvastobitmap(canvas); }

QPointF TmeasureForm::canvas_coords(QPointF bitmap) const { return imageView->bitmaptocanvas(bitmap); }

// Handles both clicks of a measurement. An open line is dealt with first, so its closing click
// sets no new point and may lie outside the picture, whose bounds are checked further down.
void TmeasureForm::canvasdown(QPointF canvas) {
  if (!hasimage) return;
  const QPointF b = bitmap_coords(canvas);
  const auto count = static_cast<int>(points.size());
  if (moving) {
    moving = false;
    // Checked again because execute() can replace the points while a line is open, which may leave
    // moverow beyond the end.
    if (moverow >= 1 && moverow <= count) {
      Tmeasurepoint& p = points[static_cast<std::size_t>(moverow - 1)];
      measureline(down.x(), down.y(), b.x(), b.y(), p.angle, p.length);
    }
    updategrid();
    imageView->viewport()->update();
    return;
  }
  if (b.x() < 0 || b.x() > imbitmap.width() || b.y() < 0 || b.y() > imbitmap.height()) return;
  down = move = b;
  // Turns y over: in a picture 400 px high, a click 100 px below the top is stored as y = 300.
  const Tmeasurepoint point{b.x(), imbitmap.height() - b.y()};
  int a = selectedrow();
  if (a >= 1 && a <= count) {
    // The point is replaced whole, so an angle and length measured from the old position go with
    // it.
    points[static_cast<std::size_t>(a - 1)] = point;
    updategrid();
    selectrow(a + 1);
  } else {
    // The empty last row, or no row of a point selected: the point is appended.
    points.push_back(point);
    // After three points the new one is row 4 and the selection moves on to the empty row 5.
    // updategrid() has to come first, because it creates that row.
    a = count + 1;
    updategrid();
    selectrow(a + 1);
  }
  // Remembers the row of the point just set, since the selection has already moved on when the
  // closing click arrives.
  moverow = a;
  moving = linesCheck->isChecked();
  imageView->viewport()->update();
}

void TmeasureForm::canvasmove(QPointF canvas) {
  // Positions outside the viewport are ignored, so the open line keeps its last end inside the
  // view.
  if (!moving || !imageView->viewport()->rect().contains(canvas.toPoint())) return;
  move = bitmap_coords(canvas);
  imageView->viewport()->update();
}

void TmeasureForm::insertpoint() {
  const int a = selectedrow();
  if (a < 1 || a > static_cast<int>(points.size())) return;
  // Puts a blank point before the selected one. Row a now stands for the blank, and a click with
  // that row selected gives it its position.
  points.insert(points.begin() + (a - 1), Tmeasurepoint{});
  // An open line is dropped because the rows below have shifted and moverow could name another
  // point.
  moving = false;
  updategrid();
  imageView->viewport()->update();
}

void TmeasureForm::deletepoint() {
  const int a = selectedrow();
  // Neither the header (0) nor the empty last row stands for a point, so both are ignored here.
  if (a < 1 || a > static_cast<int>(points.size())) return;
  points.erase(points.begin() + (a - 1));
  moving = false;
  updategrid();
  imageView->viewport()->update();
}

void TmeasureForm::clearall() {
  points.clear();
  moving = false;
  updategrid();
  selectrow(1);
  imageView->viewport()->update();
}

// Takes the text from the table and not from points, so the copy has the number format shown on
// screen.
QString TmeasureForm::copyall() const { return gridtotext(*grid); }

void TmeasureForm::closeEvent(QCloseEvent* event) {
  // Up to three points are given up without a question; from the fourth on the user has to
  // confirm.
  if (points.size() > 3 && !dialogs().confirm(QStringLiteral("Do you really want to close and delete all points?"))) {
    event->ignore();
    return;
  }
  event->accept();
}

void TmeasureForm::updategrid() {
  const std::vector<QStringList> rows = measurerows(points);
  grid->beginupdate();
  // Two rows more than there are points: the header and the empty last row, on which a click
  // appends.
  grid->setrowcount(static_cast<int>(rows.size()) + 2);
  // The loop below writes only the cells a row supplies and leaves the last row alone, so text
  // from a longer earlier table would otherwise remain.
  grid->clearcells(0, 0, 4, grid->rowcount() - 1);
  const QStringList headers{QStringLiteral("#"), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("angle"),
                            QStringLiteral("length")};
  for (int c = 0; c < 5; ++c) grid->setcell(c, 0, headers[c]);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < rows[r].size(); ++c) grid->setcell(c, static_cast<int>(r) + 1, rows[r][c]);
  grid->endupdate();
  if (rows.empty()) selectrow(1);
}

// Gives the top row of the selection, which counts from 1 for points as the header is row 0. A
// result of 0 means no point, and the callers test for it.
int TmeasureForm::selectedrow() const {
  const Tgridrect s = grid->selection();
  return s.top >= 1 ? s.top : 0;
}

void TmeasureForm::selectrow(int row) { grid->setselection({0, row, 4, row}); }

// Draws the points, their numbers and the measured lines in viewport coordinates. Positions are
// converted from the stored ones at each repaint, so the marks follow zooming and scrolling.
void TmeasureForm::paintoverlay(QPainter& painter) const {
  if (!hasimage) return;
  const QColor color = colorPicker->currentData().value<QColor>();
  painter.setPen(QPen(color, 1, Qt::SolidLine));
  painter.setBrush(color);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect client = imageView->viewport()->rect();
  const double height = imbitmap.height();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Tmeasurepoint& p = points[i];
    const QPointF at = canvas_coords({p.x, height - p.y});
    // Only the dot and its number depend on the point being in view; its line is handled below,
    // since it can cross the view from a start outside.
    if (client.contains(at.toPoint())) {
      painter.drawEllipse(at, 2.0, 2.0);
      painter.drawText(QRectF(at.x() - 50, at.y() - 10 - 20, 100, 20), Qt::AlignHCenter | Qt::AlignBottom,
                       QString::number(i + 1));
    }
    if (ismissing(p.angle) || ismissing(p.length) || p.length == 0) continue;
    const double radians = p.angle * std::numbers::pi / 180.0;
    // The angle counts anticlockwise from the right because stored y points up. From (100, 100) an
    // angle of 90 and a length of 50 lead to (100, 150), which in a picture 400 px high is bitmap
    // y 250.
    const QPointF end = canvas_coords({p.x + p.length * std::cos(radians), height - (p.y + p.length * std::sin(radians))});
    double x1 = at.x(), y1 = at.y(), x2 = end.x(), y2 = end.y();
    // Cuts the line to the viewport, as its ends can lie far outside when zoomed in, and skips it
    // if clipline() returns false.
    if (clipline(x1, y1, x2, y2, 0, client.width(), 0, client.height())) painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  }
  // The open line is not yet part of points, so it is drawn separately from its start to the last
  // mouse position.
  if (moving) painter.drawLine(canvas_coords(down), canvas_coords(move));
}

}  // namespace vemra
