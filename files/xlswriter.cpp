// BIFF8 records: a 2-byte type, a 2-byte length and at most 8,224 bytes of
// data, little-endian. The workbook stream holds the workbook globals (BOF,
// code page, window, fonts, cell formats, style, the sheet's name and stream
// position, the shared string table and its index, EOF), then the worksheet
// (BOF, dimensions, cells, window, EOF). Texts are written as UTF-16.
//
// The compound document: a 512-byte header, then sectors of 512 bytes: the
// stream (padded to at least 4,096 bytes, so it lives in ordinary sectors and
// needs no mini stream), the sector allocation table (FAT), the extension of
// the FAT's index when it outgrows the header (DIFAT), and one directory
// sector with the root entry and the "Workbook" stream.

#include "xlswriter.h"

#include "compounddocument.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace vemra {

namespace {
constexpr int maxrecord = 8224;

void put16(QByteArray& b, quint16 v) {
  char bytes[2];
  qToLittleEndian(v, bytes);
  b.append(bytes, 2);
}

void put32(QByteArray& b, quint32 v) {
  char bytes[4];
  qToLittleEndian(v, bytes);
  b.append(bytes, 4);
}

void putdouble(QByteArray& b, double v) {
  quint64 bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  char bytes[8];
  qToLittleEndian(bits, bytes);
  b.append(bytes, 8);
}

void set32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

void record(QByteArray& out, quint16 type, const QByteArray& data) {
  put16(out, type);
  put16(out, static_cast<quint16>(data.size()));
  out.append(data);
}

QByteArray bof(quint16 kind) {
  QByteArray d;
  put16(d, 0x0600);  // BIFF8
  put16(d, kind);    // 0x0005 workbook globals, 0x0010 worksheet
  put16(d, 0x0DBB);  // build
  put16(d, 0x07CC);  // year
  put32(d, 0);
  put32(d, 6);
  return d;
}

QByteArray font() {
  QByteArray d;
  put16(d, 200);     // height in twips: 10 points
  put16(d, 0);       // no attributes
  put16(d, 0x7FFF);  // automatic colour
  put16(d, 400);     // normal weight
  put16(d, 0);       // no super- or subscript
  d.append(4, '\0');  // underline, family, character set, reserved
  d.append(char(5)).append(char(0)).append("Arial");
  return d;
}

// A cell format: style formats (parent 0xFFF) or the one cell format.
QByteArray xf(bool style, quint8 usedattributes) {
  QByteArray d;
  put16(d, 0);                        // font 0
  put16(d, 0);                        // number format "General"
  put16(d, style ? 0xFFF5 : 0x0001);  // locked; style flag and parent
  d.append(char(0x20));               // aligned at the bottom
  d.append(char(0));
  d.append(char(0));
  d.append(static_cast<char>(usedattributes));
  put32(d, 0);                        // no borders
  put32(d, 0);
  put16(d, 0x20C0);                   // pattern colours: automatic
  return d;
}

// A string of 8-bit characters with a one-byte length (sheet and font names).
QByteArray shortstring(const QString& s) {
  QByteArray d;
  const QByteArray latin = s.toLatin1();
  d.append(static_cast<char>(latin.size())).append(char(0)).append(latin);
  return d;
}

// The shared string table (SST) and its index (EXTSST). A string that does
// not fit in a record goes on in a CONTINUE record, whose first byte repeats
// the string's option flags.
class Tsstwriter {
 public:
  Tsstwriter(QByteArray& out, int total, int unique) : out_(out) {
    put32(rec_, static_cast<quint32>(total));
    put32(rec_, static_cast<quint32>(unique));
    bucket_ = std::max(8, (unique + 127) / 128);
  }

  void add(const QString& s, int index) {
    if (rec_.size() + 5 > maxrecord) flush();
    if (index % bucket_ == 0) {
      put32(extsst_, static_cast<quint32>(out_.size() + 4 + rec_.size()));
      put16(extsst_, static_cast<quint16>(4 + rec_.size()));
      put16(extsst_, 0);
    }
    put16(rec_, static_cast<quint16>(s.size()));
    rec_.append(char(1));  // uncompressed UTF-16
    const char16_t* chars = reinterpret_cast<const char16_t*>(s.utf16());
    for (qsizetype k = 0; k < s.size(); ++k) {
      if (rec_.size() + 2 > maxrecord) {
        flush();
        rec_.append(char(1));
      }
      put16(rec_, chars[k]);
    }
  }

