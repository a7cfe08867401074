// The main window's frame (tool bar, menu bar, sheet tabs), its creation and
// its close query.

#include "mainUnit.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <graph/symbols.h>
#include <numerics/random.h>
#include <platform/dialogs.h>
#include <platform/finddialogs.h>
#include <platform/help.h>
#include <platform/gridview.h>
#include <sheet/sheetlayout.h>
#include <kit/sheetwriter.h>

#include <kit/commands.h>
#include <kit/windowkit.h>
#include "commandpictures.h"
#include "menutable.h"

namespace vemra {

// Builds the main window, puts both sheets and their histories into the starting state, and
// decides when the window may close. The frame has to exist before FormCreate runs, since that
// fills the grids and reads the tool bar's check boxes. The menu table drives the menus:
// buildmenus keeps each action with its table index, and updatemenus uses these pairs to enable
// the entries. Closing can take two passes through closeEvent, with quitting_ carrying the
// progress from one to the next.
TmainForm* mainForm = nullptr;

TmainForm::TmainForm(const QStringList& arguments, QWidget* parent) : QMainWindow(parent) {
  installdocument(this);
  // The title is set before FormCreate, because the first undo states store it and undo puts it
  // back.
  setWindowTitle(QStringLiteral("Untitled"));
  resize(800, 600);
  buildframe();
  bindhelpkey(this, [this] { showhelp(this, QString::fromLatin1(manualpage)); });
  FormCreate(arguments);
  setusersymbolimages(&symbitmaps);
}

TmainForm::~TmainForm() {
  // The constructor handed out the address of symbitmaps, a member, so it is withdrawn before the
  // member is destroyed.
  setusersymbolimages(nullptr);
  // The sheet views call back into this window and read its grids: they are
  // cut off and go first, while both are whole (among the QWidget children
  // they would go after the grids, from a half-destroyed window).
  for (TgridView* view : {mainGridView, mainGrid2View}) {
    // The callbacks are emptied before the delete, so that nothing the view does while it is
    // destroyed can reach this window through them.
    view->gridmodel()->displaytext = nullptr;
    view->cellafterdraw = nullptr;
    view->celleditor = nullptr;
    disconnect(view, nullptr, this, nullptr);
    disconnect(view->gridmodel(), nullptr, this, nullptr);
    // Deleting a child widget also takes it out of its parent, so the tab widget will not delete
    // it a second time.
    delete view;
  }
  mainGridView = mainGrid2View = nullptr;
  freetreelist(mainForest);
  // Another window may have been installed since; only this window's own registration is
  // withdrawn. The same holds for mainForm below.
  if (installeddocument() == this) installdocument(nullptr);
  if (mainForm == this) mainForm = nullptr;
}

// Sheets count from 1 and tabs from 0. Any index other than 1, including -1 for no tab, gives
// sheet 1.
int TmainForm::currentsheet() const { return sheetTabs->currentIndex() == 1 ? 2 : 1; }

void TmainForm::setcurrentsheet(int sheet) { sheetTabs->setCurrentIndex(sheet == 1 ? 0 : 1); }

void TmainForm::buildframe() {
  mainGrid = new Tgrid(this);
  mainGrid2 = new Tgrid(this);
  for (Tgrid* g : {mainGrid, mainGrid2}) g->setdefaultsizes(20, 80);
  mainGridView = new TgridView(mainGrid);
  mainGrid2View = new TgridView(mainGrid2);
  sheetTabs = new QTabWidget(this);
  sheetTabs->addTab(mainGridView, QStringLiteral("Sheet 1"));
  sheetTabs->addTab(mainGrid2View, QStringLiteral("Sheet 2"));
  setCentralWidget(sheetTabs);
  // Qt reports -1 for a double click beside the tabs, which matches neither test and does nothing.
  connect(sheetTabs->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this](int tab) {
    if (tab == 0) TabItem1DblClick();
    if (tab == 1) TabItem2DblClick();
  });
  connectsheet(mainGridView);
  connectsheet(mainGrid2View);
  finddialog = new TfindDialog(TfindDialog::find, this);
  replacedialog = new TfindDialog(TfindDialog::replace, this);
  connect(finddialog, &TfindDialog::action, this, &TmainForm::findDialogFind);
  connect(replacedialog, &TfindDialog::action, this, &TmainForm::replaceDialogReplace);
  // The controls must exist before connecttoolbar, so these two calls keep this order.
  buildtoolbar();
  connecttoolbar();
  buildmenus();
}

