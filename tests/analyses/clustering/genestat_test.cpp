#include <QThreadPool>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <analyses/clustering/genestat.h>
#include <numerics/random.h>
#include <numerics/runpool.h>

namespace vemra {
namespace {

// Sequences as letters (A T C G, "-" a gap, anything else a digit taken as
// its value), coded as the main window reads them.
TarrayDD genesequences(const std::vector<const char*>& rows) {
  const auto L = static_cast<std::ptrdiff_t>(std::strlen(rows[0]));
  TarrayDD x(static_cast<std::ptrdiff_t>(rows.size()) + 1, L + 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::ptrdiff_t s = 0; s < L; ++s) {
      const char c = rows[i][s];
      x[static_cast<std::ptrdiff_t>(i) + 1][s + 1] = c == 'A'   ? 1.0
                                                     : c == 'T' ? 2.0
                                                     : c == 'C' ? 3.0
                                                     : c == 'G' ? 4.0
                                                     : c == '-' ? missingvalue
                                                                : c - '0';
    }
  return x;
}

Tgenestat genestatsof(const std::vector<const char*>& rows) {
  const TarrayDD x = genesequences(rows);
  return genestat(x, static_cast<std::int32_t>(x.length() - 1), static_cast<std::int32_t>(x.cols() - 1));
}

// ape 5.7: dist.dna(x, model = "raw", pairwise.deletion = TRUE) for p, "JC69"
// for d (mean and max), "TS" and "TV" divided by the compared sites for P and
// Q (means over the lower triangle); base.freq(x, freq = TRUE, all = TRUE) / 5
// for the counts per sequence. Polymorphic sites by hand: all but sites 2, 6
// and 8 (site 9 differs from the first sequence's gap).
TEST(Genestat, AlignmentWithGapsAgainstApe) {
  const Tgenestat g = genestatsof(
      {"ACGTTGCA-AGT", "ACGTCGCAAAGT", "GCGT-GTAAAC-", "ACTTTGCA-TGA", "TCGATGCAGAGT"});
  EXPECT_EQ(g.length, 12);
  EXPECT_EQ(g.polymorphic, 9);
  EXPECT_DOUBLE_EQ(g.averagegap, 0.8);
  EXPECT_DOUBLE_EQ(g.averageA, 3.2);
  EXPECT_DOUBLE_EQ(g.averageT, 2.8);
  EXPECT_DOUBLE_EQ(g.averageC, 2.2);
  EXPECT_DOUBLE_EQ(g.averageG, 3.0);
  EXPECT_EQ(g.comparedpairs, 10);
  EXPECT_NEAR(g.meanp, 0.3385858585858586, 1e-15);
  EXPECT_FALSE(g.jcundefined);
  EXPECT_NEAR(g.meand, 0.49414642293179284, 1e-15);
  EXPECT_NEAR(g.maxd, 1.0124450377117622, 1e-15);
  EXPECT_NEAR(g.meanP, 0.1192929292929293, 1e-15);
  EXPECT_NEAR(g.meanQ, 0.21929292929292929, 1e-15);
}

TEST(Genestat, SmallCases) {
  // Two identical sequences.
  Tgenestat g = genestatsof({"ACGT", "ACGT"});
  EXPECT_EQ(g.polymorphic, 0);
  EXPECT_EQ(g.comparedpairs, 1);
  EXPECT_EQ(g.meanp + g.meand + g.maxd + g.meanP + g.meanQ, 0.0);
  // One transition in four sites.
  g = genestatsof({"ACGT", "GCGT"});
  EXPECT_EQ(g.polymorphic, 1);
  EXPECT_EQ(g.meanp, 0.25);
  EXPECT_EQ(g.meanP, 0.25);
  EXPECT_EQ(g.meanQ, 0.0);
  EXPECT_DOUBLE_EQ(g.meand, -0.75 * std::log(2.0 / 3.0));
  EXPECT_DOUBLE_EQ(g.maxd, g.meand);
  // p = 1: Jukes-Cantor undefined; A-C and C-A are transversions.
  g = genestatsof({"AC", "CA"});
  EXPECT_EQ(g.meanp, 1.0);
  EXPECT_TRUE(g.jcundefined);
  EXPECT_EQ(g.meanQ, 1.0);
  // A gap in any one sequence makes a site polymorphic; gaps reduce the
  // compared sites of their own pairs only.
  g = genestatsof({"A-GT", "ACGT", "ACG-"});
  EXPECT_EQ(g.polymorphic, 2);
  EXPECT_EQ(g.comparedpairs, 3);
  EXPECT_EQ(g.meanp, 0.0);
  g = genestatsof({"AAGT", "ACGT", "ACG-"});  // pairs: 1/4, 1/3 and 0/3
  EXPECT_DOUBLE_EQ(g.meanp, (0.25 + 1.0 / 3.0) / 3.0);
  EXPECT_DOUBLE_EQ(g.meanQ, g.meanp);
  // Other values are compared as they stand: 5 against A is a transversion.
  g = genestatsof({"5CGT", "ACGT"});
  EXPECT_EQ(g.meanQ, 0.25);
  EXPECT_EQ(g.averageA, 0.5);
}

// A pair without compared sites is left out of the means; with none left
// the means do not exist (as with a single sequence).
TEST(Genestat, PairsWithoutComparedSites) {
  Tgenestat g = genestatsof({"AC--", "--GT", "ATGT"});
  EXPECT_EQ(g.comparedpairs, 2);
  EXPECT_DOUBLE_EQ(g.meanp, (0.5 + 0.0) / 2.0);
  g = genestatsof({"AC--", "--GT"});
  EXPECT_EQ(g.comparedpairs, 0);
  EXPECT_EQ(g.polymorphic, 4);
  EXPECT_EQ(g.averagegap, 2.0);
  g = genestatsof({"ACGT"});
  EXPECT_EQ(g.comparedpairs, 0);
  EXPECT_EQ(g.averageG, 1.0);
}

// A random alignment: gaps with probability 0.05, other values (about 3000
// distinct ones) with probability `others`, else bases.
TarrayDD randomalignment(int n, int L, double others) {
  seedrandom(3);
  TarrayDD x(n + 1, L + 1);
  for (int i = 1; i <= n; ++i)
    for (int s = 1; s <= L; ++s) {
      const double u = randomuniform();
      x[i][s] = u < 0.05            ? missingvalue
                : u < 0.05 + others ? 10.0 + std::floor(100000.0 * u)
                                    : 1.0 + std::floor(4.0 * u);
    }
  return x;
}

// Bases and gaps are compared 16 sites at a time: over 4100 sites (blocks,
// a recount after 255 blocks, and a tail) the counts are those of a plain
// loop over the pairs. The sequences lie one after another as bytes, so with
// 4097 sites every second one starts at an odd address, and with 4100 three
// in four start off a 16-byte boundary.
TEST(Genestat, LongAlignmentsCountEverySite) {
  constexpr int n = 12;
  for (const int L : {4100, 4097}) {
    const TarrayDD x = randomalignment(n, L, 0.0);
    const Tgenestat g = genestat(x, n, L);
    double p = 0.0, P = 0.0, Q = 0.0;
    for (int i = 2; i <= n; ++i)
      for (int j = 1; j < i; ++j) {
        int c = 0, diff = 0, trans = 0;
        for (int s = 1; s <= L; ++s) {
          const double a = x[i][s], b = x[j][s];
          if (a == missingvalue || b == missingvalue) continue;
          ++c;
          if (a == b) continue;
          ++diff;
          trans += a + b == 5.0;
        }
        p += static_cast<double>(diff) / c;
        P += static_cast<double>(trans) / c;
        Q += static_cast<double>(diff - trans) / c;
      }
    const double pairs = n * (n - 1) / 2.0;
    EXPECT_DOUBLE_EQ(g.meanp, p / pairs) << L;
    EXPECT_DOUBLE_EQ(g.meanP, P / pairs) << L;
    EXPECT_DOUBLE_EQ(g.meanQ, Q / pairs) << L;
  }
}

// Byte codes and wide codes (a few thousand distinct other values) give the
// same statistics on one thread and on eight.
TEST(Genestat, OneThreadAndEightAgree) {
  constexpr int n = 120, L = 700;
  for (double others : {0.0, 0.03}) {
    const TarrayDD x = randomalignment(n, L, others);
    QThreadPool* pool = &runpool();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(8);
    const Tgenestat eight = genestat(x, n, L, true);
    pool->setMaxThreadCount(threads);
    const Tgenestat one = genestat(x, n, L, false);
    EXPECT_EQ(eight.comparedpairs, n * (n - 1) / 2);
    EXPECT_EQ(eight.polymorphic, one.polymorphic);
    EXPECT_EQ(eight.meanp, one.meanp);
    EXPECT_EQ(eight.meanP, one.meanP);
    EXPECT_EQ(eight.meanQ, one.meanQ);
    EXPECT_EQ(eight.meand, one.meand);
    EXPECT_EQ(eight.maxd, one.maxd);
  }
}

}  // namespace
}  // namespace vemra
