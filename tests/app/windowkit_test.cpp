/*
 * Checks the shared parts of an analysis window, its result tabs and its row of standard buttons,
 * on a small window that computes column means. The fixture fills one column, selects it and runs
 * the window once, so each test starts with results on show. The tests then press the buttons and
 * compare the clipboard, the help pages asked for, the printed file and the dialogs. The last one
 * runs the computation again on bad selections.
 */
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <app/sheetlayout.h>
#include <app/windowkit.h>
#include <platform/copytext.h>
#include <platform/dialogs.h>
#include <platform/markuptext.h>
#include <platform/print.h>

#include "../support/helprecorder.h"
#include "../support/programfixture.h"

namespace vemra {
namespace {

// A small analysis window built on the kit: the mean of each selected column.
class TdemoForm : public QWidget {
 public:
  // The order of the add calls fixes the tab numbers the tests use: 0 the table, 1 the text, 2 the
  // plot. The plot page hands out its picture through the callback, here a red 8 by 6 image.
  explicit TdemoForm(QWidget* owner) : QWidget(owner, Qt::Window) {
    results = new Tresultarea(this);
    table = results->addgrid(QStringLiteral("Means"));
    text = results->addtext(QStringLiteral("Report"));
    results->addpage(new QWidget, QStringLiteral("Plot"), [] {
      QImage picture(8, 6, QImage::Format_ARGB32);
      picture.fill(Qt::red);
      return picture;
    });
    buttons = new Tstandardbuttons(this, results, QStringLiteral("demo.html"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(results);
    layout->addWidget(buttons);
  }

  // Both checks come before the first write to the table, and arr is replaced last. A refused
  // selection therefore leaves the table, the text and the record belonging to them as they were.
  void execute() {
    TmyarrayP fresh = fetcharray();
    if (!fresh) return;
    if (fresh->numrows < 2) {
      dialogs().showerror(QStringLiteral("At least 2 rows required"));
      return;
    }
    table->setcolcount(fresh->numcolumns + 1);
    table->setrowcount(2);
    table->setcell(0, 1, QStringLiteral("Mean"));
    QString report;
    // arr counts rows and columns from 1 but colnames from 0, hence j - 1. Table column 0 holds
    // the row label.
    for (int j = 1; j <= fresh->numcolumns; ++j) {
      double sum = 0;
      for (int i = 1; i <= fresh->numrows; ++i) sum += fresh->arr[i][j];
      const QString mean = mainForm->myfloat(sum / fresh->numrows, 5, 2);
      table->setcell(j, 0, fresh->colnames[j - 1]);
      table->setcell(j, 1, mean);
      // The name passes through markupname because it may hold markup characters: "x<y" has to
      // appear as text and not start a tag.
      report += QStringLiteral("<b>") + markupname(fresh->colnames[j - 1]) + QStringLiteral(":</b><ind x=\"100\">") +
                mean + QStringLiteral("<br>");
    }
    text->setmarkup(report);
    arr = std::move(fresh);
    show();
  }

  // The data behind the results on show; empty until a first selection is accepted.
  TmyarrayP arr;
  Tresultarea* results;
  Tgrid* table;
  TmarkupText* text;
  Tstandardbuttons* buttons;
};

class WindowKit : public test::ProgramTest {
 protected:
  // The values 1, 2, 3 give the mean 2. The name holds "<" on purpose, to test the report's
  // markup.
  void SetUp() override {
    ProgramTest::SetUp();
    Tgrid* g = sheet1();
    g->setcell(4, namerow, QStringLiteral("x<y"));
    for (int r = 0; r < 3; ++r) g->setcell(4, firstdatarow + r, QString::number(r + 1));
    g->setselection({4, firstdatarow, 4, firstdatarow + 2});
    demo = new TdemoForm(mainForm);
    demo->execute();
  }
  test::TdialogScope scope;
  TdemoForm* demo = nullptr;
};

TEST_F(WindowKit, CopyTakesTheTabInFront) {
  ASSERT_TRUE(demo->isVisible());
  QClipboard* clipboard = QGuiApplication::clipboard();
  demo->results->setCurrentIndex(0);
  demo->buttons->copyButton->click();
  // The leading tab stands for the empty corner cell. In the report below, the indent is what
  // becomes the tab.
  EXPECT_EQ(clipboard->text(), "\tx<y\r\nMean\t2\r\n");
  demo->results->setCurrentIndex(1);
  demo->buttons->copyButton->click();
  EXPECT_EQ(clipboard->text(), "x<y:\t2\r\n");
  demo->results->setCurrentIndex(2);
  EXPECT_EQ(demo->results->copytext(), "");
  demo->buttons->copyButton->click();
  EXPECT_EQ(clipboard->image().size(), QSize(8, 6));
}

TEST_F(WindowKit, HelpPrintCloseAndGraphSettings) {
  // Empties the record first, so that the next call returns just the page this click asks for.
  test::takehelppages();
  demo->buttons->helpButton->click();
  EXPECT_EQ(test::takehelppages(), QStringList{"demo.html"});

  QTemporaryDir dir;
  setprinttopdf(dir.filePath(QStringLiteral("demo.pdf")));
  demo->buttons->printButton->click();
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("demo.pdf"))));
  // The print path outlives the test, while dir is deleted at its end, so the path is pointed
  // outside it again.
  setprinttopdf(QDir::temp().filePath(QStringLiteral("vemra-test-print.pdf")));

  // The graph button stays hidden until a settings handler is given.
  EXPECT_FALSE(demo->buttons->graphButton->isVisible());
  int opened = 0;
  demo->buttons->setgraphsettings([&opened] { ++opened; });
  EXPECT_TRUE(demo->buttons->graphButton->isVisible());
  demo->buttons->graphButton->click();
  EXPECT_EQ(opened, 1);

  demo->buttons->closeButton->click();
  EXPECT_FALSE(demo->isVisible());
  EXPECT_TRUE(scope.dialogs.shown().empty());
}

TEST_F(WindowKit, ARefusedSelectionKeepsTheEarlierRecordAndResults) {
  // The raw pointer is kept for comparing identity: the same record must still be held, not an
  // equal copy.
  const Tmyarray* held = demo->arr.get();
  const QString before = gridtotext(*demo->table);
  sheet1()->setcell(4, firstdatarow + 1, QStringLiteral("abc"));
  demo->execute();
  // One valid row, so the values are accepted and the window's own check of the row count refuses.
  sheet1()->setselection({4, firstdatarow, 4, firstdatarow});
  demo->execute();
  EXPECT_EQ(scope.dialogs.errors(), (QStringList{"Invalid value \"ABC\" in row 2 column x<y", "At least 2 rows required"}));
  EXPECT_EQ(demo->arr.get(), held);
  EXPECT_EQ(demo->arr->numrows, 3);
  EXPECT_EQ(gridtotext(*demo->table), before);
}

}  // namespace
}  // namespace vemra
