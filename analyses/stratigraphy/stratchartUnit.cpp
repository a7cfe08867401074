/*
 * Runs the chart window: its controls edit a Tstratchart, which is drawn into a bitmap that
 * chartBox paints at the zoom scale. Most handlers store their control's value in the chart and
 * call redrawchart, which settles the ranges, fits the bitmap, draws and repaints. Each panel
 * widget in graphs belongs to the record at the same position in chart.panels, linked by the
 * panel's index, so both lists must change together. The level boxes also feed back: writing them
 * runs their handlers, which set the chart's levels.
 */
#include "stratchartUnit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <kit/document.h>
#include <platform/textfile.h>
#include <graph/paintercanvas.h>
#include <graph/rasterexport.h>
#include <numerics/numbertext.h>
#include <numerics/truncate.h>

#include "stratchartpictures.h"
#include "stratexport.h"
#include "stratpanel.h"

namespace vemra {

TstratchartForm* stratchartForm = nullptr;

TstratpaintBox::TstratpaintBox(QWidget* parent, const QImage& bitmap, const double& scale)
    : QWidget(parent), bitmap_(bitmap), scale_(scale) {}

// The zoom is applied here, to the finished bitmap, so zooming needs a repaint but no new drawing
// of the chart.
void TstratpaintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.scale(scale_, scale_);
  p.drawImage(QPointF(0, 0), bitmap_);
}

namespace {
constexpr int panelpitch = 301;  // x distance of neighbouring panels in the strip
constexpr double maxlevel = 99999, maxheight = 99999;
// The position in this list is the format box's index. expImageButtonClick relies on SVG and PDF
// being the first two, as these are exported as documents and the rest as images.
const char* const chartformats[] = {"SVG", "PDF", "JPG", "TIF", "GIF", "PNG", "BMP"};

// Returns the widget so that creating and placing it fit in one expression. Without a width the
// widget is only moved and keeps its own size, as the labels do.
template <typename W>
W* placed(W* w, int x, int y, int width = 0, int height = 0) {
  if (width > 0)
    w->setGeometry(x, y, width, height);
  else
    w->move(x, y);
  return w;
}

QToolButton* imagebutton(QWidget* parent, Tchartpicture picture, int x, int y) {
  auto* b = placed(new QToolButton(parent), x, y, 22, 22);
  b->setIcon(chartpicture(picture));
  return b;
}
}  // namespace

// The order matters: the layout needs topBar from buildtopbar, and FormCreate sizes chartBox and
// panelstrip through fitsize, so both must exist by then.
TstratchartForm::TstratchartForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Stratigraphic chart"));
  resize(711, 640);
  buildtopbar();
  chartScroll = new QScrollArea(this);
  chartBox = new TstratpaintBox(chartScroll, bitmap, chartscale);
  chartScroll->setWidget(chartBox);
  panelScroll = new QScrollArea(this);
  panelScroll->setFixedHeight(174);
  panelstrip = new QWidget(panelScroll);
  panelScroll->setWidget(panelstrip);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar);
  layout->addWidget(chartScroll, 1);
  layout->addWidget(panelScroll);
  connecttopbar();
  FormCreate();
  stratchartstore = this;
}

TstratchartForm::~TstratchartForm() {
  // Another form may have taken over the pointer in the meantime; it is cleared only while it
  // still names this one.
  if (stratchartstore == this) stratchartstore = nullptr;
}

