// The File commands "New", "Open ...", "Save" and "Save as ...", and
// openfile, the one entry through which every data file is read: it picks a
// reader by the file's extension or content and hands anything it does not
// recognise to the text-import window. The document takes a file's name only
// once the file has been read (or imported), and "Save" writes only to a file
// in the native format.

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>

#include <memory>
#include <optional>

#include <files/arlequin.h>
#include <files/excel.h>
#include <files/fasta.h>
#include <files/native.h>
#include <files/nexus.h>
#include <files/ntsys.h>
#include <files/oldnative.h>
#include <files/phylip.h>
#include <files/rasc.h>
#include <files/section.h>
#include <files/text.h>
#include <files/tnt.h>
#include <files/tps.h>
#include <kit/sheetwriter.h>
#include <kit/stratchartstore.h>
#include <numerics/records.h>
#include <platform/dialogs.h>
#include <platform/fileerror.h>
#include <platform/fileset.h>
#include <platform/findform.h>
#include <platform/textfile.h>

#include "importfileUnit.h"
#include "importsettingsUnit.h"
#include "keptdocument.h"
#include "mainUnit.h"
#include "selectionasis.h"

namespace vemra {

namespace {
// A reader fills the current sheet (and what else of the document its format
// holds), and may leave a warning to show once the file is open; a writer
// writes the current sheet or its selection.
using Treader = int (*)(TmainForm&, const QString&, QString& warning);
using Ttest = bool (*)(const QString&);
using Twriter = bool (*)(TmainForm&, const QString&);

// The native writer, which writes the whole document through the main
// window's Save entry.
bool writenativefile(TmainForm& main, const QString& path) { return main.writeVemra(path); }

// A reader or writer of the current sheet alone, and one of the current
// sheet and the tree collection.
template <auto readorwrite>
auto onsheet(TmainForm& main, const QString& path) {
  return readorwrite(path, main.currentgrid());
}
template <auto readorwrite>
auto onsheetandtrees(TmainForm& main, const QString& path) {
  return readorwrite(path, main.currentgrid(), *main.mainForest);
}

// A reader that leaves no warning.
template <int (*read)(TmainForm&, const QString&)>
int quietly(TmainForm& main, const QString& path, QString&) {
  return read(main, path);
}

// A reader of the current sheet and the taxon dictionary.
template <auto read>
int onsheetanddictionary(TmainForm& main, const QString& path) {
  Tdictionary dictionary{main.dictionarynum, main.dictionarycode, main.dictionaryname};
  return read(path, main.currentgrid(), dictionary);
}

// Writes the selection of the current sheet as getarrayasis takes it (which
// reports an empty or invalid selection).
template <bool (*write)(const QString&, const Tmyarray&)>
bool writeselection(TmainForm& main, const QString& path) {
  TmyarrayP arr;
  return !getarrayasis(main, arr, false) || write(path, *arr);
}

// The Excel reader, the import settings dialog placing the workbook's cells.
int readexcelfile(TmainForm& main, const QString& path) {
  return readexcel(path, main.currentgrid(), [](int& startcol, int& startrow) {
    if (!dialogs().execdialog(*importsettingsForm)) return false;
    startcol = importsettingsForm->startcol();
    startrow = importsettingsForm->firstrow();
    return true;
  });
}

// The parts of the document a native file holds. The sheet names and the
// chart's lines are the window's copies, given in sheetnames and chartlines.
Tdocumentparts nativeparts(TmainForm& main, std::array<QString, 2>& sheetnames, QStringList& chartlines) {
  return {main.mainGrid,      main.mainGrid2,     sheetnames,            main.symbitmaps,  main.symbitmapnames,
          main.decimalsindex, main.decimalsep,    main.landmarkpolygons, *main.mainForest, chartlines};
}

std::array<QString, 2> sheetnames(const TmainForm& main) {
  return {main.sheetTabs->tabText(0), main.sheetTabs->tabText(1)};
}

// The native reader; the chart is restored once the sheets are complete. A
// file cut short is read as far as it goes, with a warning.
int readnativefile(TmainForm& main, const QString& path, QString& warning) {
  std::array<QString, 2> names = sheetnames(main);
  QStringList chartlines;
  bool cutshort = false;
  readnative(path, nativeparts(main, names, chartlines), cutshort);
  if (cutshort)
    warning = QStringLiteral("The file \"%1\" appears to be cut short and may be incomplete.")
                  .arg(QFileInfo(path).fileName());
  main.sheetTabs->setTabText(0, names[0]);
  main.sheetTabs->setTabText(1, names[1]);
  main.fixgrid(1);
  main.fixgrid(2);
  if (stratchartstore) stratchartstore->readchartlines(chartlines);
  return 0;
}

// The rich-text entry, which writes nothing.
bool writertffile(TmainForm&, const QString& path) { return writertf(path); }

// Readers chosen by the file name's extension (its last "." and what
// follows), before any content test.
struct Textensionreader {
  QLatin1String extension;
  Qt::CaseSensitivity sensitivity;
  Treader read;
};
const std::vector<Textensionreader> extensionreaders{
    {QLatin1String(".xls"), Qt::CaseSensitive, &quietly<&readexcelfile>},
    {QLatin1String(".NTS"), Qt::CaseInsensitive, &quietly<&onsheet<readntsys>>},
    {QLatin1String(".PHY"), Qt::CaseInsensitive, &quietly<&onsheet<readphylip>>},
};

// Readers chosen by content, the first test that holds deciding. The order:
// NEXUS, TPS, section datum, section samples, RASC, FASTA, Arlequin, TNT, the
// older native format, the native format.
struct Tcontentreader {
  Ttest test;
  Treader read;
};
const std::vector<Tcontentreader> contentreaders{
    {&isnexus, &quietly<&onsheetandtrees<readnexus>>},
    {&istps, &quietly<&onsheet<readtps>>},
    {&issectiondatum, &quietly<&onsheetanddictionary<readsectiondatum>>},
    {&issectionsamples, &quietly<&onsheetanddictionary<readsectionsamples>>},
    {&israsc, &quietly<&onsheet<readrasc>>},
    {&isfasta, &quietly<&onsheet<readfasta>>},
    {&isarlequin, &quietly<&onsheet<readarlequin>>},
    {&istnt, &quietly<&onsheet<readtnt>>},
    {&isoldnative, &quietly<&onsheet<readoldnative>>},
    {&isnative, &readnativefile},
};

// The files a writer writes, given the path it writes to.
using Twrittenfiles = QStringList (*)(const QString&);
QStringList thefile(const QString& path) { return {path}; }
QStringList nofile(const QString&) { return {}; }

// The filters of the save dialog, in order, with the extension each gives the
// file name, its writer and the files that writer writes.
struct Tsaveformat {
  QLatin1String filter;
  QLatin1String extension;
  Twriter write;
  Twrittenfiles files = &thefile;
};
const std::vector<Tsaveformat> saveformats{
    {QLatin1String("VEMRA (*.dat)"), QLatin1String(".dat"), &writenativefile},
    {QLatin1String("Text (*.txt)"), QLatin1String(".txt"), &onsheet<writetext>},
    {QLatin1String("Excel (*.xls)"), QLatin1String(".xls"), &onsheet<writeexcel>},
    {QLatin1String("Nexus (*.nex)"), QLatin1String(".nex"), &onsheetandtrees<writenexus>},
    {QLatin1String("TPS (*.tps)"), QLatin1String(".tps"), &writeselection<writetps>},
    {QLatin1String("NTSYS (*.nts)"), QLatin1String(".nts"), &writeselection<writentsys>},
    {QLatin1String("FASTA (*.fas)"), QLatin1String(".fas"), &onsheet<writefasta>},
    {QLatin1String("Rich text (*.rtf)"), QLatin1String(".rtf"), &writertffile, &nofile},
    {QLatin1String("RASC (*.dic)"), QLatin1String(""), &onsheet<writerasc>, &rascfiles},
};

const QString untitled = QStringLiteral("Untitled");

// Asks before a save replaces files that exist, naming them: true when none
// exists or the user agrees.
bool confirmreplacing(const QStringList& files) {
  QStringList existing;
  for (const QString& file : files)
    if (QFileInfo::exists(file)) existing.append(QFileInfo(file).fileName());
  if (existing.isEmpty()) return true;
  if (existing.size() == 1)
    return dialogs().confirm(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(existing[0]));
  const QString last = existing.takeLast();
  return dialogs().confirm(QStringLiteral("%1 and %2 already exist.\nDo you want to replace them?")
                               .arg(existing.join(QLatin1String(", ")), last));
}

// A reader that gave up may have left a sheet's repainting suspended.
void resumerepainting(TmainForm& main) {
  for (Tgrid* g : {main.mainGrid, main.mainGrid2})
    while (g->updating()) g->endupdate();
}

Treader choosereader(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString extension = dot < 0 ? QString() : name.mid(dot);
  for (const Textensionreader& reader : extensionreaders)
    if (extension.compare(reader.extension, reader.sensitivity) == 0) return reader.read;
  for (const Tcontentreader& reader : contentreaders)
    if (reader.test(path)) return reader.read;
  return nullptr;
}

// What became of a file handed to the reader its name or content calls for:
// the reader (none when no reader knows the file), its result, the message
// when a value the reader could not use abandoned the reading, and the
// reader's warning about a file it read.
struct Treading {
  Treader read = nullptr;
  int result = 1;
  std::optional<QString> failure;
  QString warning;
};

Treading readdatafile(TmainForm& main, const QString& path) {
  Treading reading;
  try {
    reading.read = choosereader(path);
    if (reading.read) reading.result = reading.read(main, path, reading.warning);
  } catch (const Tfileerror& error) {
    reading.failure = fileerrortext(error, path);
  } catch (const std::exception&) {
    reading.failure = QStringLiteral("Could not open file");
  }
  return reading;
}
}  // namespace

// A cell being typed and the dialogs that write into the sheets are done
// first: what they write is part of the document asked about.
bool TmainForm::askunsavedchanges() {
  endcellediting();
  closesheetdialogs();
  return !dirtyflag ||
         dialogs().confirm(QStringLiteral("There are unsaved changes. Do you really want to delete all?"));
}

void TmainForm::setdocumentpath(const QString& path, bool native) {
  PathName = path;
  setWindowTitle(QFileInfo(path).fileName());
  pathisnative = native;
}

void TmainForm::recorddocument() {
  doundo = true;
  for (int sheet : {1, 2}) {
    dropundohistory(sheet);
    undosave(sheet, false);
  }
  dirtyflag = false;
}

// The document is replaced only once the file has been read: a file that
// fails partway leaves it as it was. A file that no reader takes (or that
// its reader gives up) goes to the text-import window on reset sheets, which
// keeps the document until the import is done; a file that is no text at all
// leaves the document as it was.
void TmainForm::openfile(const QString& path) {
  if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
    dialogs().showerror(QStringLiteral("Could not open file"));
    return;
  }
  if (!askunsavedchanges()) return;
  // What a save of this file killed on the way left beside it goes.
  recoverfilesets({path});
  opendir = QFileInfo(path).absolutePath();
  // An import still waiting for "Import" no longer replaces the document it
  // was opened over: that document comes back (unless worked on since), and
  // this open replaces it in turn.
  if (auto* form = existingform<TimportfileForm>(this)) form->putbackdocument();
  auto kept = std::make_unique<Tkeptdocument>(*this);
  setdocumentpath(untitled, false);
  // A native file may name the sheets again.
  initializeGrid(1);
  initializeGrid(2);
  sheetTabs->setTabText(0, QStringLiteral("Sheet 1"));
  sheetTabs->setTabText(1, QStringLiteral("Sheet 2"));
  doundo = false;
  const Treading reading = readdatafile(*this, path);
  if (reading.failure) {
    resumerepainting(*this);
    kept->restore(*this);
    dialogs().showerror(*reading.failure);
    return;
  }
  if (reading.result != 0) {
    // A reader that gave up may have filled part of a sheet.
    initializeGrid(1);
    initializeGrid(2);
    if (!readtextfile(path)) {
      kept->restore(*this);
      return;
    }
    recorddocument();
    existingform<TimportfileForm>(this)->keepdocument(std::move(kept));
    return;
  }
  fixgrid(1);
  fixgrid(2);
  setdocumentpath(path, reading.read == &readnativefile);
  recorddocument();
  if (!reading.warning.isEmpty()) dialogs().showwarning(reading.warning);
}

