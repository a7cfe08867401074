/*
 * Checks the tables, statistics and SVG picture derived from UAs and cliques, on inputs small
 * enough to work out by hand. Two helpers build most of the data: one turns plain rows into a
 * table of codes, the other turns taxon numbers into the bit sets of a level. Code tables and
 * matrices are indexed from 1, while lists of UAs, result rows and statistics start at 0, so the
 * expectations mix both conventions. The tests share no state, so each can be changed alone.
 */
#include <gtest/gtest.h>

#include "analyses/stratigraphy/unitarycorrelation.h"
#include "analyses/stratigraphy/unitaryexport.h"
#include "analyses/stratigraphy/unitarymatrix.h"
#include "analyses/stratigraphy/unitaryresults.h"

namespace vemra {
namespace {

// Codes [u][t] of a UA table from rows listed UA 1 first.
TarrayII uacodes(const std::vector<std::vector<std::int32_t>>& uas) {
  // The first row fixes the number of taxa, so there must be at least one row and none may be
  // shorter than the first.
  const auto n = static_cast<std::ptrdiff_t>(uas.front().size());
  TarrayII codes(static_cast<std::ptrdiff_t>(uas.size()) + 1, n + 1);
  // The input counts from 0 and the table from 1, hence the shifts; row 0 and column 0 stay
  // unused.
  for (std::size_t u = 0; u < uas.size(); ++u)
    for (std::ptrdiff_t t = 1; t <= n; ++t) codes[static_cast<std::ptrdiff_t>(u) + 1][t] = uas[u][t - 1];
  return codes;
}

levelT ualevel(std::initializer_list<std::int32_t> taxa) {
  levelT l;
  // Each set holds 256 taxa: taxon 300 would be bit 44 of taxa[1].
  for (std::int32_t t : taxa) l.taxa[t / 256].set(static_cast<std::size_t>(t % 256));
  return l;
}

TEST(Tunitaryresults, UasortPutsEarliestFirstAndAbsentLast) {
  // t1 spans UA 2..3, t2 is in no UA, t3 only UA 1, t4 UA 2 only (ends below
  // t1, so it comes first among equal starts), t5 UA 1..3.
  TarrayII codes = uacodes({{0, 1, 2, 0, 3}, {2, 0, 0, 2, 2}, {3, 0, 0, 0, 2}});
  QStringList names{"t1", "t2", "t3", "t4", "t5"};
  uasort(codes, names, 3, 5);
  // t3 and t5 both start in UA 1, but t3 ends there and so precedes t5, which reaches UA 3. t2 has
  // code 1 in UA 1 and still sorts last, so that code does not count as presence.
  EXPECT_EQ(names, (QStringList{"t3", "t5", "t4", "t1", "t2"}));
  // The codes move with their headings.
  EXPECT_EQ(codes[1][1], 2);
  EXPECT_EQ(codes[3][2], 2);
  EXPECT_EQ(codes[3][4], 3);
  EXPECT_EQ(codes[1][5], 1);
}

TEST(Tunitaryresults, UatableRowsCountTaxaAndDissimilarity) {
  const TarrayII codes = uacodes({{2, 2, 0}, {0, 2, 3}});
  const std::vector<Tuatablerow> rows = uatablerows(codes, 2, 3);
  ASSERT_EQ(rows.size(), 2u);
  // Rows run from the highest UA down, so UA 2 is compared with UA 1 beneath it.
  EXPECT_EQ(rows[0].ua, 2);
  EXPECT_EQ(rows[0].count, 2);
  ASSERT_TRUE(rows[0].hasd);
  // Taxon 1 is one of UA 1's two taxa and missing from UA 2; taxon 3 is one of UA 2's two and
  // missing from UA 1.
  EXPECT_DOUBLE_EQ(rows[0].d, 1.0);  // 1/2 + 1/2
  EXPECT_EQ(rows[1].ua, 1);
  // The lowest UA has nothing beneath it to be compared with.
  EXPECT_FALSE(rows[1].hasd);
}

TEST(Tunitaryresults, ContradictionsRankedByBalanceKeepingTies) {
  std::vector<contraT> list(5);
  const std::int32_t counts[5][2] = {{3, 1}, {2, 2}, {0, 5}, {4, 2}, {5, 5}};
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i].ibelowj = counts[i][0];
    list[i].jbelowi = counts[i][1];
    // The input position is kept here so that the order among ties can be checked after ranking.
    list[i].cliq1 = static_cast<std::int32_t>(i);
  }
  rankcontradictions(list);
  // Entries 1, 2 and 4 tie at ratio 1 and keep their input order. The counts {0, 5} are expected
  // at ratio 1 too, not 0; {4, 2} gives 2/4 and {3, 1} gives 1/3.
  const std::int32_t order[] = {1, 2, 4, 3, 0};
  const double ratios[] = {1, 1, 1, 0.5, 1.0 / 3};
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].cliq1, order[i]) << i;
    EXPECT_DOUBLE_EQ(list[i].ratio, ratios[i]) << i;
  }
}

