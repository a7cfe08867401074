/*
 * Connects a Tgrid to Qt's table view machinery in both directions. The model translates between
 * view indexes and grid coordinates, which differ by one where a grid row or column has become a
 * header, and turns grid signals into model resets or a delayed refresh. The view copies sizes,
 * spans, selection and focus from the grid, and writes resizes, selections, drags, edits and
 * pastes back to it. The flag syncing_ marks changes the view makes itself, so that the signals
 * they cause are not taken for user actions. After a layout change the model must reset first,
 * then sizes are applied, then the selection.
 */
#include "gridview.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

#include "dialogs.h"
#include "griddelegate.h"
#include "gridclipboard.h"

namespace vemra {

// The view creates its model before making its own connections, and Qt calls slots in connection
// order. So on layoutchanged the reset below runs before the view's syncsizes, which relies on
// sections having been set back to their defaults.
TgridModel::TgridModel(Tgrid* grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
  connect(grid_, &Tgrid::layoutchanged, this, [this] {
    beginResetModel();
    endResetModel();
  });
  // Cells written one by one outside a batched update (a file reader, a
  // paste into a result table) refresh the view once, when the event loop
  // next runs: a header's refresh visits all of its sections, so one per
  // write made 200,000 writes into a sheet of 5,000 rows take seconds.
  connect(grid_, &Tgrid::contentchanged, this, [this] {
    // The first change finds the flag false, sets it and queues one call; further changes before
    // that call find it true and queue nothing. Three writes in a row therefore give one refresh.
    if (!std::exchange(refreshpending_, true))
      QMetaObject::invokeMethod(this, &TgridModel::refreshcontent, Qt::QueuedConnection);
  });
}

void TgridModel::refreshcontent() {
  // Cleared before the signals go out, so a change made by one of their receivers queues a new
  // refresh instead of being lost.
  refreshpending_ = false;
  // An empty table has no valid corner indexes to report, so the cell signal is left out for it.
  // The header ranges below are kept from going negative instead.
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit headerDataChanged(Qt::Horizontal, 0, std::max(columnCount() - 1, 0));
  emit headerDataChanged(Qt::Vertical, 0, std::max(rowCount() - 1, 0));
}

// A table has no child rows, hence 0 under a valid parent. One fixed row at most moves to the
// header: a grid of 10 rows with 3 fixed ones gives 9 view rows, of which the first 2 are still
// fixed cells.
int TgridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(grid_->rowcount() - rowoffset(), 0);
}

int TgridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(grid_->colcount() - coloffset(), 0);
}

QString TgridModel::shown(int c, int r) const {
  return displaytext ? displaytext(c, r) : grid_->cells(c, r);
}

// The display role goes through the displaytext hook while the edit role gives the stored text, so
// an editor starts from what the grid holds and not from its formatted form. A check box cell
// gives no display text.
QVariant TgridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int c = index.column() + coloffset(), r = index.row() + rowoffset();
  switch (role) {
    case Qt::DisplayRole:
      return grid_->hascheckbox(c, r) ? QVariant() : QVariant(shown(c, r));
    case Qt::EditRole:
      return grid_->cells(c, r);
    case Qt::CheckStateRole:
      if (!grid_->hascheckbox(c, r)) return {};
      return grid_->checkboxstate(c, r) ? Qt::Checked : Qt::Unchecked;
    // Colour 0 means the cell has no colour of its own; the empty answer leaves the background to
    // the view's palette.
    case Qt::BackgroundRole: {
      const TalphaColor color = grid_->cellcolor(c, r);
      return color == 0 ? QVariant() : QVariant(QColor::fromRgba(color));
    }
    default:
      return {};
  }
}

// Writes a committed edit into the grid and then reports it through celledited, in grid
// coordinates. It sends no dataChanged itself; that comes from refreshcontent once the grid
// signals contentchanged. A read-only model refuses check box clicks here as well as text.
bool TgridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || readonly) return false;
  const int c = index.column() + coloffset(), r = index.row() + rowoffset();
  if (role == Qt::CheckStateRole && grid_->hascheckbox(c, r)) {
    grid_->setcheckboxstate(c, r, value.toInt() == Qt::Checked);
  } else if (role == Qt::EditRole) {
    grid_->setcell(c, r, value.toString());
  } else {
    return false;
  }
  emit celledited(c, r);
  return true;
}

