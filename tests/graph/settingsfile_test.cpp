/*
 * Drives the open and save buttons of a graph preference form and checks how a settings file of 33
 * tagged values moves into and out of the graph. Files are either built value by value, with one
 * value swappable for raw bytes, or written by the program itself. The fixture scripts the file
 * dialogs, counts rebuilds and can serialise the graph's settings to bytes, so that "nothing
 * changed" and "everything came back" both become a byte comparison.
 */
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include <graph/settingsfile.h>
#include <graph/valuestream.h>

#include "../support/scripteddialogs.h"
#include "graphpreffixture.h"
#include "valuebytes.h"

namespace vemra {
namespace {

// The 33 values of a settings file, sound ones by default.
struct Tprfvalues {
  // height, width, xscalestart, yscalestart, ellipselevel, symbolsize,
  // xscaleend, yscaleend, colorscalemin, colorscalemax, contourmin,
  // contourspace, repel
  double numbers[13] = {300, 400, -1, -2, 90, 2, 11, 12, 0, 5, 1, 0.5, 20};
  // vertfontrotation, mintick, mintick2, penwidth, colorscheme, discretecolorscheme
  std::int32_t integers[6] = {45, 7, 8, 2, 3, 1};
  // Value 20 of the file. The type of each member decides how its value is encoded, so making this
  // a double would change the bytes written.
  float fontsize = 14;
  // grid, axes, colorbar, centerAx, colors, colorscale, pointsymbols, filledpoly, frame
  bool flags[9] = {true, false, false, true, false, true, true, true, false};
  QString texts[4] = {QStringLiteral("Depth"), QStringLiteral("\u03b4O"), QStringLiteral("Core 7"),
                      QStringLiteral("DejaVu Sans")};

  // The file; value k (from 1) replaced by the raw bytes, and only the first
  // `count` values written.
  QByteArray bytes(int k = 0, const QByteArray& raw = {}, int count = 33) const {
    // With k = 0 no index matches, so every value is sound. The raw bytes must bring their own
    // type tag, since they replace the whole encoded value. A count of 29 leaves out the four
    // texts, which gives a truncated file.
    QByteArray out;
    for (int i = 1; i <= count; ++i) {
      // The position picks the array: 1 to 13 are numbers[0..12], 14 to 19 integers[0..5], 20 the
      // font size, 21 to 29 flags[0..8] and 30 to 33 texts[0..3]. Value 15, for example, is
      // integers[1], the x tick count.
      out += i == k ? raw : test::valuebytes([&](Tvaluewriter& w) {
        if (i <= 13)
          w.write(numbers[i - 1]);
        else if (i <= 19)
          w.write(integers[i - 14]);
        else if (i == 20)
          w.write(fontsize);
        else if (i <= 29)
          w.write(flags[i - 21]);
        else
          w.write(texts[i - 30]);
      });
    }
    return out;
  }
};

QByteArray doublebytes(double v) {
  return test::valuebytes([v](Tvaluewriter& w) { w.write(v); });
}

class SettingsFileTest : public test::GraphPrefTest {
 protected:
  SettingsFileTest() {
    // A rebuild would go through this callback, so the counter tells a mere redraw from a
    // recomputed graph.
    g->plotcallback = [this] { ++rebuilds; };
    g->title = QStringLiteral("Before");
  }

  QString path(const QString& name = QStringLiteral("look.prf")) const { return dir.filePath(name); }