void TstratchartForm::buildtopbar() {
  topBar = new QWidget(this);
  topBar->setFixedHeight(81);
  addgraphButton = placed(new QPushButton(QStringLiteral("Add panel"), topBar), 8, 8, 145, 22);
  heightLabel = placed(new QLabel(QStringLiteral("Chart height:"), topBar), 8, 40);
  heightNumber = placed(new QLineEdit(QStringLiteral("375"), topBar), 96, 39, 57, 22);
  heightNumber->setValidator(new QIntValidator(0, 99999, heightNumber));
  bottomlevelLabel = placed(new QLabel(QStringLiteral("Bottom level:"), topBar), 168, 10);
  bottomlevelNumber = placed(new QLineEdit(QStringLiteral("0"), topBar), 264, 8, 57, 22);
  toplevelLabel = placed(new QLabel(QStringLiteral("Top level:"), topBar), 168, 34);
  toplevelNumber = placed(new QLineEdit(QStringLiteral("0"), topBar), 264, 34, 57, 22);
  depthCheck = placed(new QCheckBox(QStringLiteral("Levels are depths"), topBar), 168, 56, 161, 19);
  leveltickLabel = placed(new QLabel(QStringLiteral("Level tick marks"), topBar), 344, 8);
  leveltickSpinBox = placed(new QSpinBox(topBar), 344, 33, 81, 22);
  leveltickSpinBox->setRange(1, 25);
  leveltickSpinBox->setValue(11);
  fontLabel = placed(new QLabel(QStringLiteral("Font"), topBar), 456, 8);
  // The font box shows every name it offers whole: it is as wide as its
  // longest name needs, and the controls at its right move along.
  fontnameCombo = new QFontComboBox(topBar);
  fontnameCombo->setEditable(false);
  fontnameCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  fontnameCombo->view()->setMinimumWidth(200);
  constexpr int fontroom = 118;  // up to "Save as..."
  const int fontwidth = std::max(fontroom, fontnameCombo->minimumSizeHint().width());
  placed(fontnameCombo, 456, 24, fontwidth, 22);
  // How far the controls right of the font box move. A box that needs 150 pixels gives 150 - 118 =
  // 32, which puts "Save as..." at x 608 instead of 576.
  const int shift = fontwidth - fontroom;
  fontsizeCombo = placed(new QComboBox(topBar), 456, 51, 97, 22);
  fontsizeCombo->setEditable(true);
  for (int size : QFontDatabase::standardSizes()) fontsizeCombo->addItem(QString::number(size));
  expImageButton = placed(new QPushButton(QStringLiteral("Save as..."), topBar), shift + 576, 24, 65, 22);
  formatCombo = placed(new QComboBox(topBar), shift + 576, 51, 65, 22);
  for (const char* format : chartformats) formatCombo->addItem(QLatin1String(format));
  copyButton = imagebutton(topBar, Tchartpicture::copy, shift + 649, 24);
  copyButton->setToolTip(QStringLiteral("Copy"));
  closeButton = imagebutton(topBar, Tchartpicture::close, shift + 681, 24);
  closeButton->setToolTip(QStringLiteral("Close"));
  zoominButton = imagebutton(topBar, Tchartpicture::zoomin, shift + 651, 51);
  zoomoutButton = imagebutton(topBar, Tchartpicture::zoomout, shift + 681, 51);
  // The window is never so narrow that it cuts the bar's last buttons.
  topBar->setMinimumWidth(closeButton->geometry().right() + 9);
}

// Called after buildtopbar has filled in the starting values, so setting those runs no handler.
void TstratchartForm::connecttopbar() {
  connect(addgraphButton, &QPushButton::clicked, this, &TstratchartForm::addgraphButtonClick);
  connect(heightNumber, &QLineEdit::textChanged, this, &TstratchartForm::heightNumberChange);
  connect(bottomlevelNumber, &QLineEdit::textChanged, this, &TstratchartForm::bottomlevelNumberChange);
  connect(toplevelNumber, &QLineEdit::textChanged, this, &TstratchartForm::toplevelNumberChange);
  connect(depthCheck, &QCheckBox::toggled, this, &TstratchartForm::depthCheckChange);
  connect(leveltickSpinBox, &QSpinBox::valueChanged, this, &TstratchartForm::leveltickSpinBoxChange);
  connect(fontnameCombo, &QFontComboBox::currentFontChanged, this,
          &TstratchartForm::fontnameComboChange);
  connect(fontsizeCombo, &QComboBox::currentTextChanged, this, &TstratchartForm::fontsizeComboChange);
  connect(zoominButton, &QToolButton::clicked, this, &TstratchartForm::zoominButtonClick);
  connect(zoomoutButton, &QToolButton::clicked, this, &TstratchartForm::zoomoutButtonClick);
  connect(copyButton, &QToolButton::clicked, this, &TstratchartForm::copyButtonClick);
  connect(closeButton, &QToolButton::clicked, this, &TstratchartForm::closeButtonClick);
  connect(expImageButton, &QPushButton::clicked, this, &TstratchartForm::expImageButtonClick);
}