TEST(Tunitaryresults, RealArcsAndCumulatedAppearances) {
  const Tlevellist uas{ualevel({1, 2}), ualevel({2, 3, 4}), ualevel({4})};
  TarrayII BGD(5, 5);
  BGD[1][3] = 2;   // 1 only in UA 1, 3 only in UA 2: a real arc
  BGD[1][4] = 1;
  BGD[2][3] = 1;   // 2 is in both UAs: not counted
  BGD[3][1] = -1;
  // Three UAs give two neighbouring pairs. The second entry is 0 because taxon 4, the only one in
  // UA 3, is already in UA 2.
  EXPECT_EQ(realarcs(uas, BGD), (std::vector<std::int32_t>{2, 0}));
  using P = std::pair<std::int32_t, std::int32_t>;
  // Each pair holds the taxa that have appeared so far and those that have had their last
  // appearance. By UA 2 all four have appeared, while 1, 2 and 3 are finished, giving {4, 3}.
  EXPECT_EQ(cumulatedappearances(uas), (std::vector<P>{{2, 1}, {4, 3}, {4, 4}}));
}

TEST(Tunitaryresults, CliqueStatistics) {
  // Cliques {1, 2} and {2, 3}; UAs {1, 2} and {2, 3}.
  const Tlevellist cliques{ualevel({1, 2}), ualevel({2, 3})};
  const Tlevellist uas{ualevel({1, 2}), ualevel({2, 3})};
  // Only the sample of UA 1 alone holds taxa 1 and 2: taxa 2 and 3 count a D in UA 2.
  levelT sample = ualevel({1, 2});
  sample.ua1 = sample.ua2 = 1;
  Tsuperpositionmatrix m;
  m.BGDOrig.setlength(4, 4);
  m.revers.setlength(4, 4);
  m.BGDOrig[3][1] = 2;
  m.revers[3][1] = 1;  // 1 and 3 found in both orders
  Tz4cycles z4;
  // Counts are indexed by taxon, with slot 0 unused: clique {1, 2} sums to 1 + 0 and clique {2, 3}
  // to 0 + 2.
  z4.taxoncount = {0, 1, 0, 2};
  contraT contra;
  contra.cliq1 = 2;
  contra.cliq2 = 1;
  contra.ibelowj = 1;
  contra.jbelowi = 4;  // 1 · 1/4
  const std::vector<Tcliquestatistics> s = cliquestatistics(cliques, uas, {sample}, m, z4, {contra}, 3);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].k, 2);
  EXPECT_EQ(s[0].z, 1);
  EXPECT_EQ(s[1].z, 2);
  EXPECT_EQ(s[0].d, 1);
  EXPECT_EQ(s[1].d, 2);
  // The one reversed pair has taxon 1 in the first clique and taxon 3 in the second, so both count
  // it once.
  EXPECT_EQ(s[0].v, 1);
  EXPECT_EQ(s[1].v, 1);
  // The single contradiction is charged in full to both of its cliques.
  EXPECT_DOUBLE_EQ(s[0].c, 0.25);
  EXPECT_DOUBLE_EQ(s[1].c, 0.25);
}

