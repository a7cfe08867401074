#pragma once
// The document as it stood before a file is read into the sheets. Opening
// resets the sheets and lets a reader fill them; a reader that gives up with
// an error partway has changed the sheets and some of the document, and what
// was kept then goes back, so that a damaged file leaves the document exactly
// as it was. A file handed to the text-import window keeps it until the
// import is done: a refused import puts it back too.

#include <QImage>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <vector>

#include <numerics/trees.h>
#include <platform/grid.h>

namespace vemra {

class TmainForm;
struct undostateT;
using undostateP = std::unique_ptr<undostateT>;

class Tkeptdocument {
 public:
  // Keeps what a reader may change: the contents of both sheets, which
  // leaves their grids empty for the caller to reset, with the sheets'
  // names and scroll positions and their undo histories, which it leaves
  // empty, and copies of the attribute switches of the tool bar, the path,
  // caption and changed flag, the decimal settings, the user images, the
  // landmark polygons and the trees.
  explicit Tkeptdocument(TmainForm& main);
  ~Tkeptdocument();
  Tkeptdocument(const Tkeptdocument&) = delete;
  Tkeptdocument& operator=(const Tkeptdocument&) = delete;

  // Puts the kept document back into the main window (once).
  void restore(TmainForm& main);

 private:
  struct Tsheet {
    Tgrid grid;
    QString name;
    int firstcol = 0, firstrow = 0;
    std::vector<undostateP> undostates;
    int undopointer = -1;
  };
  std::array<Tsheet, 2> sheets_;
  bool rowattributes_ = false, columnattributes_ = false;
  QString path_, caption_;
  bool pathisnative_ = false, dirty_ = false, doundo_ = true;
  int decimalsep_ = 0, decimalsindex_ = -1;
  std::array<QImage, 9> symbitmaps_;
  std::array<QString, 9> symbitmapnames_;
  QList<QList<int>> landmarkpolygons_;
  Ttreelist* forest_ = nullptr;
};

}  // namespace vemra