void TstratchartForm::FormCreate() {
  // The handlers are already connected. Without the blocks, setting the two boxes would write to
  // the chart and redraw it.
  const QSignalBlocker b1(fontnameCombo), b2(fontsizeCombo);
  fontnameCombo->setCurrentFont(QFont(chart.fontname));
  fontsizeCombo->setCurrentText(QStringLiteral("9"));
  fitsize();
}

Tspanelsettings& TstratchartForm::settings(const Tspanel* panel) {
  return chart.panels[static_cast<std::size_t>(panel->index)];
}

void TstratchartForm::execute() {
  // chart.columns is a plain pointer into the set that columns owns. It is dropped before the
  // fetch, which may replace that set, and stays null if the fetch fails or brings no columns.
  chart.columns = nullptr;
  const bool fetched = document().getcolumnsandtexts(columns);
  if (!fetched) return;
  if (columns->numcolumns == 0) {
    dialogs().showerror(QStringLiteral("No data selected"));
    columns.reset();
    return;
  }
  chart.columns = columns.get();
  // The reset takes every panel's X range from the new data. The level range is not bracketed anew
  // here.
  redrawchart(true);
  show();
  raise();
}

// Adds the widget and its record but does not redraw or adjust the levels; addgraphButtonClick
// does that afterwards.
void TstratchartForm::addgraph() {
  QStringList names;
  if (columns)
    for (const TcolumnP& c : columns->columnlist) names << c->name;
  auto* panel = new Tspanel(panelstrip, names);
  // The widget's position in graphs and, after addpanel below, also its record's position in
  // chart.panels. settings depends on the two being equal.
  panel->index = static_cast<int>(graphs.size());
  panel->move(panel->index * panelpitch, 0);
  connectpanel(panel);
  chart.addpanel();
  graphs.append(panel);
  panel->show();
}

void TstratchartForm::connectpanel(Tspanel* panel) {
  // Ties a control's signal to a handler that takes the panel, dropping the signal's own
  // arguments; the handlers read the new value from the control. The panel is captured rather than
  // its index, because the index changes when panels are moved or deleted.
  const auto on = [this, panel](auto* control, auto signal, void (TstratchartForm::*handler)(Tspanel*)) {
    connect(control, signal, this, [this, panel, handler] { (this->*handler)(panel); });
  };
  on(panel->widthEdit, &QLineEdit::textChanged, &TstratchartForm::widthEditChange);
  on(panel->titleEdit, &QLineEdit::textChanged, &TstratchartForm::titleEditChange);
  on(panel->depthCombo, &QComboBox::currentIndexChanged, &TstratchartForm::depthComboChange);
  on(panel->dataCombo, &QComboBox::currentIndexChanged, &TstratchartForm::dataComboChange);
  on(panel->data2combo, &QComboBox::currentIndexChanged, &TstratchartForm::data2ComboChange);
  on(panel->typecombo, &QComboBox::currentIndexChanged, &TstratchartForm::typeComboChange);
  on(panel->xstartEdit, &QLineEdit::textChanged, &TstratchartForm::xstartEditChange);
  on(panel->xendEdit, &QLineEdit::textChanged, &TstratchartForm::xendEditChange);
  on(panel->levelsCheck, &QCheckBox::toggled, &TstratchartForm::levelsCheckChange);
  on(panel->levelsrCheck, &QCheckBox::toggled, &TstratchartForm::levelsrCheckChange);
  on(panel->deletebutton, &QToolButton::clicked, &TstratchartForm::deleteButtonClick);
  on(panel->leftbutton, &QToolButton::clicked, &TstratchartForm::leftButtonClick);
  on(panel->rightbutton, &QToolButton::clicked, &TstratchartForm::rightButtonClick);
}

// Must run after each change of the chart's size or zoom and before a canvas is opened on the
// bitmap. It resizes, but draws no chart.
void TstratchartForm::fitsize() {
  // At least 1 by 1, since an image with a zero side would be a null image that cannot be painted
  // on.
  const QSize size(std::max(chart.chartwidth, 1), std::max(chart.chartheight, 1));
  if (bitmap.size() != size) {
    // A new QImage holds undefined pixels until it is filled. Its size follows the chart alone;
    // the zoom affects only chartBox.
    bitmap = QImage(size, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::white);
  }
  chartBox->resize(static_cast<int>(chart.chartwidth * chartscale), static_cast<int>(chart.chartheight * chartscale));
  // Three panels make the strip 903 pixels wide; without panels it keeps a width of 1.
  panelstrip->resize(std::max(1, static_cast<int>(graphs.size()) * panelpitch), 158);
}

