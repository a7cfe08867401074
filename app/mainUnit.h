#pragma once
// The main window: owns the two sheets and everything the document consists
// of; it is the document the other windows reach through the window kit
// (kit/document.h) for data, number text, printing and undo recording. Its
// methods are implemented in several files by responsibility (frame and life
// cycle, sheet model, undo recording, ...).

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <numerics/arrays.h>
#include <numerics/records.h>
#include <numerics/trees.h>
#include <kit/document.h>
#include <platform/grid.h>

class QAction;
class QCheckBox;
class QPainter;
class QRadioButton;
class QRect;
class QTabWidget;

namespace vemra {

class TfindDialog;
class TgridView;
struct Tcelleditor;

// One recorded state of a sheet: a copy of its cells (whole-grid state) or
// the new text of one edited cell (cell state).
struct undostateT {
  bool wholegrid = true;
  int rowcount = 0, colcount = 0;
  int cursrow = 0, curscol = 0;   // first visible row and column
  int cellrow = 0, cellcol = 0;   // cell states: the edited cell
  int maxrow = 0, maxcol = 0;     // last grid row and column saved
  std::vector<QStringList> stringlistlist;  // row r - 1: texts of columns 1..maxcol of row r
  QString formcaption;
  QString cellstring;             // cell states: the text after the edit
};
using undostateP = std::unique_ptr<undostateT>;

class TmainForm : public QMainWindow, public Tdocument {
  Q_OBJECT

 public:
  explicit TmainForm(const QStringList& arguments, QWidget* parent = nullptr);
  ~TmainForm() override;

  // The sheets. mainGrid is sheet 1 ("Sheet 1"), mainGrid2 sheet 2.
  Tgrid* mainGrid = nullptr;
  Tgrid* mainGrid2 = nullptr;
  TgridView* mainGridView = nullptr;
  TgridView* mainGrid2View = nullptr;
  QTabWidget* sheetTabs = nullptr;  // current index 0 = sheet 1, 1 = sheet 2

  // Tool-bar controls.
  QCheckBox* rowattributesCheck = nullptr;     // "Row attributes"
  QCheckBox* columnattributesCheck = nullptr;  // "Column attributes"
  QRadioButton* selectRadio = nullptr;         // "Select"
  QRadioButton* dragRadio = nullptr;           // "Drag rows/columns"
  QCheckBox* bandsCheck = nullptr;             // "Bands"
  QCheckBox* binaryCheck = nullptr;            // "Binary"
  QCheckBox* hideuncheckedCheck = nullptr;     // "Hide unchecked rows"

  // Document state.
  QString PathName;
  QString opendir, savedir;
  bool first = true;
  bool pasting = false;
  std::vector<undostateP> undostatelist1, undostatelist2;
  int undopt1 = 0, undopt2 = 0;
  int findstartcol = 4, findstartrow = 3;
  int dictionarynum = 0;
  std::array<QString, 3001> dictionarycode, dictionaryname;
  int decimalsep = 0;      // 0 = the locale's, 1 = period, 2 = comma
  int decimalsindex = -1;  // -1 = as typed, 0..4 fixed decimals in the sheet
  bool dirtyflag = false;
  bool doundo = true;
  bool getcolumns_silent = false;
  std::array<QImage, 9> symbitmaps;         // 1..8: user images "Image 1".."Image 8"
  std::array<QString, 9> symbitmapnames;    // 1..8: their file paths
  QList<QList<int>> landmarkpolygons;
  Ttreelist* mainForest = nullptr;  // the document's tree collection
  // PathName was read by the native reader or last written by the native
  // writer, so "Save" may write the native format to it.
  bool pathisnative = false;
  QString startup_scriptname;
  // The find and replace dialogs of the Edit menu; the replace dialog's find
  // texts start with "empty", the keyword for an empty cell.
  TfindDialog* finddialog = nullptr;
  TfindDialog* replacedialog = nullptr;

  // The grid of a sheet: 1 is mainGrid, any other value mainGrid2.
  Tgrid* sheetgrid(int sheet) const override { return sheet == 1 ? mainGrid : mainGrid2; }
  TgridView* sheetview(int sheet) const override { return sheet == 1 ? mainGridView : mainGrid2View; }
  // The current sheet (1 or 2) and its grid.
  int currentsheet() const override;
  Tgrid* currentgrid() const { return sheetgrid(currentsheet()); }
  void setcurrentsheet(int sheet) override;

  // Sheet model.
  void initializeGrid(int sheet);
  void fixgrid(int sheet);
  static void changecommas(QString& s);
  // The same with the locale's decimal separator read once by the caller.
  static void changecommas(QString& s, QChar separator);
  bool rowswitchon(int row) const;
  static QString validsymbol(const QString& s);
  int boundselected(int sheet, int& toprow, int& botrow, int& leftcol, int& rightcol) const;
  // databounds and followcolumntypes of a sheet.
  void boundgrid(int sheet, int& maxrow, int& maxcol) const;
  void followtypes(int sheet) override;

