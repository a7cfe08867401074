#pragma once
// A writer of Excel 97-2003 workbooks (.xls): one worksheet of number and
// text cells in the BIFF8 record format, inside a compound document (the
// container format of those files). Cells are added row by row, left to
// right.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QHash>
#include <vector>

namespace vemra {

class Txlsworkbook {
 public:
  // The limits of the format.
  static constexpr int maxrows = 65536;
  static constexpr int maxcols = 256;
  static constexpr int maxtext = 32767;

  // Row and column from 0; rows ascending, within a row columns ascending.
  void number(int row, int col, double value);
  void text(int row, int col, const QString& text);
  // The bytes of the whole file.
  QByteArray bytes(const QString& sheetname) const;

 private:
  struct Tcell {
    int row, col;
    bool isnumber;
    double value;  // the number, or the text's index in the string table
  };
  QByteArray globals(const QString& sheetname, qsizetype& boundsheetpos) const;
  QByteArray worksheet() const;

  std::vector<Tcell> cells_;
  QStringList strings_;  // the shared string table: each distinct text once
  QHash<QString, int> index_;
  int textcells_ = 0;
};

// The compound document holding one stream named "Workbook".
QByteArray compounddocument(QByteArray workbook);

}  // namespace vemra