TEST(Tunitaryresults, UatablePicture) {
  // 2 UAs x 3 taxa: codes 2, 1, 0 in UA 1 and 3, 2, 0 in UA 2.
  const TarrayII codes = uacodes({{2, 1, 0}, {3, 2, 0}});
  const QStringList names{"Ab", "C&D", "E<F"};
  // Columns and rows are 20 wide, with UA 2 on top: 110 + 3 · 20 = 170 and 100 + 2 · 20 = 140 give
  // the viewBox. Code 3 is a cross, 2 a black square, 1 a gray one, and 0 draws nothing. The
  // comparison is exact, so line ends, attribute order and the escaped & and < all matter.
  const QString golden = QStringLiteral(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "viewBox=\"0 0 170 140\" width=\"100%\" height=\"100%\">\r\n"
      "<line x1=\"120\" y1=\"100\" x2=\"120\" y2=\"140\" stroke-width=\"0.5\" stroke=\"black\" />\r\n"
      "<text transform=\"translate(117,96),rotate(90)\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" "
      "text-anchor=\"end\">Ab</text>\r\n"
      "<line x1=\"140\" y1=\"100\" x2=\"140\" y2=\"140\" stroke-width=\"0.5\" stroke=\"black\" />\r\n"
      "<text transform=\"translate(137,96),rotate(90)\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" "
      "text-anchor=\"end\">C&#38;D</text>\r\n"
      "<line x1=\"160\" y1=\"100\" x2=\"160\" y2=\"140\" stroke-width=\"0.5\" stroke=\"black\" />\r\n"
      "<text transform=\"translate(157,96),rotate(90)\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" "
      "text-anchor=\"end\">E&#60;F</text>\r\n"
      "<line x1=\"110\" y1=\"110\" x2=\"170\" y2=\"110\" stroke-width=\"0.5\" stroke=\"black\" />\r\n"
      "<text x=\"85\" y=\"115\" font-size=\"16\" fill=\"black\" font-family=\"Arial\">2</text>\r\n"
      "<line x1=\"112\" y1=\"102\" x2=\"128\" y2=\"118\" stroke-width=\"1\" stroke=\"black\" />\r\n"
      "<line x1=\"128\" y1=\"102\" x2=\"112\" y2=\"118\" stroke-width=\"1\" stroke=\"black\" />\r\n"
      "<rect x=\"132\" y=\"102\" width=\"16\" height=\"16\" fill=\"black\" stroke=\"none\" />\r\n"
      "<line x1=\"110\" y1=\"130\" x2=\"170\" y2=\"130\" stroke-width=\"0.5\" stroke=\"black\" />\r\n"
      "<text x=\"85\" y=\"135\" font-size=\"16\" fill=\"black\" font-family=\"Arial\">1</text>\r\n"
      "<rect x=\"112\" y=\"122\" width=\"16\" height=\"16\" fill=\"black\" stroke=\"none\" />\r\n"
      "<rect x=\"132\" y=\"122\" width=\"16\" height=\"16\" fill=\"gray\" stroke=\"none\" />\r\n"
      "</svg>\r\n");
  EXPECT_EQ(uatablesvg(names, codes, 2, true), golden);
  // Without "Discontinuities" code 3 is a black square like code 2.
  EXPECT_TRUE(uatablesvg(names, codes, 2, false)
                  .contains(QStringLiteral("<rect x=\"112\" y=\"102\" width=\"16\" height=\"16\" fill=\"black\"")));
}

}  // namespace
}  // namespace vemra