  void writefile(const QByteArray& bytes) {
    // WriteOnly truncates, so a short file leaves no tail of a longer one written before it. The
    // destructor closes the file, which flushes the bytes before the form opens it.
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  void open(const QString& file) {
    // The answer has to be queued before the click, because the click runs the handler at once.
    // Processing events afterwards lets pending resizes and repaints happen before a test looks at
    // them.
    scope.dialogs.answerfile(file);
    form->openButton->click();
    QCoreApplication::processEvents();
  }

  // Every member a settings file holds, as the file would hold them.
  QByteArray members() const {
    // The size passed is fixed, so the bytes depend on the graph alone and two snapshots stay
    // comparable after the window was resized.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writesettings(buffer, *g, QSize(1, 1));
    return buffer.data();
  }

  test::TdialogScope scope;
  QTemporaryDir dir;
  int rebuilds = 0;
};

TEST_F(SettingsFileTest, OpeningAppliesEveryValueResizesTheWindowAndRedrawsWithoutRebuilding) {
  writefile(Tprfvalues().bytes());
  const qint64 before = lastrender();
  open(path());
  EXPECT_EQ(scope.dialogs.errors(), QStringList());
  EXPECT_EQ(g->xscalestart, -1);
  EXPECT_EQ(g->yscaleend, 12);
  EXPECT_EQ(g->ellipselevel, 90);
  EXPECT_EQ(g->contourspace, 0.5);
  EXPECT_EQ(g->repel, 20);
  EXPECT_EQ(g->vertfontrotation, 45);
  EXPECT_EQ(g->mintick2, 8);
  EXPECT_EQ(g->penwidth, 2);
  EXPECT_EQ(g->discretecolorscheme, 1);
  EXPECT_EQ(g->fontsize, 14.0f);
  EXPECT_TRUE(g->grid && !g->axes && !g->colorbar && g->centerAx && !g->colors && g->colorscale);
  EXPECT_TRUE(g->pointsymbols && g->filledpoly && !g->frame);
  EXPECT_EQ(g->ylabeltext, QStringLiteral("\u03b4O"));
  EXPECT_EQ(g->title, QStringLiteral("Core 7"));
  EXPECT_EQ(g->font, QStringLiteral("DejaVu Sans"));
  // The paint box, which fills the window, takes the stored size.
  EXPECT_EQ(box->size(), QSize(400, 300));
  // The file stores the height first but QSize takes the width first: numbers[0] = 300 and
  // numbers[1] = 400 become 400 by 300.
  EXPECT_EQ(box->bitmap.size(), QSize(400, 300));
  // The controls show the new values; the graph was drawn, not rebuilt.
  EXPECT_EQ(form->titleEdit->text(), QStringLiteral("Core 7"));
  EXPECT_EQ(form->xtickSpinBox->value(), 7);
  EXPECT_EQ(form->colorCombo->currentIndex(), 3);
  EXPECT_EQ(form->xstartEdit->text(), QStringLiteral("-1"));
  EXPECT_NE(lastrender(), before);
  EXPECT_EQ(rebuilds, 0);
  EXPECT_EQ(form->settingsOpenDialog.filter, QString());
}

TEST_F(SettingsFileTest, SavingThenOpeningRestoresTheGraphBitForBit) {
  // Values such as 0.1, 1/3 and 10.3f have no exact short decimal form, so rounding on the way
  // would show in the byte comparison.
  g->xscalestart = 0.1;
  g->yscalestart = -1e-300;
  g->symbolsize = 1.0 / 3;
  g->fontsize = 10.3f;
  g->colorscheme = 5;
  g->ylabeltext = QStringLiteral("\u00e9");
  // 300 characters do not fit a length held in one byte.
  g->xlabeltext = QString(300, QLatin1Char('m'));
  g->colorbar = false;
  const QByteArray saved = members();
  scope.dialogs.answerfile(path());
  form->saveButton->click();
  EXPECT_EQ(form->settingsSaveDialog.filter, QStringLiteral("prf (*.prf)"));
  EXPECT_EQ(form->settingsSaveDialog.defaultext, QStringLiteral("prf"));

  // The graph and window must differ from the saved state here, or opening the file would prove
  // nothing.
  g->xscalestart = 5;
  g->fontsize = 30;
  g->xlabeltext.clear();
  g->colorbar = true;
  window.resize(500, 350);
  QCoreApplication::processEvents();
  open(path());
  EXPECT_EQ(scope.dialogs.errors(), QStringList());
  EXPECT_EQ(members(), saved);
  EXPECT_EQ(box->size(), QSize(428, 428));
}

TEST_F(SettingsFileTest, TheFileHoldsThePaintBoxSizeFirstAndTheColourBarBeforeTheCentredAxes) {
  window.resize(400, 300);
  QCoreApplication::processEvents();
  // The two flags are set to opposite values, so swapping them in the file would be noticed.
  g->colorbar = true;
  g->centerAx = false;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  writesettings(buffer, *g, displaysize(*g));
  // Reopening for reading puts the position back to the start of the buffer.
  buffer.close();
  buffer.open(QIODevice::ReadOnly);
  Tvaluereader in(buffer);
  double height, width, number;
  in.read(height);
  in.read(width);
  EXPECT_EQ(height, 300);
  EXPECT_EQ(width, 400);
  for (int i = 3; i <= 13; ++i) in.read(number);
  for (int i = 14; i <= 19; ++i) in.readinteger();
  float size;
  in.read(size);
  EXPECT_EQ(size, 11.0f);
  // Initialisers in one declaration run from left to right, so the four reads follow the file's
  // order. As arguments of one call their order would not be guaranteed.
  const bool grid = in.readbool(), axes = in.readbool(), colorbar = in.readbool(), centered = in.readbool();
  EXPECT_FALSE(grid);
  EXPECT_TRUE(axes);
  EXPECT_TRUE(colorbar);
  EXPECT_FALSE(centered);
  for (int i = 25; i <= 29; ++i) in.readbool();
  QString text;
  for (int i = 30; i <= 33; ++i) in.read(text);
  EXPECT_EQ(in.remaining(), 0);
}

TEST_F(SettingsFileTest, IntegerCodedDoublesAndTrailingBytesAreAccepted) {
  // Value 3 is a double, here given as an integer: tag 02, then 05, read as 5.0.
  writefile(Tprfvalues().bytes(3, QByteArray::fromHex("0205")) + "trailing bytes");
  open(path());
  EXPECT_EQ(scope.dialogs.errors(), QStringList());
  EXPECT_EQ(g->xscalestart, 5.0);
  EXPECT_EQ(g->font, QStringLiteral("DejaVu Sans"));
}

// A file that fails, or holds a value the graph cannot use, applies nothing:
// no member, no window size, no redraw.
TEST_F(SettingsFileTest, AFaultyFileAppliesNothing) {
  const QString invalid = QStringLiteral("Invalid property value");
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Tcase {
    int value;
    QByteArray raw;
    int count;
    QString error;
  };
  // Integers after tag 04 are little-endian: a1 86 01 00 is 0x000186a1 = 100001.
  const Tcase cases[] = {
      {21, QByteArray::fromHex("0201"), 33, invalid},  // a Boolean with an integer's tag
      {0, {}, 29, QStringLiteral("Stream read error")},  // ends after the nine Booleans
      {3, doublebytes(nan), 33, invalid},
      {8, doublebytes(-inf), 33, invalid},
      {12, doublebytes(0), 33, invalid},  // contour spacing
      {12, doublebytes(-1), 33, invalid},
      {18, QByteArray::fromHex("0206"), 33, invalid},  // gradient 6
      {18, QByteArray::fromHex("02ff"), 33, invalid},
      {19, QByteArray::fromHex("0204"), 33, invalid},  // group scheme 4
      {15, QByteArray::fromHex("04a1860100"), 33, invalid},  // 100001 ticks
      {16, QByteArray::fromHex("04ffffff7f"), 33, invalid},  // 2^31 - 1 ticks
      {20, QByteArray::fromHex("0f00000000"), 33, invalid},  // font size 0
      {20, QByteArray::fromHex("0f0000c07f"), 33, invalid},  // font size NaN
      {1, doublebytes(0), 33, invalid},
      {2, doublebytes(8001), 33, invalid},
  };
  // One snapshot serves all cases, since each must leave the graph as it was; a value that leaked
  // through would fail the later cases too.
  const QByteArray before = members();
  for (const Tcase& c : cases) {
    writefile(Tprfvalues().bytes(c.value, c.raw, c.count));
    const qint64 rendered = lastrender();
    scope.dialogs.clear();
    open(path());
    EXPECT_EQ(scope.dialogs.errors(), QStringList{c.error}) << c.value;
    EXPECT_EQ(members(), before) << c.value;
    EXPECT_EQ(box->size(), QSize(428, 428)) << c.value;
    EXPECT_EQ(lastrender(), rendered) << c.value;
  }
  // The largest values that pass.
  Tprfvalues edge;
  // One below the refused 100001 ticks; likewise a height of 8000 passes where a width of 8001
  // failed.
  edge.integers[1] = 100000;
  edge.numbers[0] = 8000;
  edge.numbers[1] = 1;
  writefile(edge.bytes());
  scope.dialogs.clear();
  open(path());
  EXPECT_EQ(scope.dialogs.errors(), QStringList());
  EXPECT_EQ(g->mintick, 100000);
}

TEST_F(SettingsFileTest, AGraphThatSizesItselfKeepsItsWindowButTakesTheRest) {
  g->scrollbox = true;
  writefile(Tprfvalues().bytes());
  const qint64 before = lastrender();
  open(path());
  EXPECT_EQ(box->size(), QSize(428, 428));
  EXPECT_EQ(g->xscaleend, 11);
  // 268 / 12 is about 22.33 pixels per unit; had the file's width of 400 been taken, it would be
  // 240 / 12 = 20.
  EXPECT_DOUBLE_EQ(g->scalex, (428 - 2 * 80) / 12.0);  // the new viewport -1..11
  EXPECT_NE(lastrender(), before);
}

TEST_F(SettingsFileTest, CancelledAndFailingDialogsChangeNothing) {
  const QByteArray before = members();
  // An empty file name stands for a cancelled dialog.
  scope.dialogs.answerfile(QString());
  form->openButton->click();
  scope.dialogs.answerfile(QString());
  form->saveButton->click();
  EXPECT_TRUE(scope.dialogs.errors().isEmpty());

  open(path(QStringLiteral("missing.prf")));
  // Asserted rather than expected, because the next line indexes the list.
  ASSERT_EQ(scope.dialogs.errors().size(), 1);
  EXPECT_TRUE(scope.dialogs.errors()[0].startsWith(QStringLiteral("Cannot open file"))) << scope.dialogs.errors()[0].toStdString();
  EXPECT_EQ(members(), before);

  scope.dialogs.answerfile(dir.filePath(QStringLiteral("no/such/folder/look.prf")));
  form->saveButton->click();
  // The list was not cleared, so the earlier open error is still at index 0.
  ASSERT_EQ(scope.dialogs.errors().size(), 2);
  EXPECT_TRUE(scope.dialogs.errors()[1].startsWith(QStringLiteral("Cannot create file")));
}

}  // namespace
}  // namespace vemra
