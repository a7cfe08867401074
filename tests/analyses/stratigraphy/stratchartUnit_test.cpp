#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include <analyses/stratigraphy/stratchartUnit.h>
#include <analyses/stratigraphy/stratpanel.h>
#include <kit/commands.h>

#include "stratchartprogram.h"

namespace vemra {
namespace {

class StratChartWindow : public test::StratChartProgram {
 protected:
  void open(int left = 0, int right = 2) {
    selectdata(left, right, 5);
    ASSERT_TRUE(runcommand(QStringLiteral("MenuItemStratchartClick")));
  }
};

TEST_F(StratChartWindow, LayoutOfTheWindowAndItsPanels) {
  open();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), "Stratigraphic chart");
  EXPECT_EQ(form->height(), 640);
  EXPECT_GE(form->width(), 711);  // wider when a font name needs more room
  EXPECT_EQ(form->topBar->height(), 81);
  EXPECT_EQ(form->panelScroll->height(), 174);
  EXPECT_EQ(form->chartScroll->widget(), static_cast<QWidget*>(form->chartBox));
  EXPECT_EQ(form->heightNumber->geometry(), QRect(96, 39, 57, 22));
  EXPECT_EQ(form->formatCombo->currentText(), "SVG");
  EXPECT_EQ(form->leveltickSpinBox->value(), 11);
  addpanel();
  Tspanel* second = addpanel();
  EXPECT_EQ(second->geometry(), QRect(301, 0, 300, 158));
  EXPECT_EQ(second->xendEdit->geometry(), QRect(220, 105, 70, 18));
  EXPECT_EQ(second->levelsrCheck->text(), "Levels right");
  EXPECT_EQ(second->deletebutton->toolTip(), "Delete");
  EXPECT_EQ(second->depthCombo->count(), 3);
  EXPECT_EQ(second->typecombo->itemText(8), "Lithology");
  EXPECT_EQ(form->chart.chartwidth, 260);
  EXPECT_EQ(form->bitmap.size(), QSize(260, 375));
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

// Every name the font box offers shows whole in it ("Liberation Sans Narrow"
// is the longest of the test fonts), and the controls at its right stand
// beside it, inside the window.
TEST_F(StratChartWindow, FontBoxShowsEveryNameWhole) {
  open();
  const QFontComboBox* box = form->fontnameCombo;
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.frame = true;
  option.subControls = QStyle::SC_All;
  const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
  ASSERT_GT(box->count(), 0);
  for (int i = 0; i < box->count(); ++i)  // the style draws the name 1 pixel inside the field
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)), field.width() - 2) << box->itemText(i).toStdString();
  EXPECT_GT(form->expImageButton->x(), box->geometry().right());
  EXPECT_EQ(form->formatCombo->x(), form->expImageButton->x());
  EXPECT_LT(form->closeButton->geometry().right(), form->topBar->width());
}

TEST_F(StratChartWindow, AddingAndDeletingPanelsKeepsTheLevelRange) {
  open();
  form->depthCheck->setChecked(true);
  Tspanel* first = addpanel();
  EXPECT_EQ(levels(), "50 10");  // depth mode: the smallest level on top
  EXPECT_EQ(first->xstartEdit->text(), "100");  // no scale reset
  first->depthCombo->setCurrentIndex(2);  // B: 1 to 5
  EXPECT_EQ(levels(), "5 1");
  Tspanel* second = addpanel();  // Depth again: widens the range
  EXPECT_EQ(levels(), "50 1");
  second->deletebutton->click();
  EXPECT_EQ(levels(), "5 1");
  form->graphs.first()->deletebutton->click();
  EXPECT_EQ(levels(), "5 1");
  EXPECT_EQ(form->chart.chartwidth, 60);
  EXPECT_TRUE(form->graphs.isEmpty());
}

