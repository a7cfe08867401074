#pragma once
// The classifier windows run on the program's first sheet: data columns x1,
// x2, ... then the group column "g" ("?" for the rows to classify), rows named
// r1, r2, ...

#include <QAbstractButton>
#include <QStringList>

#include <vector>

#include <kit/commands.h>
#include <platform/copytext.h>

#include "../../support/programfixture.h"
#include "../../support/shownresults.h"

namespace vemra::test {

class ClassifierWindowTest : public ProgramTest {
 protected:
  // The values of each data column, top to bottom, and the group labels;
  // all of them selected.
  void sheet(const std::vector<QStringList>& columns, const QStringList& groups) {
    for (int i = 0; i < groups.size(); ++i) sheet1()->setcell(namecol, firstdatarow + i, QStringLiteral("r%1").arg(i + 1));
    const int d = static_cast<int>(columns.size());
    for (int c = 0; c < d; ++c) filldata(c, QStringLiteral("x%1").arg(c + 1), columns[c]);
    filldata(d, QStringLiteral("g"), groups, QStringLiteral("Group"));
    selectdata(0, d, static_cast<int>(groups.size()));
  }
  // Runs the menu command and returns its window.
  template <class T>
  T* open(const char* handler) {
    EXPECT_TRUE(runcommand(QString::fromLatin1(handler)));
    return existingform<T>(mainForm);
  }
  // Runs the menu command, waits for the classification it starts and
  // returns its window.
  template <class T>
  T* openclassified(const char* handler) {
    T* form = open<T>(handler);
    EXPECT_TRUE(finishwork(60000));
    return form;
  }
  // Presses the button and waits for the classification it starts.
  static void press(QAbstractButton* button) {
    button->click();
    EXPECT_TRUE(finishwork(60000));
  }
  // A grid's rows as tab-separated lines.
  static QStringList gridlines(const Tgrid& grid) {
    QStringList lines = gridtotext(grid).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
  }

  TdialogScope scope;
};

}  // namespace vemra::test
