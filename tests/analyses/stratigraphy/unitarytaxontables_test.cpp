#include <gtest/gtest.h>

#include "analyses/stratigraphy/unitarytaxontables.h"

namespace vemra {
namespace {

levelT taxonlevel(std::int32_t section, const QString& label, std::initializer_list<std::int32_t> taxa) {
  levelT l;
  l.section = section;
  l.levelabel = label;
  for (std::int32_t t : taxa) l.taxa[t / 256].set(static_cast<std::size_t>(t % 256));
  return l;
}

TEST(Tunitarytaxontables, CooccurrencesCountSectionsAndNameTheSingleHorizon) {
  Thorizons BGB;
  BGB.levels = {taxonlevel(1, "h0", {1, 2}), taxonlevel(1, "h1", {2, 3}), taxonlevel(1, "h2", {3}),
                taxonlevel(2, "k0", {1, 2}), taxonlevel(2, "k1", {4})};
  TarrayII BGDOrig(5, 5);
  BGDOrig[2][1] = -1;
  const std::vector<Tcooccurrence> rows = cooccurrences(BGB, BGDOrig, 4, 2);
  ASSERT_EQ(rows.size(), 2u);
  // 2 and 1 together in both sections: no single horizon; a superposition count.
  EXPECT_EQ(rows[0].p, 2);
  EXPECT_EQ(rows[0].i, 1);
  EXPECT_EQ(rows[0].cooccurrences, 2);
  EXPECT_TRUE(rows[0].solabel.isEmpty());
  EXPECT_TRUE(rows[0].hassuperpositions);
  EXPECT_EQ(rows[0].superpositions, 2);
  // 3 and 2 once, overlapping in h1; the remembered horizon is 3's lowest (h2).
  EXPECT_EQ(rows[1].p, 3);
  EXPECT_EQ(rows[1].i, 2);
  EXPECT_EQ(rows[1].cooccurrences, 1);
  EXPECT_EQ(rows[1].solabel, "h2");
  EXPECT_FALSE(rows[1].hassuperpositions);
}

TEST(Tunitarytaxontables, VirtualEdgesAndLocalities) {
  Tsuperpositionmatrix m;
  m.BGDOrig.setlength(4, 4);
  m.revers.setlength(4, 4);
  m.BGDOrig[3][1] = 4;
  m.revers[3][1] = 1;
  m.BGDOrig[2][1] = 2;  // found in one order only
  m.revers[3][2] = 1;   // never found with 3 below
  const std::vector<Tvirtualedge> edges = virtualedgepairs(m, 3);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_EQ(edges[0].j, 3);
  EXPECT_EQ(edges[0].k, 1);
  EXPECT_EQ(edges[0].frequency, 4);

  const Tlevellist samples{taxonlevel(1, "a", {1, 2}), taxonlevel(1, "b", {1}), taxonlevel(2, "c", {1}),
                           taxonlevel(3, "d", {})};
  EXPECT_EQ(taxonlocalities(samples, 3, 3), (std::vector<std::int32_t>{2, 1, 0}));
}

levelT diachronsample(std::int32_t section, std::int32_t level, std::int32_t ua1, std::int32_t ua2,
                      std::initializer_list<std::int32_t> taxa) {
  levelT l = taxonlevel(section, QString(), taxa);
  l.level = level;
  l.ua1 = ua1;
  l.ua2 = ua2;
  return l;
}

TEST(Tunitarytaxontables, DiachronismTiesAndTheLastSection) {
  // Level 1 is the top of a section; taxon 2 is never correlated.
  const Tlevellist samples{diachronsample(1, 1, 3, 3, {1}), diachronsample(1, 2, 1, 2, {1}),
                           diachronsample(2, 1, 2, 4, {1}), diachronsample(2, 2, 3, 3, {1, 2}),
                           diachronsample(2, 3, 2147483647, 0, {2}), diachronsample(3, 1, 3, 4, {1}),
                           diachronsample(3, 2, 1, 1, {1})};
  const std::vector<Tdiachronism> rows = diachronism(samples, 2, 3);
  const Tdiachronism& d = rows[0];
  ASSERT_TRUE(d.present);
  // Section 3's FAD (1, 1) ties on ua1 but, being the last, does not replace (1, 2).
  EXPECT_EQ(std::vector<std::int32_t>({d.fadmin.ua1, d.fadmin.ua2, d.fadmin.section}), std::vector<std::int32_t>({1, 2, 1}));
  EXPECT_EQ(std::vector<std::int32_t>({d.fadmax.ua1, d.fadmax.ua2, d.fadmax.section}), std::vector<std::int32_t>({3, 3, 2}));
  EXPECT_EQ(std::vector<std::int32_t>({d.ladmin.ua1, d.ladmin.ua2, d.ladmin.section}), std::vector<std::int32_t>({2, 4, 2}));
  // Section 3's LAD (3, 4) ties on ua2 with a larger ua1: the last section keeps section 2's.
  EXPECT_EQ(std::vector<std::int32_t>({d.ladmax.ua1, d.ladmax.ua2, d.ladmax.section}), std::vector<std::int32_t>({2, 4, 2}));
  EXPECT_EQ(d.da, 1);
  EXPECT_EQ(d.dd, 0);
  EXPECT_EQ(d.dt, 1);
  // Taxon 2's lowest sample is uncorrelated: only its LAD range exists.
  EXPECT_FALSE(rows[1].present);
}

TEST(Tunitarytaxontables, DistributionOfOneTaxon) {
  const Tlevellist uas{taxonlevel(0, "", {1}), taxonlevel(0, "", {1, 2})};
  const Tlevellist samples{diachronsample(1, 1, 1, 1, {1}), diachronsample(2, 1, 1, 2, {1}),
                           diachronsample(2, 2, 2, 2, {2})};
  const TarrayII cells = taxondistribution(samples, uas, 1, 2);
  EXPECT_EQ(cells[1][1], 2);
  EXPECT_EQ(cells[1][2], 1);
  EXPECT_EQ(cells[2][1], 1);
  EXPECT_EQ(cells[2][2], 1);
}

}  // namespace
}  // namespace vemra
