#include "xlscheck.h"

#include "compounddocument.h"

#include <QtEndian>

#include <optional>
#include <vector>

namespace vemra {

namespace {

quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// The compound document: sectors, the allocation table and chains.
class Tcontainer {
 public:
  explicit Tcontainer(const QByteArray& file) : f_(file) {}

  // The bytes of the workbook stream, or nothing when the container is
  // damaged: every count, chain and directory entry the reader library may
  // follow is checked, not only those that lead to the workbook.
  std::optional<QByteArray> workbook() {
    if (f_.size() < 512 || !f_.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return {};
    const quint16 shift = u16(f_, 30);
    if ((shift != 9 && shift != 12) || u16(f_, 32) != 6 || u32(f_, 56) != 4096) return {};
    ss_ = qsizetype{1} << shift;
    sectors_ = (f_.size() + ss_ - 1) / ss_ - 1;
    if (shift == 9 && u32(f_, 40) != 0) return {};  // directory sectors are counted only with 4096-byte sectors
    if (!readfat()) return {};
    const auto directory = stream(u32(f_, 48), -1, fat_, false);
    if (!directory || !directoryok(*directory)) return {};
    std::optional<QByteArray> root;
    const quint32 minifatstart = u32(f_, 60), minifatsectors = u32(f_, 64);
    const auto minifat =
        minifatstart == endofchain ? std::optional<QByteArray>(QByteArray()) : stream(minifatstart, -1, fat_, false);
    if (!minifat || minifatsectors > minifat->size() / ss_) return {};
    std::vector<quint32> minientries;
    for (qsizetype k = 0; k + 4 <= minifat->size(); k += 4) minientries.push_back(u32(*minifat, k));
    for (qsizetype at = 0; at + 128 <= directory->size(); at += 128) {
      const quint8 type = static_cast<quint8>((*directory)[at + 66]);
      const quint32 start = u32(*directory, at + 116), size = u32(*directory, at + 120);
      if (type == 5) {
        root = stream(start, -1, fat_, false);
        if (!root || size > root->size()) return {};
        ministream_ = *root;
      }
    }
    std::optional<QByteArray> book;
    for (qsizetype at = 0; at + 128 <= directory->size(); at += 128) {
      if (static_cast<quint8>((*directory)[at + 66]) != 2) continue;
      const quint32 start = u32(*directory, at + 116), size = u32(*directory, at + 120);
      const bool mini = size < 4096;
      if (mini && !root) return {};
      const auto bytes = stream(start, size, mini ? minientries : fat_, mini);
      if (!bytes) return {};
      const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(directory->constData() + at),
                                              std::max(u16(*directory, at + 64) / 2 - 1, 0));
      if (!book && (name == QLatin1String("Workbook") || name == QLatin1String("Book"))) book = bytes;
    }
    return book;
  }

 private:
  // Every entry of the directory: a known type, a name of at most 31
  // characters and its terminating zero (an even byte count, at most 64),
  // and links to entries that exist.
  static bool directoryok(const QByteArray& directory) {
    const qsizetype entries = directory.size() / 128;
    const auto link = [&](qsizetype at) { return u32(directory, at) == nostream || u32(directory, at) < entries; };
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
      const quint8 type = static_cast<quint8>(directory[at + 66]);
      if (type != 0 && type != 1 && type != 2 && type != 5) return false;
      const quint16 namebytes = u16(directory, at + 64);
      if (namebytes > 64 || namebytes % 2 != 0) return false;
      if (type != 0 && !(link(at + 68) && link(at + 72) && link(at + 76))) return false;
    }
    return entries > 0 && static_cast<quint8>(directory[66]) == 5;
  }

  bool readfat() {
    std::vector<quint32> fatsectors;
    const quint32 nfat = u32(f_, 44);
    if (nfat > sectors_) return false;
    for (quint32 k = 0; k < std::min<quint32>(nfat, 109); ++k) fatsectors.push_back(u32(f_, 76 + 4 * k));
    quint32 difat = u32(f_, 68), difatsectors = 0;
    for (; fatsectors.size() < nfat && difat != endofchain && difat != freesect; ++difatsectors) {
      if (difatsectors > sectors_ || difat >= sectors_) return false;
      const qsizetype at = (difat + 1) * ss_;
      if (at + ss_ > f_.size()) return false;
      for (qsizetype k = 0; k < ss_ / 4 - 1 && fatsectors.size() < nfat; ++k) fatsectors.push_back(u32(f_, at + 4 * k));
      difat = u32(f_, at + ss_ - 4);
    }
    if (fatsectors.size() < nfat || u32(f_, 72) > difatsectors) return false;
    for (quint32 s : fatsectors) {
      if (s >= sectors_ || (s + 1) * ss_ + ss_ > f_.size()) return false;
      for (qsizetype k = 0; k < ss_ / 4; ++k) fat_.push_back(u32(f_, (s + 1) * ss_ + 4 * k));
    }
    return true;
  }

  // The bytes of a chain (size -1: the whole chain); nothing when it leaves
  // the table or the file, loops, or is shorter than size.
  std::optional<QByteArray> stream(quint32 start, qint64 size, const std::vector<quint32>& table, bool mini) {
    const qsizetype unit = mini ? 64 : ss_;
    QByteArray out;
    for (quint32 s = start; s != endofchain; s = table[s]) {
      if (s >= table.size() || out.size() > f_.size()) return {};
      const QByteArray& from = mini ? ministream_ : f_;
      const qsizetype at = mini ? s * unit : (s + 1) * unit;
      if (at >= from.size()) return {};
      out.append(from.mid(at, unit));
      if (size >= 0 && out.size() >= size) break;
    }
    if (size < 0) return out;
    if (out.size() < size) return {};
    out.truncate(size);
    return out;
  }

