/*
 * Checks the seriation of a table of presences and absences: the reordering of rows and columns,
 * the criterion, the Monte Carlo test and the SVG picture. Small helpers turn literal rows into
 * the 1-based matrix that the calls take, and back. The random part rests on one shared runtime
 * generator, so the tests that call seriate or the shuffle set its seed first; one of them replays
 * the draws with its own copy of the generator and compares the statistics and the final state.
 */
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <cmath>
#include <vector>

#include <analyses/ordination/seriation.h>
#include <analyses/ordination/seriationexport.h>
#include <numerics/runtimerandom.h>

namespace vemra {
namespace {

// Row 0 and column 0 are left unused, so 3 rows of 5 values need a 4 by 6 array. The width is
// taken from rows[0], so there must be at least one row and none may be longer than the first.
TarrayDD serimatrix(const std::vector<std::vector<double>>& rows) {
  TarrayDD a(static_cast<std::ptrdiff_t>(rows.size()) + 1, static_cast<std::ptrdiff_t>(rows[0].size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j) a[i + 1][j + 1] = rows[i][j];
  return a;
}

std::vector<std::vector<double>> serirows(const TarrayDD& a, std::int32_t M, std::int32_t N) {
  std::vector<std::vector<double>> rows(static_cast<std::size_t>(M));
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) rows[static_cast<std::size_t>(i - 1)].push_back(a[i][j]);
  return rows;
}

QStringList serinames(const char* prefix, int n) {
  QStringList names;
  for (int k = 1; k <= n; ++k) names << QString::fromLatin1(prefix) + QString::number(k);
  return names;
}

TEST(Tseriation, ReorderingGoldenCases) {
  const double m = missingvalue;
  // The expected level is 1 in the cases whose order stays and 2 in those where rows or columns
  // move.
  struct Tcase {
    const char* what;
    std::vector<std::vector<double>> in;
    bool constrained;
    std::vector<std::vector<double>> out;
    QStringList rows, cols;
    std::int32_t level;
    double crit;
  };
  const Tcase cases[] = {
      {"unbroken runs in order stay", {{1, 1, 0}, {0, 1, 1}, {0, 0, 1}}, true,
       {{1, 1, 0}, {0, 1, 1}, {0, 0, 1}}, {"r1", "r2", "r3"}, {"c1", "c2", "c3"}, 1, 1.0},
      {"two rows swap", {{0, 1}, {1, 0}}, true, {{1, 0}, {0, 1}}, {"r2", "r1"}, {"c1", "c2"}, 2, 1.0},
      // The empty row (zeros, a missing cell, a negative value) sinks to the
      // bottom; 0.5 counts as a presence.
      {"empty row sinks, 0.5 counts", {{0, -2, m}, {0, 0.5, 3}, {3, 0, 0}}, true,
       {{3, 0, 0}, {0, 0.5, 3}, {0, -2, 0}}, {"r3", "r2", "r1"}, {"c1", "c2", "c3"}, 2, 1.0},
      // Unconstrained, the empty columns move right with their names, in the
      // order heapsort2 leaves their equal keys.
      {"columns move", {{0, 1, 0, 1}, {0, 1, 0, 0}, {0, 0, 0, 1}}, false,
       {{1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}}, {"r2", "r1", "r3"}, {"c2", "c4", "c3", "c1"}, 2, 1.0},
      // Gaps that no row order closes: A = 1 + 1, R = 3 + 3.
      {"gaps stay", {{1, 0, 1, 0}, {0, 1, 0, 1}}, true, {{1, 0, 1, 0}, {0, 1, 0, 1}}, {"r1", "r2"},
       {"c1", "c2", "c3", "c4"}, 1, 1.0 - 2.0 / 6.0},
  };
  for (const Tcase& c : cases) {
    const auto M = static_cast<std::int32_t>(c.in.size()), N = static_cast<std::int32_t>(c.in[0].size());
    // Constrained cases draw shuffles from the shared generator; seeding inside the loop makes
    // each case independent of those before it.
    setruntimeseed(7);
    const Tseriation s = seriate(serimatrix(c.in), M, N, serinames("r", M), serinames("c", N), c.constrained);
    // Compared exactly, since values are moved and not recomputed; only the missing cell comes
    // back changed, as 0.
    EXPECT_EQ(serirows(s.data, M, N), c.out) << c.what;
    EXPECT_EQ(s.rownames, c.rows) << c.what;
    EXPECT_EQ(s.colnames, c.cols) << c.what;
    EXPECT_EQ(s.level, c.level) << c.what;
    EXPECT_DOUBLE_EQ(s.dcrit, c.crit) << c.what;
    EXPECT_EQ(s.montecarlo, c.constrained) << c.what;
  }
}

TEST(Tseriation, CriterionCountsEmbeddedAbsences) {
  // 1 - A / R: [1 0 1 0 1] has A = 2, R = 5; [0 1 1 0 0] A = 0, R = 2; the
  // empty row adds nothing.
  const TarrayDD a = serimatrix({{1, 0, 1, 0, 1}, {0, 1, 1, 0, 0}, {0, 0, 0, 0, 0}});
  EXPECT_DOUBLE_EQ(seriationcriterion(a, 3, 5), 1.0 - 2.0 / 7.0);
  // No cell is a presence here, so R = 0 and the quotient A / R does not exist; the criterion is
  // then 0.
  EXPECT_EQ(seriationcriterion(serimatrix({{0, 0}, {0, -1}}), 2, 2), 0.0);
}

// The runtime generator replayed: state := state * 134775813 + 1, a whole
// number below k the upper half of state * k.
struct Tserilcg {
  std::uint32_t state;
  std::int32_t below(std::int32_t k) {
    // The unsigned product wraps modulo 2^32, as the replay needs, while the next line widens to
    // 64 bits to keep the upper half. From state 12345 the new state is 1655067934; times 6 and
    // shifted by 32 bits it gives 2.
    state = state * 134775813u + 1u;
    return static_cast<std::int32_t>((static_cast<std::uint64_t>(state) * static_cast<std::uint64_t>(k)) >> 32);
  }
};

TEST(Tseriation, MonteCarloReplaysTheShuffles) {
  const std::vector<std::vector<double>> rows = {
      {1, 1, 0, 0, 0, 0}, {0, 1, 1, 1, 0, 0}, {0, 0, 1, 1, 0, 0}, {0, 0, 0, 1, 1, 1}, {1, 0, 0, 0, 0, 1},
      {0, 0, 0, 0, 1, 1}, {1, 1, 1, 0, 0, 0}};
  setruntimeseed(12345);
  const Tseriation s = seriate(serimatrix(rows), 7, 6, serinames("r", 7), serinames("c", 6), true);
  Tserilcg lcg{12345};
  // The runs start from the seriated matrix, not from the input, and random is not reset between
  // them: each run shuffles what the last one left.
  TarrayDD random = s.data;
  std::vector<double> c;
  for (int r = 0; r < 30; ++r) {
    // Each row takes five draws, for k = 6 down to 2, and cell k may be exchanged with itself.
    // Another order of rows or of k would use the same draws for other cells and lose the
    // agreement.
    for (std::int32_t i = 1; i <= 7; ++i)
      for (std::int32_t k = 6; k >= 2; --k) std::swap(random[i][k], random[i][lcg.below(k) + 1]);
    seriationpasses(random, 7, 6, false);
    c.push_back(seriationcriterion(random, 7, 6));
  }
  double mean = 0.0, ss = 0.0;
  for (double v : c) mean += v / 30.0;
  for (double v : c) ss += (v - mean) * (v - mean);
  // The sample deviation divides by 30 - 1. A z below 0 means that the seriated criterion lies
  // above the random mean; p is two-sided under the normal distribution.
  const double sd = std::sqrt(ss / 29.0), z = (mean - s.dcrit) / sd;
  EXPECT_NEAR(s.mean, mean, 1e-12);
  EXPECT_NEAR(s.sd, sd, 1e-12);
  EXPECT_NEAR(s.z, z, 1e-9);
  EXPECT_NEAR(s.p, std::erfc(std::abs(z) / std::sqrt(2.0)), 1e-8);  // erfcomp's own approximation
  EXPECT_LT(s.z, 0.0);  // the seriation concentrates the presences better
  // Equal states show that seriate drew exactly as often as the replay: 30 runs * 7 rows * 5 draws
  // = 1050.
  EXPECT_EQ(runtimeseed(), lcg.state);
}

TEST(Tseriation, ShuffleMovesCellsOfTwoColumnRows) {
  // Scattering by exchanges of distinct cells kept the parity of their
  // number, so that two columns never changed; the shuffle swaps some rows.
  TarrayDD a(21, 3);
  for (std::int32_t i = 1; i <= 20; ++i) a[i][1] = 1;
  setruntimeseed(1);
  seriationshuffle(a, 20, 2);
  int moved = 0;
  // The presence began in column 1, so a 1 in column 2 marks an exchanged row.
  for (std::int32_t i = 1; i <= 20; ++i) moved += a[i][2] == 1;
  EXPECT_GT(moved, 0);
  EXPECT_LT(moved, 20);
  // Equal criteria in every run: sd 0, z 0, p 1.
  setruntimeseed(1);
  // Shuffling cells that are all 1 changes nothing, so each criterion is 1 and z would be 0 / 0; 0
  // is expected instead.
  const Tseriation s = seriate(serimatrix({{1, 1}, {1, 1}}), 2, 2, serinames("r", 2), serinames("c", 2), true);
  EXPECT_EQ(s.sd, 0.0);
  EXPECT_EQ(s.z, 0.0);
  EXPECT_NEAR(s.p, 1.0, 1e-6);  // erfcomp(0), accurate to about 1e-7
}

// Compares whole bytes, CRLF line ends included. Column j has its line at x = 200 + 20j and row i
// at y = 90 + 20i; a presence is a 16-unit square centred on the crossing, so column 1 and row 1
// (220, 110) give a square from (212, 102). The rows appear as a, c, b, the seriated order.
TEST(Tseriation, SvgGoldenBytes) {
  setruntimeseed(3);
  const Tseriation s = seriate(serimatrix({{1, 0}, {0, 1}, {1, 1}}), 3, 2, {"a", "b", "c"}, {"x", "y"}, true);
  const QByteArray expected =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "viewBox=\"0 0 260 160\" width=\"100%\" height=\"100%\">\r\n"
      "<line x1=\"220\" y1=\"100\" x2=\"220\" y2=\"160\" stroke-width=\"1\" stroke=\"black\" />\r\n"
      "<text transform=\"translate(217,96),rotate(90)\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" "
      "text-anchor=\"end\">x</text>\r\n"
      "<line x1=\"240\" y1=\"100\" x2=\"240\" y2=\"160\" stroke-width=\"1\" stroke=\"black\" />\r\n"
      "<text transform=\"translate(237,96),rotate(90)\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" "
      "text-anchor=\"end\">y</text>\r\n"
      "<line x1=\"210\" y1=\"110\" x2=\"250\" y2=\"110\" stroke-width=\"1\" stroke=\"black\" />\r\n"
      "<text x=\"200\" y=\"115\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" text-anchor=\"end\">a</text>\r\n"
      "<rect x=\"212\" y=\"102\" width=\"16\" height=\"16\" fill=\"black\" stroke=\"none\" />\r\n"
      "<line x1=\"210\" y1=\"130\" x2=\"250\" y2=\"130\" stroke-width=\"1\" stroke=\"black\" />\r\n"
      "<text x=\"200\" y=\"135\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" text-anchor=\"end\">c</text>\r\n"
      "<rect x=\"212\" y=\"122\" width=\"16\" height=\"16\" fill=\"black\" stroke=\"none\" />\r\n"
      "<rect x=\"232\" y=\"122\" width=\"16\" height=\"16\" fill=\"black\" stroke=\"none\" />\r\n"
      "<line x1=\"210\" y1=\"150\" x2=\"250\" y2=\"150\" stroke-width=\"1\" stroke=\"black\" />\r\n"
      "<text x=\"200\" y=\"155\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" text-anchor=\"end\">b</text>\r\n"
      "<rect x=\"232\" y=\"142\" width=\"16\" height=\"16\" fill=\"black\" stroke=\"none\" />\r\n"
      "</svg>\r\n";
  EXPECT_EQ(seriationsvg(s), expected);
}

TEST(Tseriation, SvgOfTwentyByFifteenWithMarkupNames) {
  TarrayDD a(21, 16);
  for (std::int32_t i = 1; i <= 20; ++i)
    for (std::int32_t j = 1; j <= 15; ++j) a[i][j] = (i + j) % 4 == 0 ? 1.0 : (i == j ? 0.5 : 0.0);
  QStringList rows = serinames("r", 20), cols = serinames("c", 15);
  // Unescaped, this name would break the XML; the column name below goes beyond Latin-1 and so
  // tests the encoding.
  rows[0] = QStringLiteral("A & <B> \"q\"");
  cols[0] = QStringLiteral("Gr\u00f6\u00dfe \u0161");
  setruntimeseed(5);
  const Tseriation s = seriate(a, 20, 15, rows, cols, true);
  const QByteArray svg = seriationsvg(s);
  QXmlStreamReader xml(svg);
  int lines = 0, rects = 0;
  QStringList texts;
  QString viewbox;
  // The loop also ends at a parse error, so hasError must be checked before the counts mean
  // anything.
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("svg")) viewbox = xml.attributes().value("viewBox").toString();
    if (xml.name() == QLatin1String("line")) ++lines;
    if (xml.name() == QLatin1String("rect")) ++rects;
    // readElementText resolves the entities, so the texts can be compared with the names as given.
    if (xml.name() == QLatin1String("text")) texts << xml.readElementText();
  }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // The width is 220 + 20 * 15 and the height 100 + 20 * 20.
  EXPECT_EQ(viewbox, "0 0 520 500");
  EXPECT_EQ(lines, 15 + 20);
  EXPECT_EQ(rects, 75);  // the cells of value 1; those of 0.5 get none
  EXPECT_TRUE(texts.contains(rows[0]));
  EXPECT_TRUE(texts.contains(cols[0]));
}

}  // namespace
}  // namespace vemra