void TstratchartForm::redrawchart(bool resetscale) {
  // Settled even while redraws are held, so the ranges and X texts in the records are up to date
  // at once.
  const bool mismatch = chart.settlescales(resetscale);
  // While redraws are held, the request is only noted. A later request overwrites an earlier one,
  // including its resetscale.
  if (heldredraw_) {
    *heldredraw_ = {true, resetscale};
    return;
  }
  // settlescales has just rewritten the X texts in the records, and the boxes have to follow.
  if (resetscale)
    for (Tspanel* panel : graphs) panel->showxtexts(settings(panel));
  fitsize();
  {
    // The block ends the canvas's hold on the bitmap before the box is repainted and a message can
    // open.
    TpainterCanvas canvas(bitmap);
    chart.drawchart(canvas);
  }
  chartBox->update();
  if (mismatch) dialogs().showerror(QStringLiteral("Mismatch between data selection and chart setup"));
}

// Each setText that changes the text runs the box's handler, which reads the number back into the
// chart and redraws. The first call therefore draws once with the new bottom level and the old top
// level.
void TstratchartForm::showlevels(double bottoml, double topl) {
  bottomlevelNumber->setText(floattostr(bottoml));
  toplevelNumber->setText(floattostr(topl));
}

// Replaces the level range, including levels typed by hand. The chart's own fields are not
// assigned here; they get their values through the handlers of the two boxes.
void TstratchartForm::rebracket() {
  double b = 0, t = 0;
  bracketlevels(b, t);
  showlevels(b, t);
}

// Widens the range without narrowing it, so levels typed further out than the data stay. Here the
// chart's fields are set first and the boxes follow.
void TstratchartForm::extendlevels() {
  chart.extendlevels();
  showlevels(chart.bottomlevel, chart.toplevel);
}

void TstratchartForm::addgraphButtonClick() {
  addgraph();
  // The first panel sets the level range from its data. Later panels only widen it, which keeps
  // the range already in use.
  if (graphs.size() == 1)
    rebracket();
  else
    extendlevels();
  redrawchart(false);
}

namespace {
// The value of a number box: its text as a number (either decimal mark), within
// -limit..limit; false for an empty or unreadable text.
bool boxvalue(const QLineEdit* box, double limit, double& value) {
  // Read into a local first, so an unreadable text leaves the caller's value alone; the level
  // handlers pass the chart's fields directly.
  double read = 0;
  if (!editnumber(box->text(), read)) return false;
  // With a limit of 99999, a text of 2147483647, the bound of a range without levels, becomes
  // 99999.
  value = std::clamp(read, -limit, limit);
  return true;
}
}  // namespace

void TstratchartForm::heightNumberChange() {
  double height = 0;
  if (!boxvalue(heightNumber, maxheight, height)) return;
  // A typed 0 becomes 1, and a fraction is cut off.
  chart.chartheight = static_cast<int>(truncate(std::max(height, 1.0)));
  redrawchart(false);
}

void TstratchartForm::bottomlevelNumberChange() {
  if (!boxvalue(bottomlevelNumber, maxlevel, chart.bottomlevel)) return;
  redrawchart(false);
}

void TstratchartForm::toplevelNumberChange() {
  if (!boxvalue(toplevelNumber, maxlevel, chart.toplevel)) return;
  redrawchart(false);
}

void TstratchartForm::depthCheckChange() {
  // The mode must be set before the bracketing, as it decides which end of the range is the
  // bottom.
  chart.depth = depthCheck->isChecked();
  rebracket();
  redrawchart(false);
}

void TstratchartForm::leveltickSpinBoxChange() {
  chart.levelticks = leveltickSpinBox->value();
  redrawchart(false);
}

void TstratchartForm::fontnameComboChange() {
  chart.fontname = fontnameCombo->currentFont().family();
  redrawchart(false);
}

