/*
 * Builds the plot page's widgets and lays them out, and keeps the graph settings button in step
 * with the tab in front. The paint box is made first, then placed in a page beside a new column,
 * and the add functions append controls to that column or to a group inside it. Controls are made
 * without a parent and get one from the layout once it belongs to a widget. Controls receive their
 * starting state before they are returned, so handlers the caller connects later don't run for it.
 */
#include "plotpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <graph/graphprefUnit.h>
#include <graph/paintbox.h>
#include <platform/numberbox.h>

#include "windowkit.h"

namespace vemra {

namespace {

// A paint box whose preferred size is its bitmap's size at creation, so that
// a window laid out at its preferred size shows the bitmap unscaled.
class Tplotbox : public TpaintBox {
 public:
  // The design size is kept apart from the bitmap, so the preferred size stays the same when the
  // bitmap is replaced by one of another size.
  Tplotbox(QWidget* parent, QSize design) : TpaintBox(parent), design_(design) {}
  QSize sizeHint() const override { return design_; }

 private:
  QSize design_;
};

}  // namespace

// A new QImage holds undefined pixels, so it is filled before anything can paint it. The minimum
// size is separate from the preferred one: a box made for 428 by 428 can still be shrunk to 200 by
// 160.
TpaintBox* plotpaintbox(QWidget* parent, QSize bitmap) {
  auto* box = new Tplotbox(parent, bitmap);
  box->bitmap = QImage(bitmap, QImage::Format_ARGB32_Premultiplied);
  box->bitmap.fill(Qt::white);
  box->setMinimumSize(200, 160);
  return box;
}

QWidget* plotpage(TpaintBox* box, QVBoxLayout*& controls) {
  auto* page = new QWidget;
  plotpage(page, box, controls);
  return page;
}

// Only the paint box has a stretch factor, so extra width goes to it while the controls keep their
// preferred width. The column joins the row's layout here, which gives controls added later the
// page as their parent.
void plotpage(QWidget* page, TpaintBox* box, QVBoxLayout*& controls) {
  box->setParent(page);
  auto* row = new QHBoxLayout(page);
  row->addWidget(box, 1);
  controls = new QVBoxLayout;
  row->addLayout(controls);
}

QCheckBox* addcheck(QVBoxLayout* column, const QString& caption, bool checked) {
  auto* box = new QCheckBox(caption);
  box->setChecked(checked);
  column->addWidget(box);
  return box;
}

// Radio buttons under one parent widget exclude each other, so two independent choices need
// separate group boxes.
QRadioButton* addradio(QVBoxLayout* column, const QString& caption, bool checked) {
  auto* radio = new QRadioButton(caption);
  radio->setChecked(checked);
  column->addWidget(radio);
  return radio;
}

QComboBox* addcombo(QVBoxLayout* column, const QString& caption, const QStringList& items, int current) {
  auto* combo = new QComboBox;
  combo->addItems(items);
  // With no items the index stays at -1, even for the default of 0.
  combo->setCurrentIndex(current);
  addlabelled(column, caption, combo);
  return combo;
}

QLabel* addlabelled(QVBoxLayout* column, const QString& caption, QWidget* control) {
  auto* label = new QLabel(caption);
  column->addWidget(label);
  column->addWidget(control);
  return label;
}

QLineEdit* addedit(QVBoxLayout* column, const QString& caption, const QString& text) {
  auto* edit = new QLineEdit(text);
  addlabelled(column, caption, edit);
  return edit;
}

// The returned column is the group box's own layout, so controls added to it become children of
// the box, not of the page around it.
QVBoxLayout* addgroup(QVBoxLayout* column, const QString& caption) {
  auto* group = new QGroupBox(caption);
  column->addWidget(group);
  return new QVBoxLayout(group);
}

QLabel* addvaluerow(QVBoxLayout* column, const QString& caption) {
  auto* value = new QLabel;
  addcaptionrow(column, caption, value, 1);
  return value;
}

QLabel* addcaptionrow(QVBoxLayout* column, const QString& caption, QWidget* control, int stretch) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(caption);
  row->addWidget(label);
  row->addWidget(control, stretch);
  column->addLayout(row);
  return label;
}

QLabel* addgridrow(QGridLayout* grid, const QString& caption, QWidget* control) {
  // The row is read once, before the caption is added: adding the caption grows the count, and a
  // second reading would put the control one row lower.
  const int row = grid->rowCount();
  auto* label = new QLabel(caption);
  grid->addWidget(label, row, 0);
  grid->addWidget(control, row, 1);
  return label;
}

QLabel* addgridvalue(QGridLayout* grid, const QString& caption) {
  auto* value = new QLabel;
  addgridrow(grid, caption, value);
  return value;
}

QLabel* addvaluelabel(QFormLayout* form, const QString& caption) {
  auto* value = new QLabel;
  value->setMinimumWidth(80);
  form->addRow(caption, value);
  return value;
}

QSpinBox* spinbox(int minimum, int maximum, int value) {
  auto* spin = new QSpinBox;
  // The range comes before the value because a spin box starts with 0 to 99: a value of 150 set
  // first would be cut to 99.
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  return spin;
}

QSpinBox* addspin(QVBoxLayout* column, const QString& caption, int minimum, int maximum, int value) {
  QSpinBox* spin = spinbox(minimum, maximum, value);
  addlabelled(column, caption, spin);
  return spin;
}

QDoubleSpinBox* adddoublespin(QVBoxLayout* column, const QString& caption, double minimum, double maximum,
                              double step, int decimals, double value) {
  auto* spin = new Tnumberbox;
  spin->setRange(minimum, maximum);
  spin->setSingleStep(step);
  spin->setDecimals(decimals);
  // Set last, when the range and decimals it is fitted to are in force.
  spin->setValue(value);
  addlabelled(column, caption, spin);
  return spin;
}

std::function<void()> followplotinfront(Tstandardbuttons* buttons, Tresultarea* results,
                                        std::function<grcontext*()> currentgraph) {
  // The graph is looked up at the click, not when the handler is set, so the settings opened
  // belong to the plot then in front.
  buttons->setgraphsettings([currentgraph] {
    if (grcontext* g = currentgraph()) showgraphsettings(*g);
  });
  const auto plotinfront = [buttons, currentgraph] { buttons->graphButton->setEnabled(currentgraph() != nullptr); };
  // With the buttons as context object, the connection ends when they are destroyed. The call
  // after it sets the state for the tab already in front, which sends no signal.
  QObject::connect(results, &QTabWidget::currentChanged, buttons, plotinfront);
  plotinfront();
  return plotinfront;
}

// A plot that lies in front but has no graph yet also gives nullptr, since its entry's graph is
// returned as it is.
grcontext* graphinfront(const Tresultarea* results,
                        std::initializer_list<std::pair<const QWidget*, grcontext*>> graphs) {
  const QWidget* page = results->currentWidget();
  for (const auto& [box, graph] : graphs)
    if (page && page->isAncestorOf(box)) return graph;
  return nullptr;
}

}  // namespace vemra