bool TmainForm::writeVemra(const QString& path) {
  std::array<QString, 2> names = sheetnames(*this);
  QStringList chartlines;
  if (stratchartstore) {
    // The store's text ends every line in CR LF.
    chartlines = stratchartstore->chartlines().split(crlf);
    chartlines.removeLast();
  }
  if (writenative(path, nativeparts(*this, names, chartlines))) return true;
  dirtyflag = false;
  return false;
}

bool TmainForm::readtextfile(const QString& path) {
  TimportfileForm* form = findform<TimportfileForm>(this);
  if (form->execute(path)) return true;
  if (!form->isVisible()) form->deleteLater();
  return false;
}

void TmainForm::MenuOpenClick() {
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Open");
  dialog.filter = QStringLiteral(
      "All files (*.*);;VEMRA files (*.dat);;Text files (*.txt);;Excel files (*.xls)");
  dialog.initialdir = opendir;
  if (dialogs().opendialog(dialog)) openfile(dialog.filename);
}

void TmainForm::MenuSaveClick() {
  endcellediting();
  if (pathisnative)
    writeVemra(PathName);
  else
    MenuSaveAsClick();
}

void TmainForm::MenuSaveAsClick() {
  endcellediting();
  Tfiledialog dialog;
  dialog.title = QStringLiteral("Save as");
  QStringList filters;
  for (const Tsaveformat& format : saveformats) filters.append(format.filter);
  dialog.filter = filters.join(QLatin1String(";;"));
  dialog.filterindex = 1;
  // The proposed name carries the first format's extension: the document's
  // own name, or for a document without a file "Untitled" in the folder of
  // the last save (the user's home folder before any). The question about
  // replacing files is asked here, about the files that will be written.
  const QFileInfo current(PathName);
  const bool named = !PathName.isEmpty() && PathName != untitled;
  dialog.initialdir = named || !savedir.isEmpty() ? savedir : QDir::homePath();
  dialog.filename = named ? current.dir().filePath(current.completeBaseName() + saveformats[0].extension)
                          : untitled + saveformats[0].extension;
  dialog.confirmoverwrite = false;
  if (!dialogs().savedialog(dialog)) return;

  const Tsaveformat& format =
      saveformats[static_cast<std::size_t>(std::clamp(dialog.filterindex, 1, static_cast<int>(saveformats.size())) - 1)];
  const QFileInfo chosen(dialog.filename);
  const QString target = chosen.dir().filePath(chosen.completeBaseName() + format.extension);
  if (!confirmreplacing(format.files(target))) return;
  if (format.write(*this, target)) return;
  setdocumentpath(target, format.write == &writenativefile);
  savedir = QFileInfo(target).absolutePath();
}

void TmainForm::MenuNewClick() {
  if (!askunsavedchanges()) return;
  initializeGrid(currentsheet());
  setdocumentpath(untitled, false);
  dirtyflag = true;
  undosave(false);
}

}  // namespace vemra
