// The viewport of the graph preferences window: the four bound edits (and
// the other number edits, which share their gate), pan, zoom, equal axes, and
// the size boxes that resize the owning window.

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>

#include <numerics/numbertext.h>
#include <numerics/truncate.h>

#include "graphprefUnit.h"

#include <QLayout>
#include "viewport.h"

namespace vemra {

namespace {

// The number gate of the edits: nothing is applied while the text begins or
// ends with "," or "." (a number being typed), or is not wholly a finite
// number (with either decimal mark).
bool gatednumber(const QString& text, double& value) {
  const auto separator = [](QChar c) { return c == QLatin1Char(',') || c == QLatin1Char('.'); };
  if (text.isEmpty() || separator(text.front()) || separator(text.back())) return false;
  return editnumber(text, value);
}

// The bound as the plain number text, rounded to as many significant digits as
// the box shows at once: a long number would otherwise show only its tail.
QString fittednumber(const QLineEdit& edit, double value) {
  const QFontMetrics metrics(edit.font());
  const int room = edit.contentsRect().width() - 6;  // the box's inner text margins
  QString text = floattostr(value);
  for (int digits = cellprecision - 1; digits >= 2 && metrics.horizontalAdvance(text) > room; --digits)
    text = generalfloattext(value, digits, 0, localedecimalseparator());
  return text;
}

QPushButton* iconbutton(QWidget* parent, QStyle::StandardPixmap icon) {
  auto* button = new QPushButton(parent);
  button->setIcon(parent->style()->standardIcon(icon));
  return button;
}

}  // namespace

QSize displaysize(const grcontext& g) {
  if (g.paintbox) return g.paintbox->size();
  return g.bitmap ? g.bitmap->size() : QSize();
}

QWidget* TgraphprefForm::viewportgroup() {
  auto* box = new QGroupBox(QStringLiteral("Viewport"), this);
  auto* grid = new QGridLayout(box);
  xstartEdit = new QLineEdit(box);
  xendEdit = new QLineEdit(box);
  ystartEdit = new QLineEdit(box);
  yendEdit = new QLineEdit(box);
  xmarginNumberBox = new QSpinBox(box);
  ymarginNumberBox = new QSpinBox(box);
  xmarginNumberBox->setRange(0, 200);
  ymarginNumberBox->setRange(0, 200);
  const QList<std::pair<QString, QWidget*>> fields{
      {QStringLiteral("X start:"), xstartEdit},
      {QStringLiteral("X end:"), xendEdit},
      {QStringLiteral("Y start:"), ystartEdit},
      {QStringLiteral("Y end:"), yendEdit},
      {QStringLiteral("Left/right margin:"), xmarginNumberBox},
      {QStringLiteral("Top/bot margin:"), ymarginNumberBox}};
  for (int k = 0; k < fields.size(); ++k) {  // start and end (left and right) side by side
    grid->addWidget(new QLabel(fields[k].first, box), k / 2, 2 * (k % 2));
    grid->addWidget(fields[k].second, k / 2, 2 * (k % 2) + 1);
  }

  zoominButton = new QPushButton(QStringLiteral("+"), box);
  zoomoutButton = new QPushButton(QStringLiteral("\u2212"), box);
  leftpanButton = iconbutton(box, QStyle::SP_ArrowLeft);
  rightpanButton = iconbutton(box, QStyle::SP_ArrowRight);
  uppanButton = iconbutton(box, QStyle::SP_ArrowUp);
  downpanButton = iconbutton(box, QStyle::SP_ArrowDown);
  equalButton = new QPushButton(QStringLiteral("Equal axes"), box);
  auto* buttons = new QGridLayout;
  buttons->addWidget(zoominButton, 0, 0);
  buttons->addWidget(zoomoutButton, 1, 0);
  buttons->addWidget(uppanButton, 0, 2);
  buttons->addWidget(leftpanButton, 1, 1);
  buttons->addWidget(rightpanButton, 1, 3);
  buttons->addWidget(downpanButton, 2, 2);
  buttons->addWidget(equalButton, 2, 4);
  grid->addLayout(buttons, 3, 0, 1, 4);
  return box;
}

void TgraphprefForm::bindnumber(QLineEdit* edit, double grcontext::*member, Tpath path, bool positive) {
  // textChanged, not textEdited: pan and zoom work by writing these texts.
  connect(edit, &QLineEdit::textChanged, this, [this, member, path, positive](const QString& text) {
    double value;
    if (!live() || !gatednumber(text, value) || (positive && value <= 0)) return;
    mygrc->*member = value;
    take(path);
  });
}

void TgraphprefForm::connectviewport() {
  bindnumber(xstartEdit, &grcontext::xscalestart, Tpath::rescale);
  bindnumber(xendEdit, &grcontext::xscaleend, Tpath::rescale);
  bindnumber(ystartEdit, &grcontext::yscalestart, Tpath::rescale);
  bindnumber(yendEdit, &grcontext::yscaleend, Tpath::rescale);
  connect(leftpanButton, &QPushButton::clicked, this, [this] { pan(-0.1, 0); });
  connect(rightpanButton, &QPushButton::clicked, this, [this] { pan(0.1, 0); });
  connect(uppanButton, &QPushButton::clicked, this, [this] { pan(0, 0.1); });
  connect(downpanButton, &QPushButton::clicked, this, [this] { pan(0, -0.1); });
  connect(zoominButton, &QPushButton::clicked, this, [this] { zoom(0.4); });
  connect(zoomoutButton, &QPushButton::clicked, this, [this] { zoom(0.625); });
  connect(equalButton, &QPushButton::clicked, this, &TgraphprefForm::equalButtonClick);
  connect(widthNumberBox, &QSpinBox::editingFinished, this,
          [this] { resizeowner(widthNumberBox->value(), true, false); });
  connect(widthNumberBox, &QSpinBox::valueChanged, this, [this](int v) { resizeowner(v, true, true); });
  connect(heightNumberBox, &QSpinBox::editingFinished, this,
          [this] { resizeowner(heightNumberBox->value(), false, false); });
  connect(heightNumberBox, &QSpinBox::valueChanged, this, [this](int v) { resizeowner(v, false, true); });
}

void TgraphprefForm::showviewport() {
  if (!mygrc) return;
  const std::pair<QLineEdit*, double> bounds[] = {{xstartEdit, mygrc->xscalestart},
                                                  {xendEdit, mygrc->xscaleend},
                                                  {ystartEdit, mygrc->yscalestart},
                                                  {yendEdit, mygrc->yscaleend}};
  for (const auto& [edit, value] : bounds) {
    double shown;
    if (gatednumber(edit->text(), shown) && shown == value) continue;
    const QSignalBlocker quiet(edit);
    edit->setText(fittednumber(*edit, value));
    edit->setCursorPosition(0);
  }
}

// Writing an edit applies that one bound through its handler (rescale and
// redraw), so a pan redraws twice. The shift is a fraction of the range
// before the move.
void TgraphprefForm::pan(double xshift, double yshift) {
  if (!mygrc) return;
  const grcontext& g = *mygrc;
  const double dx = xshift * (g.xscaleend - g.xscalestart);
  const double dy = yshift * (g.yscaleend - g.yscalestart);
  if (xshift != 0) {
    xstartEdit->setText(floattostr(g.xscalestart + dx));
    xendEdit->setText(floattostr(g.xscaleend + dx));
  } else {
    ystartEdit->setText(floattostr(g.yscalestart + dy));
    yendEdit->setText(floattostr(g.yscaleend + dy));
  }
}

// The new half-ranges are factor times the old ranges: 0.4 shrinks them to
// 80 %, 0.625 grows them to 125 %, so one undoes the other. Four redraws.
void TgraphprefForm::zoom(double factor) {
  if (!mygrc) return;
  const grcontext& g = *mygrc;
  const double cx = (g.xscaleend + g.xscalestart) / 2, dx = g.xscaleend - g.xscalestart;
  const double cy = (g.yscaleend + g.yscalestart) / 2, dy = g.yscaleend - g.yscalestart;
  xstartEdit->setText(floattostr(cx - factor * dx));
  ystartEdit->setText(floattostr(cy - factor * dy));
  xendEdit->setText(floattostr(cx + factor * dx));
  yendEdit->setText(floattostr(cy + factor * dy));
}

// Widens one range about its centre so that a world unit has the same pixel
// length on both axes.
void TgraphprefForm::equalButtonClick() {
  if (!mygrc) return;
  grcontext& g = *mygrc;
  const QSize shown = displaysize(g);
  const double pw = shown.width() - 2.0 * g.xmargin, ph = shown.height() - 2.0 * g.ymargin;
  const double dx = g.xscaleend - g.xscalestart, dy = g.yscaleend - g.yscalestart;
  // Without a plot area or a range there is no scale to match.
  if (!(pw > 0 && ph > 0 && dx > 0 && dy > 0)) return;
  const double cx = (g.xscaleend + g.xscalestart) / 2, cy = (g.yscaleend + g.yscalestart) / 2;
  if (pw / ph > dx / dy) {
    const double half = pw / ph * dy / 2;
    setviewport(g, cx - half, cx + half, g.yscalestart, g.yscaleend);
  } else {
    const double half = dx * ph / pw / 2;
    setviewport(g, g.xscalestart, g.xscaleend, cy - half, cy + half);
  }
  take(Tpath::rescale);
}

// The owning window is resized so that its paint box, which follows it,
// reaches the value; while the value is being typed (tracking) the bitmap's
// size stands for the paint box's. Windows that size their bitmaps
// themselves (scrollbox) are left alone.
void TgraphprefForm::resizeowner(int value, bool horizontal, bool tracking) {
  if (!live() || mygrc->scrollbox || !mygrc->paintbox || !parentWidget()) return;
  grcontext& g = *mygrc;
  const QSize shown = tracking && g.bitmap ? g.bitmap->size() : g.paintbox->size();
  if (horizontal)
    fitowner(value, shown.height(), shown);
  else
    fitowner(shown.width(), value, shown);
  take(Tpath::rescale);
}

void TgraphprefForm::fitowner(double width, double height, QSize shown) {
  QWidget* owner = parentWidget();
  // The size chosen here is kept even below the least size that the window
  // gives the plot.
  const QSize chosen(int(truncate(width)), int(truncate(height)));
  if (QWidget* box = mygrc->paintbox) box->setMinimumSize(box->minimumSize().boundedTo(chosen));
  if (owner->layout()) owner->layout()->activate();
  owner->resize(int(truncate(width + owner->width() - shown.width())),
                int(truncate(height + owner->height() - shown.height())));
}

}  // namespace vemra