// Serves grid row 0 as column headings and grid column 0 as row headings. Further fixed rows and
// columns are ordinary view cells and go through data. Pictures exist for column headings alone.
QVariant TgridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const bool horizontal = orientation == Qt::Horizontal;
  const int c = horizontal ? section + coloffset() : 0;
  const int r = horizontal ? 0 : section + rowoffset();
  if (role == Qt::DisplayRole) return shown(c, r);
  if (role == Qt::DecorationRole && horizontal) {
    const QImage picture = grid_->headerpicture(c);
    return picture.isNull() ? QVariant() : QVariant(picture);
  }
  return {};
}

// Fixed cells that remain in the view body are enabled but not selectable: with 2 fixed rows, view
// row 0 is grid row 1 and falls under this test. Check box cells lack the editable flag, so no
// text editor opens over them.
Qt::ItemFlags TgridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const int c = index.column() + coloffset(), r = index.row() + rowoffset();
  if (c < grid_->fixedcols() || r < grid_->fixedrows()) return Qt::ItemIsEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (readonly) return f;
  if (grid_->hascheckbox(c, r)) return f | Qt::ItemIsUserCheckable;
  return f | Qt::ItemIsEditable;
}

TgridView::TgridView(Tgrid* grid, QWidget* parent)
    : QTableView(parent), model_(new TgridModel(grid, this)) {
  // The headers must be TgridHeader objects before the loop further down, which casts them to that
  // type without a check.
  setHorizontalHeader(new TgridHeader(Qt::Horizontal, this));
  setVerticalHeader(new TgridHeader(Qt::Vertical, this));
  setItemDelegate(new TgridDelegate(this));
  // Setting the model creates the selection model, so the connections to selectionModel() below
  // have to come after this line.
  setModel(model_);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Base and AlternateBase are the colours Qt uses for plain and alternate rows, so cells without
  // their own colour take the normal colour, or the band colour when setbands is on.
  QPalette colours = palette();
  colours.setColor(QPalette::Base, QColor::fromRgba(look_.normal));
  colours.setColor(QPalette::AlternateBase, QColor::fromRgba(look_.band));
  setPalette(colours);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);

  connect(grid, &Tgrid::layoutchanged, this, [this] {
    syncsizes();
    syncselectionfromgrid();
  });
  connect(grid, &Tgrid::selectionchanged, this, &TgridView::syncselectionfromgrid);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TgridView::syncselectiontogrid);
  // This is not held back by syncing_. When syncselectionfromgrid moves the current index, the
  // grid is handed back the same focused cell it has just given.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) this->grid()->setfocusedcell(gridcol(current), gridrow(current));
          });
  for (auto* header : {static_cast<TgridHeader*>(horizontalHeader()), static_cast<TgridHeader*>(verticalHeader())}) {
    const Qt::Orientation o = header->orientation();
    connect(header, &TgridHeader::clicked, this,
            [this, o](int logical, Qt::KeyboardModifiers modifiers) { headerclicked(o, logical, modifiers); });
    connect(header, &QHeaderView::sectionDoubleClicked, this,
            [this, o](int logical) { headerdoubleclicked(o, logical); });
    connect(header, &QHeaderView::sectionMoved, this,
            [this, o](int logical, int from, int to) { sectionmoved(o, logical, from, to); });
    connect(header, &QHeaderView::sectionResized, this, [this, o](int s, int, int size) {
      // Sizes set by syncsizes come from the grid already; without this test they would be written
      // back to it as if the user had dragged a section edge.
      if (syncing_) return;
      if (o == Qt::Horizontal)
        this->grid()->setcolwidth(s + model_->coloffset(), size);
      else
        this->grid()->setrowheight(s + model_->rowoffset(), size);
    });
  }
  // The corner button is the fixed cell (0, 0), not a "select all".
  if (auto* corner = findChild<QAbstractButton*>()) {
    // Drops Qt's own "select all" reaction. The event filter takes its place, painting the button
    // and reporting its presses as clicks on a cell.
    QObject::disconnect(corner, &QAbstractButton::clicked, nullptr, nullptr);
    corner->installEventFilter(this);
    corner_ = corner;
  }
  connect(this, &QAbstractItemView::pressed, this, &TgridView::itempressed);
  connect(this, &QAbstractItemView::clicked, this, &TgridView::itemclicked);
  connect(this, &QAbstractItemView::doubleClicked, this, &TgridView::itemdoubleclicked);
  syncsizes();
  syncselectionfromgrid();
}

