#pragma once
// The sheet of the clustering window tests: the rows of a table with their
// names, and a group column after the data columns when asked for.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QStringList>

#include <gtest/gtest.h>

#include <analyses/clustering/treeview.h>

#include <kit/commands.h>
#include <sheet/sheetlayout.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"
#include "clusterfixture.h"

namespace vemra::test {

class ClusterWindowTest : public ProgramTest {
 protected:
  // The rows of data named "r1", "r2", ... (or names), in the columns
  // "x1", "x2", ...; then the groups, if any, as a "Group" column. All of it
  // is selected. The sheet grows to hold the rows.
  void fillrows(const TarrayDD& data, const QStringList& groups = {}, const QStringList& names = {}) {
    const int n = static_cast<int>(data.length() - 1), cols = static_cast<int>(data.cols() - 1);
    if (sheet1()->rowcount() < firstdatarow + n) sheet1()->setrowcount(firstdatarow + n);
    for (int r = 0; r < n; ++r)
      setdefaultrow(sheet1(), firstdatarow + r, names.value(r, QStringLiteral("r%1").arg(r + 1)));
    for (int c = 0; c < cols; ++c) {
      QStringList cells;
      for (int r = 1; r <= n; ++r) cells << QString::number(data[r][c + 1], 'g', 17);
      filldata(c, QStringLiteral("x%1").arg(c + 1), cells);
    }
    if (!groups.isEmpty()) filldata(cols, QStringLiteral("g"), groups, QStringLiteral("Group"));
    selectdata(0, groups.isEmpty() ? cols - 1 : cols, n);
  }

  // Runs the command and waits for the computation it starts, if any.
  template <class T>
  T* open(const char* handler) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(handler)));
    EXPECT_TRUE(finishwork(60000));
    return existingform<T>(mainForm);
  }
  // Presses the button and waits for the computation it starts.
  static void press(QAbstractButton* button) {
    button->click();
    EXPECT_TRUE(finishwork(60000));
  }

  // A failed distance build of the tree window T says why in the run's one
  // box; a bootstrap replicate that fails its build ends the bootstrap, and
  // its words come back with the run, shown in one box with the window's own
  // (replicatebox): the replicates built on worker threads show none.
  template <class T>
  void expectonefailurebox(const char* handler, const QString& replicatebox) {
    // Rows 1 and 2 (and 3 and 4) have no column known in both.
    filldata(0, QStringLiteral("A"), {"", "3", "", "5"});
    filldata(1, QStringLiteral("B"), {"1", "", "2", ""});
    selectdata(0, 1, 4);
    // The window that computed nothing stays hidden, or closes.
    const QPointer<T> failed = open<T>(handler);
    EXPECT_EQ(scope.dialogs.errors(), QStringList{"Matrix contains pairs of rows with no common known values"});
    if (failed) {
      EXPECT_FALSE(failed->isVisible());
      EXPECT_LT(failed->root.root, 0);
    }

    // Four sequences of 20 sites whose Jukes-Cantor distances are defined,
    // but not those of many a replicate: the first failing replicate ends the
    // bootstrap, and the run says so once, in the build's words and then the
    // window's.
    scope.dialogs.clear();
    fillrows(mat1(4, 20, {2, 4, 2, 3, 4, 4, 4, 2, 3, 2, 3, 1, 2, 4, 4, 4, 1, 4, 4, 3,  //
                          1, 2, 2, 3, 1, 2, 1, 2, 1, 2, 1, 1, 3, 1, 3, 3, 1, 2, 1, 3,  //
                          2, 3, 1, 3, 3, 2, 1, 1, 3, 2, 3, 1, 3, 1, 4, 1, 2, 2, 3, 2,  //
                          3, 3, 1, 1, 2, 2, 1, 2, 3, 2, 3, 3, 1, 3, 3, 1, 1, 4, 2, 4}));
    T* form = open<T>(handler);
    ASSERT_TRUE(form);
    form->corrCombo->setCurrentIndex(form->corrCombo->findText(QStringLiteral("Jukes-Cantor")));
    form->bootNumber->setValue(1000);
    press(form->recomputeButton);
    EXPECT_EQ(scope.dialogs.shown().size(), 1u);
    EXPECT_EQ(scope.dialogs.errors(),
              QStringList{QStringLiteral("Undefined Jukes-Cantor distance (p>0.75)\n") + replicatebox});
    EXPECT_GE(form->root.root, 0);
    EXPECT_LT(form->bootn, 1000);
  }

  TdialogScope scope;
};

// The tree's drawing fills the visible part of its view exactly, with no
// scroll bar, once the events pending are handled and the drawing they ask
// for is made.
inline void expectdrawingfitsview(const Ttreeview& view) {
  QCoreApplication::processEvents();
  EXPECT_TRUE(finishwork(60000));
  EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
  EXPECT_FALSE(view.verticalScrollBar()->isVisible());
  EXPECT_EQ(view.paintbox->size(), view.viewport()->size());
}

}  // namespace vemra::test
