/*
 * Writes a fitted CABFAC model as lines of text, reads such lines back, and applies the result to
 * new samples. The reader consumes the lines strictly in the order the writer emits them, and a
 * fault at any depth is thrown as a message that cabfacreadtransfer turns into its return value.
 * The varimax rotation is not stored: applying the function repeats it from the stored samples and
 * eigenvectors, and takes only the regression coefficients from the file.
 */
#include "cabfacfile.h"

#include <platform/textfile.h>

#include "numerics/numbertext.h"

namespace vemra {

QByteArray cabfactransfertext(const Tcabfaceigen& e, const Tcabfacmodel& m) {
  const QChar tab(u'\t');
  const std::int32_t K = cabfacK(m.factorsn);
  QString text;
  auto line = [&text](const QString& s) {
    text += s;
    text += QLatin1String("\r\n");
  };
  for (const std::int32_t count : {e.N, e.M, e.eigensretain, m.factorsn}) line(QString::number(count));
  QString row;
  for (std::int32_t i = 1; i <= e.N; ++i) {
    row.clear();
    // The TAB follows the last value too, and the reader's values() refuses a line without it.
    for (std::int32_t c = 1; c <= e.eigensretain; ++c) row += floattostr(e.Fpca[i][c]) + tab;
    line(row);
  }
  for (std::int32_t r = 1; r <= e.M; ++r) {
    row.clear();
    for (std::int32_t i = 1; i <= e.N; ++i) row += floattostr(e.abund[r][i]) + tab;
    line(row);
  }
  line(QString::number(K));
  for (std::int32_t k = 1; k <= K; ++k) line(QString::fromStdString(cabfaccoefficienttext(m.b[k])));
  return text.toLatin1();
}

namespace {

// Too large for any 32-bit count, yet small enough that the sum N + M + 1 + K stays far inside 64
// bits.
constexpr std::int64_t cabfachugecount = 1000000000000;

struct Tcabfacbadfile {
  QString message;
};

// Reads the file's lines in order.
class Tcabfaclinereader {
 public:
  explicit Tcabfaclinereader(const QStringList& lines) : lines_(lines) {}

  std::int64_t remaining() const { return lines_.size() - next_; }

  // A count: blank lines and leading blanks skipped, an optional sign and
  // digits, the rest of the line ignored.
  std::int64_t count() {
    QString line;
    do {
      line = take();
    } while (line.trimmed().isEmpty());
    qsizetype p = 0;
    while (p < line.size() && isblankortab(line[p])) ++p;
    qsizetype q = p;
    if (q < line.size() && (line[q] == u'+' || line[q] == u'-')) ++q;
    const qsizetype digits = q;
    while (q < line.size() && line[q].isDigit() && line[q].unicode() < 128) ++q;
    if (q == digits) {
      qsizetype end = p;
      while (end < line.size() && !isblankortab(line[end])) ++end;
      throw Tcabfacbadfile{QStringLiteral("'%1' is not a valid integer value").arg(line.mid(p, end - p))};
    }
    // More than twelve digits are no count of this file; they stand as one
    // too large for every check that follows.
    if (q - digits > 12) return line[p] == u'-' ? -cabfachugecount : cabfachugecount;
    return line.mid(p, q - p).toLongLong();
  }

  // A matrix line: exactly n values, each ended by a TAB.
  void values(double* out, std::int32_t n) {
    const QString line = separated(take());
    qsizetype p = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      while (p < line.size() && line[p] == u' ') ++p;
      // Only spaces are skipped above, so a TAB found at p itself means an empty value, which is
      // refused.
      const qsizetype tab = line.indexOf(u'\t', p);
      if (tab < 0 || tab == p) throw Tcabfacbadfile{cabfacinvalidfile};
      out[j] = number(line.mid(p, tab - p));
      p = tab + 1;
    }
  }

  // A coefficient line: leading blanks skipped, the rest is the value.
  double coefficient() {
    const QString line = separated(take());
    qsizetype p = 0;
    while (p < line.size() && isblankortab(line[p])) ++p;
    return number(line.mid(p));
  }

 private:
  // Running out of lines throws, which also ends the loop in count() when only blank lines are
  // left.
  QString take() {
    if (next_ >= lines_.size()) throw Tcabfacbadfile{cabfacinvalidfile};
    return lines_[next_++];
  }

  // Lets a file written under one locale be read under another: "1,5" becomes "1.5" where the
  // point is the separator.
  QString separated(QString line) const {
    if (separator_ == u',')
      line.replace(u'.', u',');
    else
      line.replace(u',', u'.');
    return line;
  }

  double number(const QString& text) const {
    double v = 0;
    if (!texttofinite(text, separator_, v))
      throw Tcabfacbadfile{QStringLiteral("'%1' is not a valid floating point value").arg(text)};
    return v;
  }

  // A reference, so the list must outlive the reader.
  const QStringList& lines_;
  qsizetype next_ = 0;
  const QChar separator_ = localedecimalseparator() == u',' ? QChar(u',') : QChar(u'.');
};

}  // namespace

QString cabfacreadtransfer(const QStringList& lines, std::int32_t columns, Tcabfactransfer& t) {
  try {
    Tcabfaclinereader in(lines);
    const std::int64_t N = in.count();
    // Compared in 64 bits before any narrowing, so an oversized count cannot wrap round to a
    // matching one.
    if (N != columns) return cabfacunequalspecies;
    const std::int64_t M = in.count(), E = in.count(), F = in.count();
    if (F < 1 || F > E || E > std::min<std::int64_t>(N, cabfacmaxretained) || M < 1) return cabfacinvalidfile;
    const std::int32_t K = cabfacK(static_cast<std::int32_t>(F));
    // The 1 is the line holding K. For N = 20, M = 50 and F = 3, K is 10 and 81 lines must remain.
    // This bounds M by the length of the file before the matrices are sized.
    if (in.remaining() < N + M + 1 + K) return cabfacinvalidfile;
    Tcabfactransfer read;
    read.N = static_cast<std::int32_t>(N);
    read.M = static_cast<std::int32_t>(M);
    read.E = static_cast<std::int32_t>(E);
    read.F = static_cast<std::int32_t>(F);
    read.K = K;
    read.P.setlength(N + 1, E + 1);
    read.W.setlength(M + 1, N + 1);
    for (std::int32_t i = 1; i <= read.N; ++i) in.values(&read.P[i][0], read.E);
    for (std::int32_t r = 1; r <= read.M; ++r) in.values(&read.W[r][0], read.N);
    if (in.count() != K) return cabfacinvalidfile;
    read.c.setlength(K + 1);
    for (std::int32_t k = 1; k <= K; ++k) read.c[k] = in.coefficient();
    // Moved only after the last coefficient has been read, so no failure leaves t half filled.
    t = std::move(read);
    return {};
  } catch (const Tcabfacbadfile& bad) {
    return bad.message;
  }
}

// Fills the eigen step's fields from the file instead of computing them. cabfacregress is not run
// here, so the weights passed on are t.c and not m.b.
TarrayD cabfacapplytransfer(const Tcabfactransfer& t, const TarrayDD& rows, std::int32_t R) {
  Tcabfaceigen e;
  e.M = t.M;
  e.N = t.N;
  e.abund = t.W;
  e.Fpca = t.P;
  e.eigensretain = t.E;
  Tcabfacmodel m;
  cabfacrotate(e, t.F, m);
  TarrayD estimates(R + 1);
  for (std::int32_t s = 1; s <= R; ++s) estimates[s] = cabfacestimate(m.USS, t.c, t.F, &rows[s][0], t.N);
  return estimates;
}

}  // namespace vemra