void TstratchartForm::fontsizeComboChange() {
  double size = 0;
  // The box is editable, so any text can arrive; sizes outside the range above 0 up to 1000 leave
  // the last one in use.
  if (!editnumber(fontsizeCombo->currentText(), size) || !(size > 0 && size <= 1000)) return;
  chart.fontsizevalue = size;
  redrawchart(false);
}

void TstratchartForm::zoominButtonClick() {
  // The limit is tested before the step, so a scale of 50 can still grow to 62.5. In the same way,
  // zooming out from 0.02 ends at 0.016.
  if (chartscale <= 50) chartscale *= 1.25;
  fitsize();
  chartBox->update();
}

void TstratchartForm::zoomoutButtonClick() {
  if (chartscale >= 0.02) chartscale /= 1.25;
  fitsize();
  chartBox->update();
}

// Copies the chart at its own pixel size, whatever the zoom.
void TstratchartForm::copyButtonClick() { QGuiApplication::clipboard()->setImage(bitmap); }

void TstratchartForm::closeButtonClick() { hide(); }

void TstratchartForm::expImageButtonClick() {
  const int format = formatCombo->currentIndex();
  if (format < 0) return;
  const QString extension = QString::fromLatin1(chartformats[format]).toLower();
  imSaveDialog.filter = QStringLiteral("%1 image (*.%2)").arg(QLatin1String(chartformats[format]), extension);
  imSaveDialog.title = QStringLiteral("Export chart");
  imSaveDialog.filterindex = 1;
  imSaveDialog.defaultext = extension;
  imSaveDialog.filename.clear();
  if (!dialogs().savedialog(imSaveDialog)) return;
  QString path = imSaveDialog.filename;
  // The dialog asked before overwriting the name it returned; a name it
  // returned with another extension is changed here, and asked about here.
  const QFileInfo chosen(path);
  if (chosen.suffix().compare(extension, Qt::CaseInsensitive) != 0) {
    // The part after the last dot is replaced, or the extension is appended if there is none: for
    // SVG, "a.b.png" becomes "a.b.svg" and "chart" becomes "chart.svg". A suffix that differs only
    // in case, as in "chart.SVG", is kept.
    const QString base = chosen.suffix().isEmpty() ? path : path.left(path.size() - chosen.suffix().size() - 1);
    path = base + QLatin1Char('.') + extension;
    if (QFileInfo::exists(path) && !dialogs().confirm(QStringLiteral("Overwrite %1?").arg(path))) return;
  }
  QByteArray bytes;
  QString error;
  // SVG and PDF are drawn afresh into a document; the other formats encode the bitmap as it
  // stands.
  if (format < 2) {
    if (!exportdocument(format == 0 ? Tstratformat::svg : Tstratformat::pdf, bytes, error)) {
      dialogs().showerror(error);
      return;
    }
  } else if (!encodeimage(bitmap, extension, bytes, error)) {
    dialogs().showerror(error);
    return;
  }
  // Reached only once the bytes are complete, so a failed export does not touch an existing file.
  if (!writefilesafely(path, bytes, error)) dialogs().showerror(error);
}

// Returns false with error set when the drawing throws. A column mismatch is reported but does not
// fail the export: the document is still made, with the panels concerned as frames.
bool TstratchartForm::exportdocument(Tstratformat format, QByteArray& document, QString& error) {
  fitsize();
  bool mismatch = false, made = true;
  try {
    TpainterCanvas canvas(bitmap);
    document = chart.exportchart(canvas, format, mismatch);
  } catch (const std::exception& e) {
    error = QString::fromLocal8Bit(e.what());
    made = false;
  }
  // The export also drew into the window's bitmap, so the box is repainted, even after a failure.
  chartBox->update();
  if (mismatch) dialogs().showerror(QStringLiteral("Mismatch between data selection and chart setup"));
  return made;
}

void TstratchartForm::widthEditChange(Tspanel* panel) {
  Tspanelsettings& s = settings(panel);
  // The text is kept even when it is not a number, while the width in use changes only with a
  // readable one, limited to 0 to 9999.
  s.width = panel->widthEdit->text();
  std::int32_t width = 0;
  if (!editinteger(s.width, width)) return;  // empty
  chart.setpanelwidth(panel->index, std::clamp(width, 0, 9999));
  redrawchart(false);
}

void TstratchartForm::titleEditChange(Tspanel* panel) {
  settings(panel).title = panel->titleEdit->text();
  redrawchart(false);
}

