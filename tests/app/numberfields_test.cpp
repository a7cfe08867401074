// Every number field of every window reads what it shows and what a user
// types, with either decimal mark. Under the decimal settings "Period (.)"
// and "Comma (,)", each with an English and a German locale, every command
// runs on the example sheet, and every edit box, editable combo box and
// number box of the windows it opens whose text is a number is typed into:
// its own number with the other decimal mark must show what its own text
// shows, with no message that its own text does not give; and a new number
// must show the same, and the same messages, whichever mark it is typed
// with. Fields that a window keeps disabled until an option is chosen, and
// the windows that the example sheet does not open, read through the same
// two routines (editnumber and the number box), which have tests of their
// own.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <kit/commands.h>
#include <app/mainUnit.h>
#include <numerics/numbertext.h>
#include <numerics/random.h>
#include <numerics/runtimerandom.h>
#include <platform/grid.h>
#include <sheet/sheetlayout.h>

#include "../support/awkwardsheets.h"
#include "../support/commandwatch.h"
#include "../support/everycommand.h"
#include "../support/programfixture.h"
#include "../support/shownresults.h"

namespace vemra {
namespace {

// The longest a command's fields may take before the command counts as hung:
// ten times the slowest (11 s with 8 cores at load 40).
constexpr std::chrono::seconds commandbound{120};

struct Tsetting {
  const char* name;
  int decimalsep;  // 1 "Period (.)", 2 "Comma (,)"
  QLocale::Language language;
  QLocale::Territory territory;
};
const Tsetting settings[] = {{"PeriodEnglish", 1, QLocale::English, QLocale::UnitedStates},
                             {"PeriodGerman", 1, QLocale::German, QLocale::Germany},
                             {"CommaEnglish", 2, QLocale::English, QLocale::UnitedStates},
                             {"CommaGerman", 2, QLocale::German, QLocale::Germany}};

// A number field of a window: an edit box (an editable combo box's too), or
// a number box with the edit it holds.
struct Tfield {
  QPointer<QLineEdit> edit;
  QPointer<QDoubleSpinBox> box;
  QString name;  // its class and place among the window's fields
};

// The text with every "." made "," and every "," made ".".
QString othermark(QString text) {
  for (QChar& c : text)
    if (c == u'.') c = u',';
    else if (c == u',') c = u'.';
  return text;
}

bool hasmark(const QString& text) { return text.contains(u'.') || text.contains(u','); }

// The fields of a window that a user can type into and that hold a number.
std::vector<Tfield> numberfields(QWidget* window) {
  std::vector<Tfield> fields;
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    test::bringtofront(edit);
    if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly()) continue;
    auto* box = qobject_cast<QDoubleSpinBox*>(edit->parentWidget());
    if (!box && qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) continue;  // a whole-number box
    double value = 0;
    if (!editnumber(edit->text(), value)) continue;
    const QString kind = box                                               ? QStringLiteral("number box")
                         : qobject_cast<const QComboBox*>(edit->parentWidget()) ? QStringLiteral("combo box")
                                                                                : QStringLiteral("edit");
    fields.push_back({edit, box, kind + QStringLiteral(" #%1 showing %2").arg(fields.size()).arg(edit->text())});
  }
  return fields;
}

// What a window shows: the cells of its result texts, tables and labels,
// each table led by its place, and what its graphs draw, in an order of
// their own.
QStringList shown(QWidget* window) {
  std::vector<test::Tshowntable> tables = test::showntables(window);
  for (test::Tshowntable& table : tables)
    if (table.where == QLatin1String("labels")) table.cells.sort();
  std::stable_sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.where < b.where; });
  QStringList cells;
  for (const test::Tshowntable& table : tables) cells << table.where << table.cells;
  for (const test::Tdrawngraph& g : test::showngraphs(window))
    cells.append(g.where + (g.datadrawn ? QStringLiteral(" drawn ") + g.fingerprint : QStringLiteral(" drawn no data")));
  return cells;
}

// Two views of a window show the same number, one after typing a, the
// other after typing b: they are equal but where each shows its own typed
// text (a window may echo a number as typed). The cells that differ
// otherwise.
QStringList differences(const QStringList& viewa, const QString& a, const QStringList& viewb, const QString& b) {
  if (viewa.size() != viewb.size()) return {QStringLiteral("%1 cells against %2").arg(viewa.size()).arg(viewb.size())};
  QStringList differ;
  for (qsizetype i = 0; i < viewa.size(); ++i)
    if (viewa[i] != viewb[i] && !(viewa[i].trimmed() == a.trimmed() && viewb[i].trimmed() == b.trimmed()))
      differ.append(viewa[i] + QStringLiteral(" | ") + viewb[i]);
  return differ;
}