// Gives an invalid index for a cell that lies in a header: with one fixed row, grid row 0 becomes
// view row -1, which the model rejects. Callers have to test isValid.
QModelIndex TgridView::viewindex(int c, int r) const {
  return model_->index(r - model_->rowoffset(), c - model_->coloffset());
}

Tcelleditor TgridView::editorof(int c, int r) const { return celleditor ? celleditor(c, r) : Tcelleditor(); }

void TgridView::setbands(bool on) { setAlternatingRowColors(on); }

void TgridView::setdragging(bool on) {
  horizontalHeader()->setSectionsMovable(on);
  verticalHeader()->setSectionsMovable(on);
}

bool TgridView::dragging() const { return horizontalHeader()->sectionsMovable(); }

// Hidden columns have width 0 and stay hidden; columns already wide enough keep their width, so
// nothing is ever narrowed.
void TgridView::widentoheaders() {
  const auto* header = static_cast<const TgridHeader*>(horizontalHeader());
  for (int s = 0; s < model_->columnCount(); ++s) {
    const int c = s + model_->coloffset(), width = grid()->colwidth(c), whole = header->wholewidth(s);
    if (width > 0 && width < whole) grid()->setcolwidth(c, whole);
  }
}

void TgridView::endediting() {
  // A closed editor lives on until its deletion: only an open one commits.
  if (!openeditor_ || state() != EditingState) return;
  QWidget* editor = openeditor_;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// columnAt gives -1 when no column lies at the left edge, as in an empty table; the answer is then
// column 0.
int TgridView::firstvisiblecol() const {
  const int c = columnAt(0);
  return c < 0 ? 0 : c + model_->coloffset();
}

int TgridView::firstvisiblerow() const {
  const int r = rowAt(0);
  return r < 0 ? 0 : r + model_->rowoffset();
}

namespace {
// The scroll bar value that makes a section the first one shown: its pixel
// position, or when scrolling by items the number of shown sections before it.
int scrollvalue(const QHeaderView* header, QAbstractItemView::ScrollMode mode, int section) {
  // Cells in the header give a negative section and positions past the end a too large one; both
  // are brought to the nearest existing section.
  section = std::clamp(section, 0, std::max(header->count() - 1, 0));
  if (mode == QAbstractItemView::ScrollPerPixel) return header->sectionPosition(section);
  int shown = 0;
  // Hidden sections take no scroll step. For section 5 with sections 1 and 3 hidden, sections 0, 2
  // and 4 are counted and the value is 3.
  for (int v = 0; v < header->visualIndex(section); ++v)
    if (!header->isSectionHidden(header->logicalIndex(v))) ++shown;
  return shown;
}
}  // namespace

void TgridView::scrolltofirst(int c, int r) {
  horizontalScrollBar()->setValue(
      scrollvalue(horizontalHeader(), horizontalScrollMode(), c - model_->coloffset()));
  verticalScrollBar()->setValue(scrollvalue(verticalHeader(), verticalScrollMode(), r - model_->rowoffset()));
}

// Brings header visibility, section sizes, hidden sections and spans into line with the grid. It
// leaves the selection alone, and since a model reset clears that, callers run
// syncselectionfromgrid afterwards.
void TgridView::syncsizes() {
  syncing_ = true;
  Tgrid* g = grid();
  horizontalHeader()->setVisible(g->fixedrows() > 0);
  verticalHeader()->setVisible(g->fixedcols() > 0);
  horizontalHeader()->setDefaultSectionSize(g->defaultcolwidth());
  verticalHeader()->setDefaultSectionSize(g->defaultrowheight());
  // Qt's style-dependent minimum would otherwise enlarge small sizes, and the view would no longer
  // match the grid.
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
  // The header takes the place of grid column 0, so that column's width becomes the header's
  // width, with at least 1 pixel.
  if (g->fixedcols() > 0) verticalHeader()->setFixedWidth(std::max(g->colwidth(0), 1));
  if (g->fixedrows() > 0) horizontalHeader()->setFixedHeight(std::max(g->rowheight(0), 1));
  // A model reset gives every section its default size again, so only the
  // rows and columns with a size of their own need setting.
  for (int c = model_->coloffset(); c < g->colcount(); ++c) {
    // A column without its own size is skipped unless the view still hides it; that one has to go
    // on so that it is shown again at its present width.
    if (!g->customcolwidth(c) && !isColumnHidden(c - model_->coloffset())) continue;
    const int s = c - model_->coloffset(), w = g->colwidth(c);
    // Width 0 means hidden. The size is set for shown columns alone, and only where it differs,
    // which spares needless header work.
    setColumnHidden(s, w == 0);
    if (w > 0 && columnWidth(s) != w) setColumnWidth(s, w);
  }
  for (int r = model_->rowoffset(); r < g->rowcount(); ++r) {
    if (!g->customrowheight(r) && !isRowHidden(r - model_->rowoffset())) continue;
    const int s = r - model_->rowoffset(), h = g->rowheight(r);
    setRowHidden(s, h == 0);
    if (h > 0 && rowHeight(s) != h) setRowHeight(s, h);
  }
  // Spans reaching into the header row or column cannot be shown.
  clearSpans();
  // Span edges are inclusive. With one fixed row and column, a span over grid rows 2 to 4 in
  // column 1 becomes view row 1, column 0, 3 rows high and 1 wide. One starting in grid row 0 gets
  // top -1 and is left out.
  for (const Tgridrect& s : g->spans()) {
    const int top = s.top - model_->rowoffset(), left = s.left - model_->coloffset();
    if (top >= 0 && left >= 0) setSpan(top, left, s.bottom - s.top + 1, s.right - s.left + 1);
  }
  syncing_ = false;
}

// Gives the grid the smallest rectangle around the view's selected ranges: ranges in columns 1 and
// 3 give left 1 and right 3. An empty view selection leaves the grid's selection as it is.
void TgridView::syncselectiontogrid() {
  if (syncing_) return;
  const QItemSelection sel = selectionModel()->selection();
  if (sel.isEmpty()) return;
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (const QItemSelectionRange& range : sel) {
    left = std::min(left, range.left());
    top = std::min(top, range.top());
    right = std::max(right, range.right());
    bottom = std::max(bottom, range.bottom());
  }
  // Setting the selection can make the grid signal selectionchanged, which leads to
  // syncselectionfromgrid; the flag makes that return at once.
  syncing_ = true;
  const int co = model_->coloffset(), ro = model_->rowoffset();
  grid()->setselection({left + co, top + ro, right + co, bottom + ro});
  syncing_ = false;
}

// The view shows the grid's selection: the rectangle, or the picked columns
// (rows) within its rows (columns); nothing in the mode none, where a press
// on a cell selects nothing either.
void TgridView::syncselectionfromgrid() {
  if (syncing_) return;
  Tgrid* g = grid();
  const Tgridrect rect = g->selection();
  const int co = model_->coloffset(), ro = model_->rowoffset();
  // A selection that takes in the header row or column starts at -1 in view terms; it is cut to
  // the first view row or column, since an index of -1 would be invalid.
  const int top = std::max(rect.top - ro, 0), bottom = rect.bottom - ro;
  const int left = std::max(rect.left - co, 0), right = rect.right - co;
  QItemSelection sel;
  switch (g->selectionmode()) {
    case Tselectionmode::none:
      break;
    case Tselectionmode::disjunctcolumns:
      // Picked columns need not be neighbours, so each becomes a range of its own over the rows of
      // the rectangle.
      for (int c = co; c < g->colcount(); ++c)
        if (g->columnpicked(c)) sel.select(model_->index(top, c - co), model_->index(bottom, c - co));
      break;
    case Tselectionmode::disjunctrows:
      for (int r = ro; r < g->rowcount(); ++r)
        if (g->rowpicked(r)) sel.select(model_->index(r - ro, left), model_->index(r - ro, right));
      break;
    default:
      sel.select(model_->index(top, left), model_->index(bottom, right));
  }
  syncing_ = true;
  setSelectionMode(g->selectionmode() == Tselectionmode::none ? NoSelection : ContiguousSelection);
  selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
  const QModelIndex focus = viewindex(g->focusedcol(), g->focusedrow());
  // NoUpdate moves the current cell without touching the selection just made. A focused cell
  // inside a header has no index, and the current cell then stays where it was.
  if (focus.isValid()) selectionModel()->setCurrentIndex(focus, QItemSelectionModel::NoUpdate);
  syncing_ = false;
  // The headers draw selected sections differently, so they are repainted along with the
  // selection.
  horizontalHeader()->viewport()->update();
  verticalHeader()->viewport()->update();
}

// The grid updates its selection first, so receivers of the two signals see the result of the
// click. For a row heading the column is 0, and for a column heading the row is 0.
void TgridView::headerclicked(Qt::Orientation orientation, int section, Qt::KeyboardModifiers modifiers) {
  const bool horizontal = orientation == Qt::Horizontal;
  const int c = horizontal ? section + model_->coloffset() : 0;
  const int r = horizontal ? 0 : section + model_->rowoffset();
  const bool extend = modifiers & Qt::ShiftModifier;
  if (horizontal)
    grid()->columnheaderclick(c, extend);
  else
    grid()->rowheaderclick(r, extend);
  emit fixedcellclicked(c, r);
  emit cellclicked(c, r);
}

void TgridView::headerdoubleclicked(Qt::Orientation orientation, int section) {
  if (section < 0) return;
  if (orientation == Qt::Horizontal)
    emit fixedcelldoubleclicked(section + model_->coloffset(), 0);
  else
    emit fixedcelldoubleclicked(0, section + model_->rowoffset());
}

// A header section dragged to a new place moves the grid's row or column; the
// header itself keeps its sections in order. A move from or to a place that
// may not be dragged is undone.
void TgridView::sectionmoved(Qt::Orientation orientation, int logical, int from, int to) {
  if (syncing_) return;
  QHeaderView* header = orientation == Qt::Horizontal ? horizontalHeader() : verticalHeader();
  syncing_ = true;
  // Puts the section back in its old place. This emits sectionMoved again, which the flag stops
  // from being treated as a second drag. A drag of section 2 to place 4 arrives as from 2, to 4,
  // and is undone by moving 4 to 2; with one fixed column the grid then moves column 3 to 5.
  header->moveSection(to, from);
  syncing_ = false;
  const bool horizontal = orientation == Qt::Horizontal;
  const int offset = horizontal ? model_->coloffset() : model_->rowoffset();
  // The header's sections are in order before a move: visual = logical.
  const int source = logical + offset, target = to + offset;
  // Both ends of the move must pass. The hook can narrow the choice but cannot allow a fixed row
  // or column, as that test comes first.
  const auto allowed = [this, horizontal](int i) {
    if (horizontal) return i >= grid()->fixedcols() && (!candragcol || candragcol(i));
    return i >= grid()->fixedrows() && (!candragrow || candragrow(i));
  };
  if (!allowed(source) || !allowed(target)) return;
  // After the header has finished with the mouse: the move resets the model.
  QTimer::singleShot(0, this, [this, horizontal, source, target] {
    if (horizontal)
      grid()->movecol(source, target);
    else
      grid()->moverow(source, target);
    emit cellschanged();
  });
}

// Handles presses in the view body; header sections report through headerclicked. Fixed cells
// outside the headers send the extra signal here.
void TgridView::itempressed(const QModelIndex& index) {
  const int c = gridcol(index), r = gridrow(index);
  if (isfixed(c, r)) emit fixedcellclicked(c, r);
  emit cellclicked(c, r);
}

// A link reports its click; a drop-down list opens on the first click into
// its cell.
void TgridView::itemclicked(const QModelIndex& index) {
  if (islink(gridcol(index), gridrow(index))) {
    emit linkclicked(gridcol(index), gridrow(index));
    return;
  }
  // The click may already have opened an editor through the view's edit triggers, and a second one
  // must not be started.
  if (state() == EditingState || !(model_->flags(index) & Qt::ItemIsEditable)) return;
  if (editorof(gridcol(index), gridrow(index)).kind == Tcelleditor::picklist) QTableView::edit(index);
}

void TgridView::itemdoubleclicked(const QModelIndex& index) {
  const int c = gridcol(index), r = gridrow(index);
  if (isfixed(c, r)) emit fixedcelldoubleclicked(c, r);
}

// A colour cell is edited with the colour picker: the colour chosen becomes
// the cell's colour, and the edit is done.
bool TgridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // Cells that cannot be edited, and cells with a text or list editor, take Qt's normal route.
  if (!index.isValid() || !(model_->flags(index) & Qt::ItemIsEditable)) return QTableView::edit(index, trigger, event);
  const int c = gridcol(index), r = gridrow(index);
  if (editorof(c, r).kind != Tcelleditor::color) return QTableView::edit(index, trigger, event);
  // The colour route bypasses the base class, so the trigger has to be checked here; Qt calls edit
  // for ordinary mouse presses too, and the picker would open on them. AllEditTriggers marks a
  // call from code, such as edit(index), and passes whatever the triggers are.
  if (trigger != AllEditTriggers && !(editTriggers() & trigger)) return false;
  QColor color = QColor::fromRgba(grid()->cellcolor(c, r));
  if (dialogs().colordialog(color)) {
    grid()->setcellcolor(c, r, color.rgba());
    // The colour does not go through setData, so the signal that setData would send is sent here.
    // A cancelled dialog changes and reports nothing.
    emit model_->celledited(c, r);
  }
  // No editor widget was opened, so the view must not be told that editing has begun.
  return false;
}