void TstratchartForm::depthComboChange(Tspanel* panel) {
  settings(panel).level = panel->depthCombo->currentIndex();
  // Another level column means another level range, so levels typed by hand are replaced, and the
  // redraw below also resets the X ranges.
  rebracket();
  redrawchart(true);
}

void TstratchartForm::dataComboChange(Tspanel* panel) {
  Tspanelsettings& s = settings(panel);
  s.datastart = panel->dataCombo->currentIndex();
  {
    // Choosing a first column also makes it the last one. The block keeps data2ComboChange from
    // redrawing in between, so dataend has to be set by hand below.
    const QSignalBlocker blocked(panel->data2combo);
    panel->data2combo->setCurrentIndex(s.datastart);
  }
  s.dataend = panel->data2combo->currentIndex();
  redrawchart(true);
}

void TstratchartForm::data2ComboChange(Tspanel* panel) {
  settings(panel).dataend = panel->data2combo->currentIndex();
  redrawchart(true);
}

void TstratchartForm::typeComboChange(Tspanel* panel) {
  settings(panel).type = panel->typecombo->currentIndex();
  // The scale is reset because the range depends on the type: stacked and later types take 0 to
  // 100, the others the extent of their data.
  redrawchart(true);
}

void TstratchartForm::xstartEditChange(Tspanel* panel) { xtextchange(panel->xstartEdit, settings(panel).xstarttext); }

void TstratchartForm::xendEditChange(Tspanel* panel) { xtextchange(panel->xendEdit, settings(panel).xendtext); }

// The text is stored in any case, but a half-typed number such as "-" causes no redraw and leaves
// the range in use.
void TstratchartForm::xtextchange(const QLineEdit* box, QString& text) {
  text = box->text();
  double value = 0;
  if (editnumber(text, value)) redrawchart(false);
}

void TstratchartForm::levelsCheckChange(Tspanel* panel) {
  settings(panel).levelsleft = panel->levelsCheck->isChecked();
  redrawchart(false);
}

void TstratchartForm::levelsrCheckChange(Tspanel* panel) {
  settings(panel).levelsright = panel->levelsrCheck->isChecked();
  redrawchart(false);
}

// Restores the rule that a panel's index is its position in graphs. It must follow every removal
// or swap, or settings would return another panel's record.
void TstratchartForm::placepanels() {
  for (int i = 0; i < graphs.size(); ++i) {
    graphs[i]->index = i;
    graphs[i]->move(i * panelpitch, 0);
  }
}

void TstratchartForm::deleteButtonClick(Tspanel* panel) {
  const int i = panel->index;
  chart.removepanel(i);
  graphs.removeAt(i);
  panel->hide();
  // The call comes from a button on this very panel, so deleting it at once would destroy the
  // sender in the middle of its signal. It is hidden now and deleted when control returns to the
  // event loop.
  panel->deleteLater();
  placepanels();
  fitsize();
  // With no panel left there are no levels to bracket, and the level boxes keep their last values.
  if (!graphs.isEmpty()) rebracket();
  redrawchart(false);
}

// Swaps the neighbours i and i + 1 in both lists, so i + 1 must exist; the two button handlers
// check this. The chart's width stays the same.
void TstratchartForm::swappanels(int i) {
  std::swap(chart.panels[static_cast<std::size_t>(i)], chart.panels[static_cast<std::size_t>(i) + 1]);
  graphs.swapItemsAt(i, i + 1);
  placepanels();
}

void TstratchartForm::leftButtonClick(Tspanel* panel) {
  if (panel->index > 0) swappanels(panel->index - 1);
  redrawchart(false);
}

void TstratchartForm::rightButtonClick(Tspanel* panel) {
  if (panel->index < graphs.size() - 1) swappanels(panel->index);
  redrawchart(false);
}

// Deletes the widgets at once, unlike deleteButtonClick, so it must not be called from a signal of
// one of the panels. The records go through removepanel so that chartwidth shrinks with them. It
// does not redraw.
void TstratchartForm::removepanels() {
  for (Tspanel* panel : graphs) delete panel;
  graphs.clear();
  while (!chart.panels.empty()) chart.removepanel(static_cast<int>(chart.panels.size()) - 1);
  fitsize();
}

}  // namespace vemra