  void finish() {
    flush();
    QByteArray d;
    put16(d, static_cast<quint16>(bucket_));
    d.append(extsst_);
    record(out_, 0x00FF, d);
  }

 private:
  void flush() {
    record(out_, first_ ? 0x00FC : 0x003C, rec_);
    first_ = false;
    rec_.clear();
  }

  QByteArray& out_;
  QByteArray rec_, extsst_;
  int bucket_ = 8;
  bool first_ = true;
};
}  // namespace

void Txlsworkbook::number(int row, int col, double value) { cells_.push_back({row, col, true, value}); }

void Txlsworkbook::text(int row, int col, const QString& text) {
  auto found = index_.constFind(text);
  if (found == index_.cend()) {
    found = index_.insert(text, static_cast<int>(strings_.size()));
    strings_.append(text);
  }
  cells_.push_back({row, col, false, static_cast<double>(*found)});
  ++textcells_;
}

QByteArray Txlsworkbook::globals(const QString& sheetname, qsizetype& boundsheetpos) const {
  QByteArray out;
  record(out, 0x0809, bof(0x0005));
  QByteArray d;
  put16(d, 1200);  // code page: UTF-16
  record(out, 0x0042, d);
  d.clear();
  for (quint16 v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) put16(d, v);
  record(out, 0x003D, d);  // WINDOW1
  for (int k = 0; k < 4; ++k) record(out, 0x0031, font());
  record(out, 0x00E0, xf(true, 0x00));
  for (int k = 1; k < 15; ++k) record(out, 0x00E0, xf(true, 0xF4));
  record(out, 0x00E0, xf(false, 0x00));
  d.clear();
  put16(d, 0x8000);  // built-in style of cell format 0
  d.append(char(0)).append(static_cast<char>(0xFF));  // "Normal"
  record(out, 0x0293, d);
  d.clear();
  put32(d, 0);  // the worksheet's stream position, set once known
  d.append(char(0)).append(char(0)).append(shortstring(sheetname));
  boundsheetpos = out.size() + 4;
  record(out, 0x0085, d);
  Tsstwriter sst(out, textcells_, static_cast<int>(strings_.size()));
  for (qsizetype k = 0; k < strings_.size(); ++k) sst.add(strings_[k], static_cast<int>(k));
  sst.finish();
  record(out, 0x000A, QByteArray());
  return out;
}

QByteArray Txlsworkbook::worksheet() const {
  QByteArray out;
  record(out, 0x0809, bof(0x0010));
  int lastrow = -1, lastcol = -1;
  for (const Tcell& cell : cells_) {
    lastrow = std::max(lastrow, cell.row);
    lastcol = std::max(lastcol, cell.col);
  }
  QByteArray d;
  put32(d, 0);
  put32(d, static_cast<quint32>(lastrow + 1));
  put16(d, 0);
  put16(d, static_cast<quint16>(lastcol + 1));
  put16(d, 0);
  record(out, 0x0200, d);  // DIMENSIONS
  for (const Tcell& cell : cells_) {
    d.clear();
    put16(d, static_cast<quint16>(cell.row));
    put16(d, static_cast<quint16>(cell.col));
    put16(d, 15);  // the cell format
    if (cell.isnumber) {
      putdouble(d, cell.value);
      record(out, 0x0203, d);  // NUMBER
    } else {
      put32(d, static_cast<quint32>(cell.value));
      record(out, 0x00FD, d);  // LABELSST
    }
  }
  d.clear();
  for (quint16 v : {0x06B6, 0, 0, 0x40, 0, 0, 0}) put16(d, v);
  put32(d, 0);
  record(out, 0x023E, d);  // WINDOW2
  record(out, 0x000A, QByteArray());
  return out;
}