// The delegate ends an edit by Return with SubmitModelCache and by Tab and
// Shift+Tab with EditNextItem and EditPreviousItem, each after committing
// it. The edit closes and the next cell of a typed column (below) or row
// (right, or left) becomes current, without an editor: the next key typed
// opens one there, arrow keys move on.
void TgridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  CursorAction move;
  switch (hint) {
    case QAbstractItemDelegate::SubmitModelCache: move = MoveDown; break;
    case QAbstractItemDelegate::EditNextItem: move = MoveRight; break;
    case QAbstractItemDelegate::EditPreviousItem: move = MoveLeft; break;
    default: QTableView::closeEditor(editor, hint); return;
  }
  // Passing the original hint on would let Qt open an editor in the neighbouring cell for Tab and
  // Shift+Tab. NoHint just closes, and the move follows afterwards.
  QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
  const QModelIndex next = moveCursor(move, Qt::NoModifier);
  if (next.isValid()) setCurrentIndex(next);
}

void TgridView::keyPressEvent(QKeyEvent* event) {
  // Handled before the base class, whose own copy takes the current cell alone instead of the
  // selection. In a read-only view, cut and paste keys fall through to the base class.
  if (event == QKeySequence::Copy) {
    copytoclipboard();
  } else if (event == QKeySequence::Cut && !model_->readonly) {
    cuttoclipboard();
  } else if (event == QKeySequence::Paste && !model_->readonly) {
    pastefromclipboard();
  } else {
    QTableView::keyPressEvent(event);
    return;
  }
  event->accept();
}