TEST_F(StratChartWindow, PanelHandlersRedrawAsTheirSettingsSay) {
  open();
  Tspanel* p = addpanel();
  // Data start picks one column; the scale resets from it.
  p->dataCombo->setCurrentIndex(1);
  EXPECT_EQ(p->data2combo->currentIndex(), 1);
  EXPECT_EQ(p->xstartEdit->text() + " " + p->xendEdit->text(), "3.7 18.2");
  // X texts redraw only when they read as numbers.
  p->xstartEdit->setText(QStringLiteral("2"));
  EXPECT_EQ(form->chart.panels[0].xstart, 2);
  p->xstartEdit->setText(QStringLiteral("2x"));
  EXPECT_EQ(form->chart.panels[0].xstarttext, "2x");
  EXPECT_EQ(form->chart.panels[0].xstart, 2);
  // Width and title.
  p->widthEdit->setText(QStringLiteral("150"));
  EXPECT_EQ(form->chart.chartwidth, 210);
  p->widthEdit->setText(QString());
  EXPECT_EQ(form->chart.chartwidth, 210);
  // Moving: the first panel does not move left; right swaps panels and records.
  Tspanel* q = addpanel();
  p->leftbutton->click();
  EXPECT_EQ(form->graphs, (QList<Tspanel*>{p, q}));
  p->rightbutton->click();
  EXPECT_EQ(form->graphs, (QList<Tspanel*>{q, p}));
  EXPECT_EQ(std::pair(p->index, p->x()), std::pair(1, 301));
  EXPECT_EQ(form->chart.panels[1].graphwidth, 150);
  q->rightbutton->click();
  EXPECT_EQ(form->graphs, (QList<Tspanel*>{p, q}));
  // Level boxes take their values and redraw.
  form->heightNumber->setText(QStringLiteral("500"));
  EXPECT_EQ(form->bitmap.height(), 500);
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(StratChartWindow, ZoomScalesThePaintBoxWithinItsLimits) {
  open();
  addpanel();
  for (int i = 0; i < 19; ++i) form->zoominButton->click();  // the 19th is refused
  EXPECT_NEAR(form->chartscale, 55.51, 0.01);
  EXPECT_EQ(form->chartBox->width(), static_cast<int>(160 * form->chartscale));
  EXPECT_EQ(form->bitmap.size(), QSize(160, 375));
  form->chartscale = 1;
  for (int i = 0; i < 19; ++i) form->zoomoutButton->click();
  EXPECT_NEAR(form->chartscale, 0.018, 0.0005);
}

TEST_F(StratChartWindow, MismatchIsReportedOncePerRedrawAndRefusalsKeepThePanels) {
  open();
  addpanel()->depthCombo->setCurrentIndex(2);
  addpanel()->depthCombo->setCurrentIndex(2);
  scope.dialogs.clear();
  open(0, 0);  // one column: both panels name column 3
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"Mismatch between data selection and chart setup"});
  // No data columns: the set is released, panels and settings stay.
  scope.dialogs.clear();
  filldata(4, "G", {"a", "b", "a", "b", "a"}, QStringLiteral("Group"));
  open(4, 4);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{"No data selected"});
  EXPECT_FALSE(form->columns);
  EXPECT_EQ(form->graphs.size(), 2);
  EXPECT_EQ(form->graphs[0]->depthCombo->count(), 3);
  // A panel added without a set lists no columns and draws its frame.
  scope.dialogs.clear();
  EXPECT_EQ(addpanel()->depthCombo->count(), 0);
  EXPECT_TRUE(scope.dialogs.shown().empty());
  // The silent fetch leaves other windows' fetches reporting invalid cells.
  EXPECT_FALSE(mainForm->getcolumns_silent);
}

TEST_F(StratChartWindow, SavesTheBitmapAtChartSizeInTheChosenFormat) {
  QTemporaryDir dir;
  open();
  addpanel();
  form->zoominButton->click();
  form->formatCombo->setCurrentText(QStringLiteral("PNG"));
  // The name typed with another extension gets the chosen format's.
  scope.dialogs.answerfile(dir.filePath(QStringLiteral("chart.svg")));
  form->expImageButton->click();
  QImage saved(dir.filePath(QStringLiteral("chart.png")));
  EXPECT_EQ(saved.size(), QSize(160, 375));
  EXPECT_EQ(form->imSaveDialog.defaultext, "png");
  // Over an existing file of that name the user is asked; No keeps it.
  QFile::resize(dir.filePath(QStringLiteral("chart.png")), 3);
  scope.dialogs.answerfile(dir.filePath(QStringLiteral("chart.svg")));
  scope.dialogs.answerno();
  form->expImageButton->click();
  EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("chart.png"))).size(), 3);
  EXPECT_EQ(scope.dialogs.shown().back().text, "Overwrite " + dir.filePath(QStringLiteral("chart.png")) + "?");
  form->formatCombo->setCurrentText(QStringLiteral("BMP"));
  scope.dialogs.answerfile(dir.filePath(QStringLiteral("chart")));
  form->expImageButton->click();
  EXPECT_EQ(QImage(dir.filePath(QStringLiteral("chart.bmp"))).size(), QSize(160, 375));
  EXPECT_EQ(scope.dialogs.errors(), QStringList{});
}

TEST_F(StratChartWindow, SavesItsOwnSvgAndPdfDocumentsInOneRedraw) {
  QTemporaryDir dir;
  open();
  Tspanel* panel = addpanel();
  panel->dataCombo->setCurrentIndex(1);
  panel->titleEdit->setText(QStringLiteral("A"));
  form->bitmap.fill(Qt::red);  // the export redraws the bitmap too
  for (const char* format : {"SVG", "PDF"}) {
    form->formatCombo->setCurrentText(QLatin1String(format));
    scope.dialogs.answerfile(dir.filePath(QStringLiteral("chart.png")));
    form->expImageButton->click();
    QFile saved(dir.filePath(QStringLiteral("chart.") + QString::fromLatin1(format).toLower()));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << format;
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.startsWith(format[0] == 'S' ? "<svg " : "%PDF-1.4\r\n")) << format;
    EXPECT_TRUE(bytes.contains(format[0] == 'S' ? "<path d=\"M " : " l \r\nS \r\n")) << format;  // the Line
    EXPECT_EQ(form->bitmap.pixelColor(0, 0), QColor(Qt::white));
  }
  EXPECT_EQ(form->chart.exporter, nullptr);
  EXPECT_EQ(scope.dialogs.errors(), QStringList{});
  // A file that cannot be written: one box with the system's text, and what
  // stands under that name is left as it was.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.pdf")));
  scope.dialogs.answerfile(dir.filePath(QStringLiteral("taken.pdf")));
  form->expImageButton->click();
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("taken.pdf"))).isDir());
  EXPECT_EQ(form->chart.exporter, nullptr);
}

TEST_F(StratChartWindow, CloseHidesKeepingThePanels) {
  open();
  addpanel()->titleEdit->setText(QStringLiteral("kept"));
  form->closeButton->click();
  EXPECT_FALSE(form->isVisible());
  open();
  EXPECT_EQ(form->chart.panels[0].title, "kept");
}

}  // namespace
}  // namespace vemra