void TmainForm::buildtoolbar() {
  auto* bar = new QToolBar(this);
  bar->setMovable(false);
  bar->setFixedHeight(73);
  // Each group lays its controls out in two rows to fit the bar's height.
  auto group = [bar](const QString& title) {
    // The box and the controls are created without a parent; adding them to the bar or a layout
    // gives them one, which then deletes them.
    auto* box = new QGroupBox(title);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setVerticalSpacing(0);
    bar->addWidget(box);
    return layout;
  };

  QGridLayout* show = group(QStringLiteral("Show"));
  rowattributesCheck = new QCheckBox(QStringLiteral("Row attributes"));
  columnattributesCheck = new QCheckBox(QStringLiteral("Column attributes"));
  show->addWidget(rowattributesCheck, 0, 0);
  show->addWidget(columnattributesCheck, 1, 0);

  QGridLayout* click = group(QStringLiteral("Click mode"));
  selectRadio = new QRadioButton(QStringLiteral("Select"));
  dragRadio = new QRadioButton(QStringLiteral("Drag rows/columns"));
  selectRadio->setChecked(true);
  // A button group is exclusive by default, so checking one click mode unchecks the other.
  auto* clickgroup = new QButtonGroup(this);
  clickgroup->addButton(selectRadio);
  clickgroup->addButton(dragRadio);
  click->addWidget(selectRadio, 0, 0);
  click->addWidget(dragRadio, 1, 0);

  QGridLayout* edit = group(QStringLiteral("Edit"));
  struct Teditbutton {
    const char* caption;
    QStyle::StandardPixmap icon;
    void (TmainForm::*click)();
  };
  const Teditbutton editbuttons[] = {{"Cut", cutpicture, &TmainForm::cutButtonClick},
                                     {"Paste", pastepicture, &TmainForm::pasteButtonClick},
                                     {"Copy", copypicture, &TmainForm::copyButtonClick},
                                     {"Select all", selectallpicture, &TmainForm::selectallButtonClick}};
  int i = 0;
  for (const Teditbutton& b : editbuttons) {
    auto* button = new QPushButton(commandicon(b.icon, style()), QString::fromLatin1(b.caption));
    // Spaces go and the rest becomes lower case: "Select all" gives "selectallButton". A changed
    // caption therefore changes the object name too.
    button->setObjectName(QString::fromLatin1(b.caption).remove(QLatin1Char(' ')).toLower() + QStringLiteral("Button"));
    button->setFlat(true);
    // The member pointer is copied into the lambda, since the button table is local and gone by
    // the time of a click.
    connect(button, &QPushButton::clicked, this, [this, click = b.click] {
      endcellediting();
      (this->*click)();
    });
    // Fills two columns row by row: Paste, with i = 1, goes to row 0, column 1, and Copy, with i =
    // 2, to row 1, column 0.
    edit->addWidget(button, i / 2, i % 2);
    ++i;
  }

  QGridLayout* view = group(QStringLiteral("View"));
  bandsCheck = new QCheckBox(QStringLiteral("Bands"));
  binaryCheck = new QCheckBox(QStringLiteral("Binary"));
  hideuncheckedCheck = new QCheckBox(QStringLiteral("Hide unchecked rows"));
  auto* recover = new QPushButton(QStringLiteral("Recover windows"));
  recover->setObjectName(QStringLiteral("recoverButton"));
  recover->setFlat(true);
  connect(recover, &QPushButton::clicked, this, &TmainForm::recoverButtonClick);
  view->addWidget(bandsCheck, 0, 0);
  view->addWidget(binaryCheck, 1, 0);
  view->addWidget(hideuncheckedCheck, 0, 1);
  view->addWidget(recover, 1, 1);
  addToolBar(Qt::TopToolBarArea, bar);
}

// The menu bar from the menu table: menus and submenus in order, each command
// entry running its handler's command.
void TmainForm::buildmenus() {
  // Commands are registered first, because updatemenus at the end enables only entries whose
  // command is known.
  registermaincommands();
  const std::span<const Tmenuentry> table = menutable();
  std::vector<QMenu*> open;  // the menu of each level above the current entry
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Tmenuentry& e = table[i];
    const QString caption = QString::fromLatin1(e.caption);
    const QIcon icon = e.picture == nopicture ? QIcon() : commandicon(e.picture, style());
    // Cuts the path back to the menus above this entry: after entries of level 2, one of level 1
    // leaves just the top menu open. The table must not skip a level, which would add null menus
    // here, and an entry of level 0 must be a submenu, as there is no menu to hold it.
    open.resize(static_cast<std::size_t>(e.level));
    if (issubmenu(i)) {
      QMenu* menu = e.level == 0 ? menuBar()->addMenu(menubarcaption(e.caption)) : open.back()->addMenu(icon, caption);
      connect(menu, &QMenu::aboutToShow, this, &TmainForm::updatemenus);
      open.push_back(menu);
      continue;
    }
    QAction* action = open.back()->addAction(icon, caption);
    if (e.shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
    if (e.handler) {
      const QString handler = QString::fromLatin1(e.handler);
      // The handler's name is copied and passed to runcommand at the click, so the action holds no
      // pointer into the table.
      connect(action, &QAction::triggered, this, [handler] { runcommand(handler); });
      if (e.scriptname) registerscriptname(QString::fromLatin1(e.scriptname), handler);
    }
    menuactions_.emplace_back(action, static_cast<int>(i));
  }
  updatemenus();
}