void TgridView::setlinkcells(std::function<bool(int c, int r)> islink) {
  linkcells_ = std::move(islink);
  // Without mouse tracking, move events arrive only while a button is held, and the cursor would
  // not change on hovering. An empty function turns links and tracking off.
  setMouseTracking(static_cast<bool>(linkcells_));
  viewport()->update();
}

// The pointing hand over a link cell.
void TgridView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  if (!linkcells_) return;
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && islink(gridcol(index), gridrow(index)))
    viewport()->setCursor(Qt::PointingHandCursor);
  else
    viewport()->unsetCursor();
}

bool TgridView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_) {
    if (event->type() == QEvent::Paint) {
      paintcorner();
      // Returning true keeps the button from painting itself over the heading. Presses are
      // reported but still passed on.
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
      emit fixedcellclicked(0, 0);
      emit cellclicked(0, 0);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      emit fixedcelldoubleclicked(0, 0);
    }
  }
  return QTableView::eventFilter(watched, event);
}

// The corner is drawn as the header section of the fixed cell (0, 0), with
// its text: a table's corner heading ("UA", "Clique 1") shows there.
void TgridView::paintcorner() {
  // Runs from the button's paint event, where Qt permits painting on it. The text comes from
  // shown, so the displaytext hook applies to the corner as well.
  QStyleOptionHeader option;
  option.initFrom(corner_);
  option.state |= QStyle::State_Raised;
  option.rect = corner_->rect();
  option.position = QStyleOptionHeader::OnlyOneSection;
  option.text = model_->shown(0, 0);
  option.textAlignment = Qt::AlignCenter;
  QStylePainter(corner_).drawControl(QStyle::CE_Header, option);
}