QByteArray Txlsworkbook::bytes(const QString& sheetname) const {
  qsizetype boundsheetpos = 0;
  QByteArray stream = globals(sheetname, boundsheetpos);
  set32(stream, boundsheetpos, static_cast<quint32>(stream.size()));
  stream.append(worksheet());
  return compounddocument(stream);
}

namespace {
constexpr int sectorsize = 512;
constexpr int perfat = sectorsize / 4;        // FAT entries per sector
constexpr int headerdifat = 109;              // FAT sector numbers in the header
constexpr int perdifat = perfat - 1;          // and in a DIFAT sector (plus its link)
constexpr int ministreamcutoff = 4096;

QByteArray direntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
  QByteArray d;
  for (QChar c : name) put16(d, c.unicode());
  d.append(64 - d.size(), '\0');
  put16(d, static_cast<quint16>(name.isEmpty() ? 0 : 2 * (name.size() + 1)));
  d.append(static_cast<char>(type));
  d.append(char(name.isEmpty() ? 0 : 1));  // black
  put32(d, nostream);
  put32(d, nostream);
  put32(d, child);
  d.append(16 + 4 + 16, '\0');  // class id, state bits, creation and change times
  put32(d, start);
  put32(d, size);
  put32(d, 0);
  return d;
}
}  // namespace

QByteArray compounddocument(QByteArray workbook) {
  if (workbook.size() < ministreamcutoff) workbook.append(ministreamcutoff - workbook.size(), '\0');
  const quint32 streamsize = static_cast<quint32>(workbook.size());
  const qint64 n = (workbook.size() + sectorsize - 1) / sectorsize;
  workbook.append(n * sectorsize - workbook.size(), '\0');
  qint64 f = 1, d = 0;
  for (;;) {
    d = f > headerdifat ? (f - headerdifat + perdifat - 1) / perdifat : 0;
    const qint64 needed = (n + f + d + 1 + perfat - 1) / perfat;
    if (needed <= f) break;
    f = needed;
  }
  const quint32 firstfat = static_cast<quint32>(n), firstdifat = static_cast<quint32>(n + f),
                directory = static_cast<quint32>(n + f + d);

  QByteArray out;
  out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  out.append(16, '\0');
  for (quint16 v : {0x003E, 0x0003, 0xFFFE, 9, 6}) put16(out, v);
  out.append(6, '\0');
  put32(out, 0);
  put32(out, static_cast<quint32>(f));
  put32(out, directory);
  put32(out, 0);
  put32(out, ministreamcutoff);
  put32(out, endofchain);
  put32(out, 0);
  put32(out, d > 0 ? firstdifat : endofchain);
  put32(out, static_cast<quint32>(d));
  for (qint64 k = 0; k < headerdifat; ++k) put32(out, k < f ? firstfat + static_cast<quint32>(k) : freesect);

  out.append(workbook);
  std::vector<quint32> fat(static_cast<std::size_t>(f * perfat), freesect);
  for (qint64 k = 0; k < n; ++k) fat[static_cast<std::size_t>(k)] = k + 1 < n ? static_cast<quint32>(k + 1) : endofchain;
  for (qint64 k = 0; k < f; ++k) fat[static_cast<std::size_t>(n + k)] = fatsect;
  for (qint64 k = 0; k < d; ++k) fat[static_cast<std::size_t>(n + f + k)] = difsect;
  fat[directory] = endofchain;
  for (quint32 entry : fat) put32(out, entry);
  for (qint64 k = 0; k < d; ++k) {
    for (qint64 j = 0; j < perdifat; ++j) {
      const qint64 fatsector = headerdifat + k * perdifat + j;
      put32(out, fatsector < f ? firstfat + static_cast<quint32>(fatsector) : freesect);
    }
    put32(out, k + 1 < d ? firstdifat + static_cast<quint32>(k + 1) : endofchain);
  }
  out.append(direntry(QStringLiteral("Root Entry"), 5, 1, endofchain, 0));
  out.append(direntry(QStringLiteral("Workbook"), 2, nostream, 0, streamsize));
  out.append(direntry(QString(), 0, nostream, 0, 0));
  out.append(direntry(QString(), 0, nostream, 0, 0));
  return out;
}

}  // namespace vemra
