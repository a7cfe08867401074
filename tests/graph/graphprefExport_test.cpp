/*
 * Drives the export controls of the graph settings window as a user would and reads the written
 * files back. A test queues a file name for the next file dialog, clicks the button and then
 * checks the file, the messages collected in scope.dialogs and the document fields of the graph.
 * PDF takes a further step, as its own dialog asks for the font type and writes on OK. The last
 * test leaves the window out and calls encodeimage on images in memory.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <graph/ellipses.h>
#include <graph/graphprefUnit.h>
#include <graph/rasterexport.h>
#include <graph/savePDFUnit.h>
#include <graph/symbols.h>
#include <platform/findform.h>

#include "../support/scripteddialogs.h"
#include "graphfixture.h"
#include "graphpreffixture.h"

namespace vemra {
namespace {

using test::GraphPrefTest;

class GraphExportTest : public GraphPrefTest {
 protected:
  GraphExportTest() {
    adddot(*g, 2, 3, 2, 0xFFFF0000u);
    addsquare(*g, 7, 6, 2, 0xFF0000FFu);
    g->title = QStringLiteral("Export");
    plot(*g);
  }

  // "Save as..." in the format of formatCombo's item, answered with the name.
  void saveas(int item, const QString& name) {
    // The combo item selects the format: 0 is SVG, 1 PDF, 2 JPG, 3 TIF, 4 GIF, 5 PNG and 6 BMP.
    // The answer has to be queued before the click, which asks for the file name at once.
    form->formatCombo->setCurrentIndex(item);
    scope.dialogs.answerfile(dir.filePath(name));
    form->expImageButton->click();
  }

  // The Save as PDF dialog that "Save as..." opened, with the font choice.
  TsavePDFForm* pdfdialog() { return existingform<TsavePDFForm>(form); }

  // A deferred delete waits for the event loop, which does not run in a test. Sending it here
  // destroys a closed dialog, so that pdfdialog() finds none and a later export meets no old one.
  static void flushdeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  test::TdialogScope scope;
  QTemporaryDir dir;
};

TEST_F(GraphExportTest, SvgParsesAsXml) {
  saveas(0, QStringLiteral("plot.svg"));
  EXPECT_EQ(scope.dialogs.errors(), QStringList());
  QFile file(dir.filePath(QStringLiteral("plot.svg")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QStringList elements;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement) elements << xml.name().toString();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // value(0) gives an empty string for an empty list, so a file without elements fails the
  // comparison instead of the access.
  EXPECT_EQ(elements.value(0), QStringLiteral("svg"));
  EXPECT_TRUE(elements.contains(QStringLiteral("text")));  // the title
  EXPECT_FALSE(g->svg);
  EXPECT_EQ(g->svgfile, nullptr);
}

TEST_F(GraphExportTest, PdfThroughTheFontDialogPassesQpdf) {
  g->font = QStringLiteral("DejaVu Sans");
  saveas(1, QStringLiteral("truetype.pdf"));
  TsavePDFForm* dialog = pdfdialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save as PDF"));
  EXPECT_TRUE(dialog->truetypeRadio->isChecked());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("truetype.pdf"))));  // not before OK
  dialog->okButton->click();
  flushdeletes();
  EXPECT_EQ(pdfdialog(), nullptr);
  const QString truetype = dir.filePath(QStringLiteral("truetype.pdf"));
  test::expectqpdfcheck(truetype);
  QFile file(truetype);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.contains("/TrueType")) << bytes.left(600).toStdString();
  // The font types exclude each other: the name of the built-in font must not appear in the
  // TrueType file.
  EXPECT_FALSE(bytes.contains("Helvetica"));
  EXPECT_FALSE(g->pdf);
  EXPECT_EQ(g->pdffile, nullptr);

  saveas(1, QStringLiteral("postscript.pdf"));
  pdfdialog()->postscriptRadio->setChecked(true);
  pdfdialog()->okButton->click();
  flushdeletes();
  const QString postscript = dir.filePath(QStringLiteral("postscript.pdf"));
  test::expectqpdfcheck(postscript);
  QFile file2(postscript);
  ASSERT_TRUE(file2.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file2.readAll().contains("/Helvetica"));
  EXPECT_EQ(scope.dialogs.errors(), QStringList());
}

TEST_F(GraphExportTest, ClosingThePdfDialogWritesNothing) {
  saveas(1, QStringLiteral("closed.pdf"));
  pdfdialog()->close();
  flushdeletes();
  EXPECT_EQ(pdfdialog(), nullptr);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("closed.pdf"))));
  EXPECT_FALSE(g->pdf);
}

TEST_F(GraphExportTest, RasterImagesDecodeAtTheSetSize) {
  form->widthNumberBox->setValue(300);
  form->heightNumberBox->setValue(200);
  // Lets the size change from the two boxes take effect before the bitmap is measured.
  QCoreApplication::processEvents();
  ASSERT_EQ(g->bitmap->size(), QSize(300, 200));
  const struct {
    int item;
    const char* name;
    const char* format;
  } cases[] = {{2, "plot.jpg", "jpeg"}, {3, "plot.tif", "tiff"}, {4, "plot.gif", "gif"},
               {5, "plot.png", "png"},  {6, "plot.bmp", "bmp"}};
  for (const auto& c : cases) {
    saveas(c.item, QString::fromLatin1(c.name));
    // Leaves out the 5 characters of "plot.", so the default extension has to be "jpg" or "tif",
    // while the reader names the formats "jpeg" and "tiff".
    EXPECT_EQ(form->imSaveDialog.defaultext, QString::fromLatin1(c.name).mid(5));
    QImageReader reader(dir.filePath(QString::fromLatin1(c.name)));
    EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << c.name << ": " << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(300, 200)) << c.name;
    // The red dot at (2, 3) shows in every format (JPEG only roughly).
    double x = 2, y = 3;
    // toscreen replaces the graph coordinates by pixels in the same variables, which is why they
    // are set anew for each format.
    toscreen(*g, x, y);
    const QColor dot = image.pixelColor(int(x), int(y));
    EXPECT_GT(dot.red(), 180) << c.name;
    EXPECT_LT(dot.green(), 90) << c.name;
  }
  EXPECT_EQ(scope.dialogs.errors(), QStringList());
}

TEST_F(GraphExportTest, FailedExportsShowOneErrorAndLeaveNoDocumentOpen) {
  const QString missing = QStringLiteral("no such folder/plot.");
  // These three formats fail at once, PDF only after OK in its dialog, which makes four errors
  // together.
  for (int item : {0, 2, 5}) saveas(item, missing + form->imSaveDialog.defaultext);
  saveas(1, missing + QStringLiteral("pdf"));
  pdfdialog()->okButton->click();
  flushdeletes();
  EXPECT_EQ(scope.dialogs.errors().size(), 4);
  EXPECT_FALSE(g->svg);
  EXPECT_FALSE(g->pdf);
  EXPECT_EQ(pdfdialog(), nullptr);
  // A later change redraws without writing any document.
  form->gridCheck->setChecked(true);
  // A pointer left over from a failed export would be used by this redraw.
  EXPECT_EQ(g->svgfile, nullptr);

  // Earlier messages are dropped so that the next count covers one export.
  scope.dialogs.clear();
  saveas(2, QStringLiteral("plot.xyz"));  // a JPG export to a name of no image type
  ASSERT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].contains(QStringLiteral("\"xyz\"")));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("plot.xyz"))));
}

TEST_F(GraphExportTest, AnEmptyPlotAreaIsNotExported) {
  // No updatescale follows, so the refusal has to come from the render pass itself.
  g->xmargin = 250;  // wider than half the bitmap: the render pass draws nothing
  for (int item : {0, 2}) saveas(item, QStringLiteral("empty.") + form->imSaveDialog.defaultext);
  saveas(1, QStringLiteral("empty.pdf"));
  pdfdialog()->okButton->click();
  // The margin is put back so that the empty x range alone causes the fourth refusal.
  g->xmargin = 80;
  g->xscalestart = g->xscaleend = 5;  // a viewport of no width, typed in this window
  updatescale(*g);
  saveas(5, QStringLiteral("flat.png"));
  const QString refusal = QStringLiteral("Nothing to export: the plot area is empty");
  EXPECT_EQ(scope.dialogs.errors(), QStringList(4, refusal));
  // A refused export must not leave an empty file either.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(GraphExportTest, EllipsesAreWrittenOnePerLine) {
  // Confidence ellipses of 10 points at 95 % and of 5 points at 90 %, a
  // fixed ellipse (no point count) and one of 2 points (not drawn): two lines.
  g->ellipselevel = 95;
  addellipse(*g, 1.5, -2, 1, 0.25, 0.5, 0, 0xFF000000u, TStrokeDash::Solid, 10, false, false);
  addellipse(*g, 3, 4, 2, 1, 0, 0, 0xFF000000u, TStrokeDash::Solid, 0, false, false);
  addellipse(*g, 3, 4, 2, 1, 0, 0, 0xFF000000u, TStrokeDash::Solid, 2, false, false);
  scope.dialogs.answerfile(dir.filePath(QStringLiteral("ellipses.txt")));
  form->ellipseSpin->setValue(90);  // applies to every ellipse at export time
  form->ellipseSpin->setValue(95);
  form->expEllipsButton->click();
  addellipse(*g, 0, 0, 0.0004, 3e-12, -1.25, 0, 0xFF000000u, TStrokeDash::Solid, 5, false, false);
  form->ellipseSpin->setValue(90);
  scope.dialogs.answerfile(dir.filePath(QStringLiteral("ellipses2.txt")));
  form->expEllipsButton->click();

  QFile first(dir.filePath(QStringLiteral("ellipses.txt")));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  // R: F = qf(0.95, 2, 8); c = 9 * 2 / 8 * F; sqrt(c) = 3.16744104000850,
  // sqrt(0.25 * c) = 1.58372052000425
  EXPECT_EQ(first.readAll(), QByteArray("1.5 -2 3.16744 1.58372 0.5\r\n"));
  QFile second(dir.filePath(QStringLiteral("ellipses2.txt")));
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = second.readAll().split('\n');
  // Two lines and the empty rest after the last line break; the second line belongs to the ellipse
  // of 5 points.
  ASSERT_EQ(lines.size(), 3);
  // R: F = qf(0.90, 2, 3); c = 4 * 2 / 3 * F; sqrt(c * 0.0004) = 0.07633178979809427,
  // sqrt(c * 3e-12) = 6.61052690814835e-06
  EXPECT_EQ(lines[1], QByteArray("0 0 0.0763318 6.61053E-06 -1.25\r"));
  EXPECT_EQ(scope.dialogs.errors(), QStringList());
}

TEST_F(GraphExportTest, AGraphWithoutEllipsesGivesAnEmptyFile) {
  scope.dialogs.answerfile(dir.filePath(QStringLiteral("none.txt")));
  form->expEllipsButton->click();
  QFile file(dir.filePath(QStringLiteral("none.txt")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Having nothing to write is no error: the file is created with no content, and the single
  // message counted below comes from the missing folder.
  EXPECT_EQ(file.size(), 0);

  scope.dialogs.answerfile(dir.filePath(QStringLiteral("no such folder/e.txt")));
  form->expEllipsButton->click();
  EXPECT_EQ(scope.dialogs.errors().size(), 1);
}

TEST(RasterExport, GifOfManyColoursIsReducedTo256) {
  QImage image(64, 48, QImage::Format_RGB32);
  // The largest channel values are 63 * 4 = 252, 47 * 5 = 235 and 110 * 2 = 220, so none wraps,
  // and no two of the 64 * 48 = 3072 pixels share a colour.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x + y) * 2));
  QByteArray bytes;
  QString error;
  ASSERT_TRUE(encodeimage(image, QStringLiteral("GIF"), bytes, error)) << error.toStdString();
  QImage back;
  ASSERT_TRUE(back.loadFromData(bytes, "gif"));
  EXPECT_EQ(back.size(), image.size());
  // Median cut keeps the pixels near their colours: 3,072 colours in 256
  // boxes (giflib works on 5-bit channels, so a box spans a few steps of the
  // gradient). A swapped channel or a wrong palette index is far off.
  int worst = 0;
  double total = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const QRgb a = image.pixel(x, y), b = back.pixel(x, y);
      // The error of a pixel is that of its worst channel. This int hides the message string of
      // the same name inside the loop.
      const int error = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
      worst = std::max(worst, error);
      total += error;
    }
  // The average bounds the overall quality, and the worst pixel catches single wrong entries that
  // an average would hide.
  EXPECT_LE(total / (64 * 48), 12);
  EXPECT_LE(worst, 48);

  // Few colours are kept exactly.
  QImage two(5, 3, QImage::Format_RGB32);
  two.fill(qRgb(10, 20, 30));
  two.setPixel(4, 2, qRgb(250, 1, 2));
  // The format name is accepted in either case. bytes still holds the first GIF, so encodeimage
  // has to replace the content; data added behind it would decode as the old picture.
  ASSERT_TRUE(encodeimage(two, QStringLiteral("gif"), bytes, error));
  ASSERT_TRUE(back.loadFromData(bytes, "gif"));
  EXPECT_EQ(back.pixel(0, 0), qRgb(10, 20, 30));
  EXPECT_EQ(back.pixel(4, 2), qRgb(250, 1, 2));
}

}  // namespace
}  // namespace vemra