namespace {
// Web addresses among the dropped items are skipped. An empty result makes the three drag handlers
// refuse the event.
QStringList localfiles(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files.append(url.toLocalFile());
  return files;
}
}  // namespace

void TgridView::dragEnterEvent(QDragEnterEvent* event) {
  if (localfiles(event->mimeData()).isEmpty()) return event->ignore();
  // accept keeps the action set here, whereas acceptProposedAction would put the source's proposal
  // back.
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

// The base class is not asked, because it judges by the model's drop flags and TgridModel sets
// none.
void TgridView::dragMoveEvent(QDragMoveEvent* event) {
  if (localfiles(event->mimeData()).isEmpty()) return event->ignore();
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void TgridView::dropEvent(QDropEvent* event) {
  const QStringList files = localfiles(event->mimeData());
  if (files.isEmpty()) return event->ignore();
  event->setDropAction(Qt::MoveAction);
  event->accept();
  emit filesdropped(files);
}

void TgridView::copytoclipboard() { QGuiApplication::clipboard()->setText(selectedcellstext(*grid())); }

void TgridView::cuttoclipboard() {
  if (model_->readonly) return;
  // The text must be taken before the loop empties the cells.
  copytoclipboard();
  Tgrid* g = grid();
  // The batch groups the writes. Testing the column first avoids walking the rows of columns that
  // hold no selected cell.
  g->beginupdate();
  for (int c = 0; c < g->colcount(); ++c) {
    if (!g->colselected(c)) continue;
    for (int r = 0; r < g->rowcount(); ++r)
      if (g->isselected(c, r)) g->setcell(c, r, QString());
  }
  g->endupdate();
  emit cellschanged();
}

void TgridView::pastefromclipboard() { pastetext(QGuiApplication::clipboard()->text()); }

void TgridView::pastetext(const QString& text) {
  if (model_->readonly) return;
  const std::vector<QStringList> rows = cliptextcells(text);
  if (rows.empty()) return;
  endediting();  // before growing the grid resets the view and its editor
  Tgrid* g = grid();
  // Read before the grid grows, so that the resizing cannot shift the place where the paste
  // starts.
  const int left = g->selection().left, top = g->selection().top;
  if (pastegrows) {
    qsizetype width = 0;
    for (const QStringList& row : rows) width = std::max(width, row.size());
    // The grid grows but does not shrink: 4 lines pasted at row 8 of a 10-row grid give max(10,
    // 12) = 12 rows. The widest line decides the columns.
    g->setrowcount(std::max(g->rowcount(), top + static_cast<int>(rows.size())));
    g->setcolcount(std::max(g->colcount(), left + static_cast<int>(width)));
  }
  // Without growth, the same paste writes rows 8 and 9 and drops the other 2 lines. A line shorter
  // than the others leaves the cells to its right unchanged.
  for (int i = 0; i < static_cast<int>(rows.size()) && top + i < g->rowcount(); ++i) {
    const QStringList& row = rows[static_cast<std::size_t>(i)];
    for (int j = 0; j < row.size() && left + j < g->colcount(); ++j) {
      const int c = left + j, r = top + i;
      emit beforepastecell(c, r);
      g->setcell(c, r, row[j]);
      // Passes on the pasted text itself, not what the cell holds after the write.
      emit afterpastecell(c, r, row[j]);
    }
  }
  emit pasted();
  emit cellschanged();
}

}  // namespace vemra