// Runs once at the end of buildmenus and again whenever a menu is about to show. Qt ignores the
// shortcut of a disabled action, so this also decides which keys work.
void TmainForm::updatemenus() {
  const std::span<const Tmenuentry> table = menutable();
  for (const auto& [action, i] : menuactions_) {
    const Tmenuentry& e = table[static_cast<std::size_t>(i)];
    action->setEnabled(e.enabled == Tmenuenabled::bycommand && e.handler &&
                       hascommand(QString::fromLatin1(e.handler)));
  }
}

void TmainForm::redrawsheets() {
  // The view paints on its viewport, so that is the widget to update. The call only schedules a
  // repaint, and several in a row are merged.
  for (TgridView* view : {mainGridView, mainGrid2View}) view->viewport()->update();
}

void TmainForm::FormCreate(const QStringList& arguments) {
  initializeGrid(1);
  initializeGrid(2);
  // undosave returns at once while this is false, so it has to be set before the first states are
  // saved.
  doundo = true;
  dictionarynum = 0;
  decimalsep = 0;
  decimalsindex = -1;
  dirtyflag = false;
  // While this is true undosave leaves dirtyflag alone, so a new window does not count as changed.
  first = true;
  pasting = false;
  getcolumns_silent = false;
  undostatelist1.clear();
  undostatelist2.clear();
  undosave(false);
  // undosave(bool) records the current sheet, hence the switch to sheet 2 and back.
  setcurrentsheet(2);
  undosave(false);
  setcurrentsheet(1);
  first = false;
  // Index 0 is the starting state. From there undo finds no earlier whole-grid state and reports
  // that it cannot undo.
  undopt1 = 0;
  undopt2 = 0;
  startrandom();
  landmarkpolygons.clear();
  mainForest = new Ttreelist;
  for (int i = 1; i <= 8; ++i) {
    symbitmaps[i] = QImage();
    symbitmapnames[i].clear();
  }
  // The search starts at the first data cell, or at 1 where attributes are shown. Both boxes were
  // unchecked by initializeGrid, so this gives column 4 and row 3.
  findstartcol = rowattributesCheck->isChecked() ? 1 : 4;
  findstartrow = columnattributesCheck->isChecked() ? 1 : 3;
  replacedialog->addfindhistory(QStringLiteral("empty"));
  mainGrid->setchecktexts(QStringLiteral("1"), QStringLiteral("0"));
  startup_scriptname.clear();
  // By convention element 0 is the program itself, so the script name is the second element.
  if (arguments.size() >= 2) startup_scriptname = arguments[1];
}

// Returns true if the window may close. The flag is read after cell editing has ended, so a change
// recorded at that point still brings up the question.
bool TmainForm::FormCloseQuery() {
  endcellediting();
  closesheetdialogs();
  if (!dirtyflag) return true;
  return dialogs().confirm(QStringLiteral("There are unsaved changes. Do you really want to quit?"));
}

void TmainForm::closeEvent(QCloseEvent* event) {
  // Ignored first, so that each early return below keeps the window open; only the last line
  // accepts.
  event->ignore();
  // The user has already agreed to quit, so further requests are dropped until the computations
  // have stopped.
  if (quitting_ == Tquitting::stopping) return;
  if (quitting_ == Tquitting::no) {
    if (computationtoaskabout() &&
        !dialogs().confirm(QStringLiteral("A computation is still running. Quit anyway?")))
      return;
    if (!FormCloseQuery()) return;
    // A computation on this thread is still on the stack below: the program
    // closes once every computation has stopped.
    if (computationrunning()) {
      // Set before the call, so that it cannot overwrite the state the callback sets, even if that
      // runs at once.
      quitting_ = Tquitting::stopping;
      // The guarded pointer turns null if the window is destroyed before the callback runs.
      stopcomputations([window = QPointer<TmainForm>(this)] {
        if (!window) return;
        // With this state the second close skips the questions, which were answered in the first
        // pass.
        window->quitting_ = Tquitting::stopped;
        window->close();
      });
      return;
    }
  }
  // Back to the start, so that a window shown again after closing asks its questions anew.
  quitting_ = Tquitting::no;
  event->accept();
}

}  // namespace vemra