  // Undo and redo (Edit menu "Undo", "Redo").
  void undosave(bool bound);
  // Ends a change of a sheet (Tsheetwriter::commit): marks the document
  // changed and records that sheet, whichever is current (undosave).
  void recordchange(int sheet, bool bound) override;
  // Records the text of a cell the user has just edited.
  void undosavecell(int sheet, int c, int r);
  void undo();
  void redo();
  void dispose_undostate(undostateP& state);

  // File commands and data files.
  void MenuNewClick();
  void MenuOpenClick();
  void MenuSaveClick();
  void MenuSaveAsClick();
  // Reads a data file into the document, by its extension or content, or
  // hands it to the text-import window.
  void openfile(const QString& path);
  // Opens the text-import window on a file; false, after the message, when
  // the file cannot be read or holds no text (no window then).
  bool readtextfile(const QString& path);
  // Writes the document in the native format and marks it unchanged; false
  // when written, true after a failure already reported.
  bool writeVemra(const QString& path);
  // True when there are no unsaved changes or the user agrees to drop them.
  bool askunsavedchanges();
  // Names the document after a file (caption: its name) or "Untitled".
  void setdocumentpath(const QString& path, bool native);
  // Starts the undo history of both sheets afresh with the sheets as read
  // (Undo never returns to another file's data) and marks the document
  // unchanged.
  void recorddocument();

  // Selection access: the selection of the current sheet as a matrix record
  // or as separate columns. Each empties the caller's pointer first (a record
  // it held is released), reports an empty or invalid selection in a message
  // box and returns false with the pointer empty, or returns true with a new
  // record that belongs to the caller.
  bool getarray(TmyarrayP& arr, bool acceptempty) override;
  bool getcolumns(TcolumnsP& columns) override;
  bool getcolumnsandtexts(TcolumnsP& columns) override;
  // One column per pair of labels of the first and second group columns of
  // srcols, holding the values of srcols' first column (which must exist).
  void getgroups_ascolumns(const TcolumnsP& srcols, TcolumnsP& destcols) override;
  static void freearray(TmyarrayP& arr) { arr.reset(); }
  static void freecolumns(TcolumnsP& columns) { columns.reset(); }

  // The text of a number in result tables and texts, with the document's
  // decimal separator setting.
  QString myfloat(double x, int precision, int digits) const override;
  // The decimal separator that myfloat writes; background tasks take it on
  // the user-interface thread and write with generalfloattext.
  QChar decimalseparator() const override;
  // Prints what a window's layout control shows, on one page, after the print
  // dialog; false when cancelled or failed (a failure is reported).
  bool printform(QWidget* layout) override;

  // Enables each menu entry whose command is registered; called whenever a
  // menu opens and after commands are registered at start-up.
  void updatemenus();
  // Redraws the cells of both sheets (after a display setting changed).
  void redrawsheets() override;

  // Sheet display and header interaction. Both sheets share these handlers;
  // each acts on the grid that raised the event.
  QString mainGridGetCellData(const Tgrid* grid, int c, int r) const;
  void mainGridCellAfterDraw(const Tgrid* grid, int c, int r, QPainter& canvas, const QRect& cellrect) const;
  Tcelleditor mainGridGetCellEditorType(const Tgrid* grid, int c, int r) const;
  void mainGridFixedCellClick(Tgrid* grid, int c, int r);
  void mainGridFixedCellDblClick(Tgrid* grid, int c, int r);
  void mainGridCellClick(Tgrid* grid, int c, int r);
  static bool mainGridCanDragRow(int r);
  static bool mainGridCanDragColumn(int c);
  // The order of two cell texts when the sheet is sorted: -1, 0 or 1.
  static int mainGridCustomCompare(const QString& value1, const QString& value2);
  // The key of a cell text in that order: its value when the text, normalised
  // by changecommas, reads as a number with the given decimal separator.
  static Tgrid::Tsortkey mainGridSortKey(const QString& value, QChar separator);
  void mainGridDragDrop(const QStringList& files);
  // Tool bar: "Show", "Click mode", "View", "Select all".
  void rowAttribCheckChange();
  void colAttribCheckChange();
  void selectRadioChange();
  void dragRadioChange();
  void bandCheckChange();
  void squareCheckChange();
  void hideCheckChange();
  void selectallButtonClick();
  void MenuItemSelallClick();
  void recoverButtonClick();

