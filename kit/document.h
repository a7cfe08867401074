#pragma once
// What the windows need of the document: the selection of the current sheet,
// the two sheets, the tree collection, the landmark links, the user images,
// the dictionary of unitary associations, number text in the user's decimal
// setting and printing. The main window implements it and installs itself at
// start-up (as the dialog service is installed); the analysis, plot, dialog
// and script windows reach the document only through document().

#include <QList>
#include <QString>

#include <numerics/records.h>
#include <numerics/trees.h>

class QImage;
class QWidget;

namespace vemra {

class Tgrid;
class TgridView;

class Tdocument {
 public:
  virtual ~Tdocument() = default;

  // The window that owns the program's windows; closing it ends the program.
  virtual QWidget* documentwindow() = 0;

  // The selection of the current sheet as a matrix record, as separate
  // columns, and one column per pair of group labels. Each empties the
  // caller's pointer first, reports an empty or invalid selection in a
  // message box and returns false with the pointer empty, or returns true
  // with a new record that belongs to the caller. Columns of every type
  // but "Group", "Switch" and "String" hold numbers; "Group" columns give
  // the group labels; "Switch" columns only switch rows. getcolumns hands
  // out columns of numbers only, and refuses a selection without one;
  // getcolumnsandtexts also hands out each "String" column, with its texts
  // and no numbers, and reads a cell that is not a number as missing
  // without a message (for the stratigraphic chart, which draws texts).
  virtual bool getarray(TmyarrayP& arr, bool acceptempty) = 0;
  virtual bool getcolumns(TcolumnsP& columns) = 0;
  virtual bool getcolumnsandtexts(TcolumnsP& columns) = 0;
  virtual void getgroups_ascolumns(const TcolumnsP& srcols, TcolumnsP& destcols) = 0;

  // The sheets (1 or 2) and their grids.
  virtual int currentsheet() const = 0;
  virtual void setcurrentsheet(int sheet) = 0;
  virtual Tgrid* sheetgrid(int sheet) const = 0;
  virtual TgridView* sheetview(int sheet) const = 0;
  // Commits the text being typed into a cell as a finished edit.
  virtual void endcellediting() = 0;
  // Takes the column types of a sheet from its type row.
  virtual void followtypes(int sheet) = 0;
  // Ends a change of a sheet: marks the document changed and records the
  // sheet for Undo. While undo recording is off, edits are not recorded.
  virtual void recordchange(int sheet, bool bound) = 0;
  virtual bool undorecording() const = 0;
  virtual void setundorecording(bool on) = 0;
  // Redraws the cells of both sheets (after a display setting changed).
  virtual void redrawsheets() = 0;

  // The rest of the document: the tree collection, the landmark links
  // (polygons of landmark numbers), the user images "Image 1".."Image 8" for
  // the row symbols, the dictionary of event codes, and the script run at
  // start-up. markchanged marks the document as having unsaved changes.
  virtual Ttreelist& treecollection() = 0;
  virtual QList<QList<int>>& landmarklinks() = 0;
  virtual void markchanged() = 0;
  virtual const QImage& userimage(int k) const = 0;
  virtual void setuserimage(int k, const QImage& image, const QString& path) = 0;
  // The name of an event code in the dictionary (codes compared without
  // case), the code itself when it has none; hasdictionary: a dictionary
  // was read.
  virtual bool hasdictionary() const = 0;
  virtual QString dictionaryentry(const QString& code) const = 0;
  virtual QString startupscript() const = 0;

  // The decimal separator setting (0 the locale's, 1 period, 2 comma) and
  // the fixed decimals of the sheet (-1 as typed, 0..4).
  virtual int decimalsetting() const = 0;
  virtual void setdecimalsetting(int setting) = 0;
  virtual int sheetdecimals() const = 0;
  virtual void setsheetdecimals(int decimals) = 0;
  // The text of a number in result tables and texts, and the decimal
  // separator it is written with (background tasks take it on the
  // user-interface thread and write with generalfloattext).
  virtual QString myfloat(double x, int precision, int digits) const = 0;
  virtual QChar decimalseparator() const = 0;
  // Prints what a window's layout control shows, on one page, after the
  // print dialog; false when cancelled or failed (a failure is reported).
  virtual bool printform(QWidget* layout) = 0;
};

// The installed document (none: null; installing null removes it).
void installdocument(Tdocument* document);
Tdocument* installeddocument();
// The installed document, which must be there.
Tdocument& document();
// The window of the installed document; null when none is installed.
QWidget* mainwindow();

// Number text in the document's decimal setting (see Tdocument).
QString myfloat(double x, int precision, int digits);
QChar decimalseparator();

}  // namespace vemra