class NumberFields : public test::ProgramTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    previouslocale_ = QLocale();
    const Tsetting& s = settings[GetParam()];
    QLocale::setDefault(QLocale(s.language, s.territory));
    ProgramTest::SetUp();
    mainForm->decimalsep = s.decimalsep;
    previous_ = setdialogs(&dialogs_);
    opened_.start();
  }
  void TearDown() override {
    closewindows();
    setdialogs(previous_);
    ProgramTest::TearDown();
    QLocale::setDefault(previouslocale_);
  }

  void closewindows() const { opened_.close(int(std::chrono::milliseconds(commandbound).count())); }

  // Types the text into the field as a user would, and lets the window read
  // it: the edit's signals of typing, Return and leaving the box, then the
  // window's compute buttons. The window's view afterwards; the message
  // boxes shown are added to boxes.
  QStringList type(QWidget* window, const Tfield& field, const QString& text, QStringList& boxes) {
    dialogs_.clear();
    startrandom();
    setruntimeseed(1);
    QLineEdit* edit = field.edit;
    edit->setText(text);
    QMetaObject::invokeMethod(edit, "textEdited", Q_ARG(QString, text));
    QMetaObject::invokeMethod(edit, "returnPressed");
    QMetaObject::invokeMethod(edit, "editingFinished");
    if (field.box) {
      field.box->interpretText();
      QMetaObject::invokeMethod(field.box, "editingFinished");
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
      static const QStringList computing{"Compute", "Recompute", "Redraw"};
      if (button->isEnabled() && computing.contains(button->text())) button->click();
    }
    EXPECT_TRUE(test::finishwork(int(std::chrono::milliseconds(commandbound).count())));
    for (const test::Tshown& s : dialogs_.shown()) boxes.append(s.kind + QStringLiteral(": ") + s.text);
    return shown(window);
  }

  // Typing a and typing b, each after the field's own text, show the same
  // and the same message boxes.
  void expectsame(QWidget* window, const Tfield& field, const QString& own, const QString& a, const QString& b) {
    QStringList boxesa, boxesb, ignored;
    type(window, field, own, ignored);
    const QStringList viewa = type(window, field, a, boxesa);
    type(window, field, own, ignored);
    const QStringList viewb = type(window, field, b, boxesb);
    EXPECT_EQ(differences(viewa, a, viewb, b), QStringList()) << "typed " << a.toStdString() << " and " << b.toStdString();
    EXPECT_EQ(boxesb, boxesa) << "typed " << a.toStdString() << " and " << b.toStdString();
  }

  // The checks of one field, its own text written back at the end: its own
  // number with the other decimal mark, and a new number, half a unit on
  // (within a number box's range), typed with either mark.
  void checkfield(QWidget* window, const Tfield& field) {
    SCOPED_TRACE(field.name.toStdString());
    const QString own = field.edit->text();
    if (hasmark(own)) expectsame(window, field, own, own, othermark(own));
    double value = 0;
    editnumber(own, value);
    double next = value + 0.5;
    if (field.box && next > field.box->maximum()) next = value - 0.5;
    const QString period = generalfloattext(next, 12, 0, QLatin1Char('.'));
    expectsame(window, field, own, period, othermark(period));
    QStringList ignored;
    if (field.edit) type(window, field, own, ignored);
  }

  test::TdecliningDialogs dialogs_;

 private:
  Tdialogs* previous_ = nullptr;
  QLocale previouslocale_;
  test::Topenedwindows opened_;
};

TEST_P(NumberFields, EveryFieldReadsEitherDecimalMark) {
  test::Tcommandwatch watch(commandbound);
  // The example sheet's data columns that a command gets, tried in this
  // order until its windows show number fields: all five (the last a group
  // column), the first two, the first alone.
  const int selections[] = {4, 1, 0};
  const int rows = test::examplesheet().columns[0].cells.size();
  int tried = 0;
  for (const test::Tmenucommand& command : test::boundcommands()) {
    for (int last : selections) {
      closewindows();
      test::putsheet(test::examplesheet());
      mainForm->mainGrid->setselection({firstdatacol, firstdatarow, firstdatacol + last, firstdatarow + rows - 1});
      mainForm->dirtyflag = false;
      watch.begin(command.handler + QStringLiteral(" (") + command.caption + u')');
      runcommand(command.handler);
      QCoreApplication::processEvents();
      test::finishwork(int(std::chrono::milliseconds(commandbound).count()));
      int found = 0;
      for (QWidget* window : test::shownwindows()) {
        SCOPED_TRACE((command.caption + QStringLiteral(": ") + window->windowTitle()).toStdString());
        for (const Tfield& field : numberfields(window)) {
          if (!field.edit) continue;  // the window closed itself
          checkfield(window, field);
          ++found;
        }
      }
      watch.end();
      tried += found;
      if (found > 0) break;
    }
  }
  std::printf("FIELDS\t%s\t%d\n", settings[GetParam()].name, tried);
}

INSTANTIATE_TEST_SUITE_P(EverySetting, NumberFields, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(settings[info.param].name); });

}  // namespace
}  // namespace vemra
