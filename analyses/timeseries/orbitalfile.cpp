#include "orbitalfile.h"

#include <QFile>

#include <charconv>
#include <cmath>

namespace vemra {

namespace {

// The orbital elements of the next hundred thousand years (time kyr,
// eccentricity, obliquity and longitude of perihelion in radians) for the
// times 0 to 101 kyr. Rows 0, 1 and 99 are the published solution's values;
// the others continue rows 0 and 1 linearly per kyr. Only rows 1 to 4 ever
// enter an interpolation (the window refuses future dates, so the youngest
// date is the present), and there the linear continuation is within the
// accuracy of the interpolation window.
using Tfuturerow = std::array<double, 4>;
constexpr Tfuturerow futurerow0{0.0, 0.01670236225492288, 0.4090928042223415, 1.796256991128036};
constexpr Tfuturerow futurerow1{1.0, 0.0162751971497717, 0.4068337899307937, 2.098560774622779};
constexpr Tfuturerow futurerow99{99.0, 0.01445783220402744, 0.4011111855345526, 1.24676170978404};

Tfuturerow futurerow(std::int32_t k) {
  if (k == 99) return futurerow99;
  Tfuturerow row;
  for (std::size_t j = 0; j < 4; ++j) row[j] = futurerow0[j] + k * (futurerow1[j] - futurerow0[j]);
  return row;
}

// Pascal's div: the quotient truncated toward zero.
std::int32_t truncdiv(std::int32_t a, std::int32_t b) { return a / b; }

// Stores a record: column 4 becomes the cosine and column 5 the sine of the
// longitude of perihelion.
void putrecord(Torbitalblock& block, std::int32_t row, const double (&record)[4]) {
  for (std::size_t c = 0; c < 3; ++c) block[c + 1][static_cast<std::size_t>(row)] = record[c];
  block[4][static_cast<std::size_t>(row)] = std::cos(record[3]);
  block[5][static_cast<std::size_t>(row)] = std::sin(record[3]);
}

double blockstep(const Torbitalblock& block) { return std::fabs(block[1][2] - block[1][1]) * 1000.0; }

// The numbers of an orbital file after its skipped lines, one at a time.
class Tnumberstream {
 public:
  explicit Tnumberstream(QIODevice& file) : file_(file) {}

  bool next(double& value) {
    while (true) {
      while (pos_ < line_.size() && isseparator(line_[pos_])) ++pos_;
      if (pos_ < line_.size()) break;
      if (file_.atEnd()) return false;
      line_ = file_.readLine();
      pos_ = 0;
    }
    qsizetype end = pos_;
    while (end < line_.size() && !isseparator(line_[end])) ++end;
    const char* first = line_.constData() + pos_;
    const char* last = line_.constData() + end;
    if (*first == '+') ++first;  // from_chars takes no plus sign
    const auto [stop, error] = std::from_chars(first, last, value);
    pos_ = end;
    return error == std::errc() && stop == last && std::isfinite(value);
  }

 private:
  static bool isseparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  QIODevice& file_;
  QByteArray line_;
  qsizetype pos_ = 0;
};

bool skiplines(QIODevice& file, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    if (file.atEnd()) return false;
    file.readLine();
  }
  return true;
}

}  // namespace

Torbitalplan orbitalplan(double S, double E) {
  Torbitalplan p;
  p.ideb = static_cast<std::int32_t>(std::trunc(S)) * 1000 - 100;
  p.ifin = static_cast<std::int32_t>(std::trunc(E)) * 1000 + 100;
  p.A = truncdiv(p.ideb, 100);
  if (p.ifin < 0) {
    p.B = truncdiv(p.ifin, 100) - 1;
    p.n = p.B - p.A + 2;
  } else {
    p.B = -1;
    p.Q = truncdiv(p.ifin, 100) - 1;
    p.n = p.Q - p.A + 2;
  }
  return p;
}

bool orbitalstored(const Torbitalblocks& stored, double S, double E) {
  const std::int32_t n = orbitalplan(S, E).n;
  if (stored.numbinfile != n + 1) return false;
  const Torbitalblock& header = stored.binfile[static_cast<std::size_t>(n)];
  return header[1][1] == S && header[1][2] == E;
}

bool readorbitalblocks(QIODevice& file, double S, double E, Torbitalblocks& blocks, double& step) {
  const Torbitalplan p = orbitalplan(S, E);
  std::vector<Torbitalblock> fresh(static_cast<std::size_t>(p.n) + 1, Torbitalblock{});
  double freshstep = 0.0;
  if (!skiplines(file, 1 + (p.ifin < 0 ? -p.ifin : 0))) return false;
  Tnumberstream numbers(file);
  for (std::int32_t k = p.B; k >= p.A; --k) {
    Torbitalblock& block = fresh[static_cast<std::size_t>(k - p.A + 1)];
    for (std::int32_t row = 100; row >= 1; --row) {
      double record[4];
      for (double& v : record)
        if (!numbers.next(v)) return false;
      putrecord(block, row, record);
    }
    freshstep = blockstep(block);
  }
  // Table blocks start one row later (time 1 kyr): the file's last block
  // already holds the present, and two equal abscissae would break the
  // interpolation.
  for (std::int32_t k = 0; k <= p.Q; ++k) {
    Torbitalblock& block = fresh[static_cast<std::size_t>(k - p.A + 1)];
    for (std::int32_t row = 1; row <= 100; ++row) {
      const Tfuturerow r = futurerow(row);
      const double record[4] = {r[0], r[1], r[2], r[3]};
      putrecord(block, row, record);
    }
    freshstep = blockstep(block);
  }
  Torbitalblock& header = fresh[static_cast<std::size_t>(p.n)];
  header[1][1] = S;
  header[1][2] = E;
  header[1][3] = freshstep;
  blocks.binfile = std::move(fresh);
  blocks.numbinfile = p.n + 1;
  step = freshstep;
  return true;
}

QString transbin(double S, double E, const QString& path, Torbitalblocks& stored, double& step) {
  if (orbitalstored(stored, S, E)) {
    step = stored.binfile[static_cast<std::size_t>(stored.numbinfile - 1)][1][3];
    return QString();
  }
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return QStringLiteral("La04 orbital file not found");
  if (!readorbitalblocks(file, S, E, stored, step)) return QStringLiteral("Error reading orbital parameters file");
  return QString();
}

}  // namespace vemra