  // Cell editing and clipboard.
  // Commits the text being typed into a cell of either sheet as a finished
  // edit, so that what reads or writes the document sees the cell as shown.
  // Every command, selection read, sheet write, save and close calls it.
  void endcellediting() override;
  void mainGridCellEditDone(Tgrid* grid, int c, int r);
  void mainGridCellsChanged();
  void mainGridClipboardBeforePasteCell(Tgrid* grid, int c, int r);
  void mainGridClipboardAfterPasteCell(Tgrid* grid, int c, int r, const QString& text);
  void mainGridClipboardPaste(Tgrid* grid);
  void MenuItemCutClick();
  void cutButtonClick();
  void MenuItemCopyClick();
  void copyButtonClick();
  void MenuItemPasteClick();
  void pasteButtonClick();

  // Row and column commands of the Edit menu and its "Rearrange" submenu.
  void MenuItemFillClick();
  void MenuItemInsertrowsClick();
  void MenuItemInsertcolsClick();
  void MenuItemRemoveClick();
  void MenuItemTransposeClick();
  void sortascMenuItemClick();
  void MenuItemSortdescClick();

  // Value transforms of the Transform menu: the selected numbers are
  // rewritten in the cells they came from.
  void MenuItemLogtransClick();
  void MenuItemSubtractmeanClick();
  void MenuItemRemovetrendClick();
  void MenuItemRankClick();
  void MenuItemRowpercClick();
  void MenuItemRownormalizeClick();

  // Regrouping commands: the sheet rebuilt into another layout.
  void MenuItemGroupcolMultiClick();
  void MenuItemGrouprowMultivarClick();
  void MenuItemStackGroupsClick();
  void MenuItemValuePairsClick();
  void MenuItemNomtoContingClick();
  void MenuItemBooksteinClick();

  // Find and replace, sheet tabs.
  void MenuItemFindClick();
  void MenuItemReplaceClick();
  void findDialogFind();
  void replaceDialogReplace();
  void TabItem1DblClick();
  void TabItem2DblClick();

  // The rest of the document for the other windows (kit/document.h).
  QWidget* documentwindow() override { return this; }
  bool undorecording() const override { return doundo; }
  void setundorecording(bool on) override { doundo = on; }
  Ttreelist& treecollection() override { return *mainForest; }
  QList<QList<int>>& landmarklinks() override { return landmarkpolygons; }
  void markchanged() override { dirtyflag = true; }
  const QImage& userimage(int k) const override;
  void setuserimage(int k, const QImage& image, const QString& path) override;
  bool hasdictionary() const override { return dictionarynum > 0; }
  QString dictionaryentry(const QString& code) const override;
  QString startupscript() const override { return startup_scriptname; }
  int decimalsetting() const override { return decimalsep; }
  void setdecimalsetting(int setting) override { decimalsep = setting; }
  int sheetdecimals() const override { return decimalsindex; }
  void setsheetdecimals(int decimals) override { decimalsindex = decimals; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate(const QStringList& arguments);
  void buildframe();
  void buildtoolbar();
  void buildmenus();
  void connectsheet(TgridView* view);
  void connecttoolbar();
  int sheetof(const Tgrid* grid) const { return grid == mainGrid ? 1 : 2; }
  TgridView* viewof(const Tgrid* grid) const { return sheetview(sheetof(grid)); }
  // The first column and row a search visits: 1 or 4, 1 or 3.
  int firstfindcol() const;
  int firstfindrow() const;
  void renamesheet(int tab);
  void sortsheet(bool descending);

  std::vector<std::pair<QAction*, int>> menuactions_;  // each command entry's action and table index
  bool FormCloseQuery();
  // Quitting while windows compute: their computations are being stopped,
  // then the window closes without asking again.
  enum class Tquitting { no, stopping, stopped };
  Tquitting quitting_ = Tquitting::no;
  std::vector<undostateP>& undolist(int sheet) { return sheet == 1 ? undostatelist1 : undostatelist2; }
  int& undopointer(int sheet) { return sheet == 1 ? undopt1 : undopt2; }
  void undosave(int sheet, bool bound);
  void appendundostate(int sheet, undostateP state);
  // Forgets every recorded state of a sheet: Undo cannot go back past here.
  void dropundohistory(int sheet);
  void restorestate(int sheet, const undostateT& state);
  void replaycell(int sheet, const undostateT& state);
};

// The main window (one instance).
extern TmainForm* mainForm;

// Binds the main window's own commands.
void registermaincommands();

// Where printform puts a picture of w x h pixels on a page of the given size
// in printer dots: 60% of the page width wide from 20% of the width and height,
// its height following the aspect ratio. A picture that would pass the page
// bottom is shrunk, aspect kept, to end there and is centred across.
QRectF printformrect(double pagewidth, double pageheight, double w, double h);

}  // namespace vemra