  const QByteArray& f_;
  QByteArray ministream_;
  qsizetype ss_ = 512, sectors_ = 0;
  std::vector<quint32> fat_;
};

// Whether a text of count characters (one or two bytes each, by the option
// flags) fits in a record of length bytes from offset at.
bool fits(qsizetype at, qsizetype count, quint8 flags, qsizetype length) {
  return at + count * ((flags & 1) ? 2 : 1) <= length;
}

// The texts of the shared string table, which may go on over CONTINUE
// records; rich-text runs and extended data follow a text's characters.
class Tsstcheck {
 public:
  void add(const QByteArray& record) { parts_.push_back(record); }
  bool ok() {
    if (parts_.empty()) return true;
    if (parts_[0].size() < 8) return false;
    const quint32 unique = u32(parts_[0], 4);
    p_ = 8;
    for (quint32 k = 0; k < unique; ++k) {
      if (!atstring()) return false;
      if (!have(3)) return false;
      const quint16 count = u16(part(), p_);
      quint8 flags = static_cast<quint8>(part()[p_ + 2]);
      p_ += 3;
      quint32 runs = 0, extended = 0;
      if (flags & 8) {
        if (!have(2)) return false;
        runs = u16(part(), p_);
        p_ += 2;
      }
      if (flags & 4) {
        if (!have(4)) return false;
        extended = u32(part(), p_);
        p_ += 4;
      }
      for (qsizetype left = count; left > 0;) {
        if (p_ == part().size()) {
          if (++i_ >= parts_.size() || parts_[i_].isEmpty()) return false;
          flags = static_cast<quint8>(parts_[i_][0]);
          p_ = 1;
        }
        const qsizetype width = (flags & 1) ? 2 : 1;
        const qsizetype n = std::min<qsizetype>(left, (part().size() - p_) / width);
        if (n == 0) return false;
        p_ += n * width;
        left -= n;
      }
      if (!skip(qint64{runs} * 4 + extended)) return false;
    }
    return true;
  }

 private:
  const QByteArray& part() const { return parts_[i_]; }
  // At a string's start, going on to the next record at a record's end.
  bool atstring() {
    while (p_ == part().size()) {
      if (++i_ >= parts_.size()) return false;
      p_ = 0;
    }
    return true;
  }
  bool have(qsizetype n) const { return p_ + n <= part().size(); }
  bool skip(qint64 n) {
    while (n > 0) {
      const qint64 here = std::min<qint64>(n, part().size() - p_);
      p_ += here;
      n -= here;
      if (n > 0) {
        if (++i_ >= parts_.size()) return false;
        p_ = 0;
      }
    }
    return true;
  }

  std::vector<QByteArray> parts_;
  std::size_t i_ = 0;
  qsizetype p_ = 0;
};

// Whether the texts inside one record fit in it.
bool recordok(quint16 type, const QByteArray& d, bool biff8) {
  const qsizetype n = d.size();
  switch (type) {
    case 0x0085:  // BOUNDSHEET
      if (n < 7) return false;
      return biff8 ? n >= 8 && fits(8, static_cast<quint8>(d[6]), static_cast<quint8>(d[7]), n)
                   : fits(7, static_cast<quint8>(d[6]), 0, n);
    case 0x0204:  // LABEL
      if (n < 8) return false;
      return biff8 ? n >= 9 && fits(9, u16(d, 6), static_cast<quint8>(d[8]), n) : fits(8, u16(d, 6), 0, n);
    case 0x041E:  // FORMAT
      if (n < 3) return false;
      return biff8 ? n >= 5 && fits(5, u16(d, 2), static_cast<quint8>(d[4]), n) : fits(3, static_cast<quint8>(d[2]), 0, n);
    case 0x0031:  // FONT
      if (n < 15) return false;
      return biff8 ? n >= 16 && fits(16, static_cast<quint8>(d[14]), static_cast<quint8>(d[15]), n)
                   : fits(15, static_cast<quint8>(d[14]), 0, n);
    case 0x0200:  // DIMENSIONS: the reader library sizes its cell table from them
      if (biff8)
        return n >= 14 && u32(d, 0) <= u32(d, 4) && u32(d, 4) <= 65536 && u16(d, 8) <= u16(d, 10) &&
               u16(d, 10) <= 256;
      return n >= 10 && u16(d, 0) <= u16(d, 2) && u16(d, 4) <= u16(d, 6) && u16(d, 6) <= 256;
    default:
      return true;
  }
}
}  // namespace

bool xlsstructureok(const QByteArray& file) {
  Tcontainer container(file);
  const std::optional<QByteArray> stream = container.workbook();
  if (!stream || stream->size() < 8) return false;
  const QByteArray& s = *stream;
  const bool biff8 = u16(s, 0) == 0x0809 && u16(s, 4) == 0x0600;
  Tsstcheck sst;
  bool insst = false;  // the last records were the SST and its CONTINUE records
  for (qsizetype pos = 0; pos + 4 <= s.size();) {
    const quint16 type = u16(s, pos), length = u16(s, pos + 2);
    if (pos + 4 + length > s.size()) return false;
    const QByteArray data = s.mid(pos + 4, length);
    if (!recordok(type, data, biff8)) return false;
    insst = biff8 && (type == 0x00FC || (type == 0x003C && insst));
    if (insst) sst.add(data);
    pos += 4 + length;
  }
  return sst.ok();
}

}  // namespace vemra
