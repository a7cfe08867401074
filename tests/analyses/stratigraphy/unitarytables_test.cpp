#include <gtest/gtest.h>

#include "analyses/stratigraphy/unitarytables.h"
#include "platform/cp1252.h"

namespace vemra {
namespace {

Tlevellist namedlevels(const std::vector<std::pair<std::int32_t, QString>>& levels) {
  Tlevellist out;
  for (const auto& [section, name] : levels) {
    levelT lev;
    lev.section = section;
    lev.levelabel = name;
    out.push_back(lev);
  }
  return out;
}

TEST(Unitarytables, HardSuperpositionsUpToLastCompleteRow) {
  const Ttablerows rows = {{"A", "B"}, {"", "C"}, {"D", "E"}, {"F", ""}, {"", ""}};
  const auto list = readhardsuperpositions(rows);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].abovetaxon, "");
  EXPECT_EQ(list[2].belowtaxon, "E");
  EXPECT_EQ(taxonnumber({"x", "B", "B"}, "B"), 2);
  EXPECT_EQ(taxonnumber({"x", "B"}, "b"), 0);
}

TEST(Unitarytables, MarkerRowsUpToLastSample) {
  EXPECT_FALSE(setupmarkers({{"", "", "m"}, {}}).has_value());
  const auto list = setupmarkers({{"s1", "", "m"}, {}, {"", "s3", "n"}, {"", "", "x"}});
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0].belowsample, "s1");
  EXPECT_EQ((*list)[2].abovesample, "s3");
  EXPECT_EQ((*list)[2].markername, "n");
}

TEST(Unitarytables, MarkerRulesStopThePlacing) {
  const Tlevellist levels = namedlevels({{1, "a1"}, {1, "a2"}, {2, "b1"}, {2, "dup"}, {3, "dup"}});
  struct Case {
    QString below, above, message;
  };
  const std::vector<Case> cases = {
      {"", "zz", "Marker bed sample zz not found"},
      {"yy", "", "Marker bed sample yy not found"},
      {"", "", "Marker bed above and below sample are blank"},
      {"a1", "dup", "Marker bed sample dup not unique"},
      {"dup", "a1", "Marker bed sample dup not unique"},
      {"a2", "a1", "Both below and above sample given for marker bed - exiting"},
  };
  for (const Case& c : cases) {
    // A good marker of the same name before the failing one: no link is made.
    std::vector<markerT> markers = {{"b1", "", "m"}, {c.above, c.below, "m"}};
    const Tmarkerlinkresult r = makemarkerlinklist(markers, levels);
    EXPECT_EQ(r.refusal, c.message);
    EXPECT_TRUE(r.links.empty());
  }
}

TEST(Unitarytables, MarkerLinksBetweenSectionsOfOneName) {
  // Section A: a1, a2; section B: b1, b2, b3. The bed lies under a1 (given
  // above) and over b3 (given below); "n" marks a bed only at the bottom of A.
  const Tlevellist levels = namedlevels({{1, "a1"}, {1, "a2"}, {2, "b1"}, {2, "b2"}, {2, "b3"}});
  std::vector<markerT> markers = {
      {"a1", "", "m"}, {"", "b3", "m"}, {"a2", "", "n"}, {"", "b1", "n"}};
  const Tmarkerlinkresult r = makemarkerlinklist(markers, levels);
  ASSERT_TRUE(r.refusal.isEmpty());
  EXPECT_EQ(markers[0].abovelevel, 0);
  EXPECT_EQ(markers[0].belowlevel, 1);
  EXPECT_EQ(markers[1].abovelevel, 3);
  EXPECT_EQ(markers[1].belowlevel, 4);
  // Given above at the last level of its section: nothing below the bed.
  EXPECT_EQ(markers[2].belowlevel, 99999);
  // Given below at the top of its section: nothing above the bed.
  EXPECT_EQ(markers[3].abovelevel, -1);
  // "n" links only a2's bed as the upper side, onto b1.
  ASSERT_EQ(r.links.size(), 3u);
  EXPECT_EQ(r.links[0].above, 0);  // above A, below B
  EXPECT_EQ(r.links[0].below, 4);
  EXPECT_EQ(r.links[1].above, 3);  // above B, below A
  EXPECT_EQ(r.links[1].below, 1);
  EXPECT_EQ(r.links[2].above, 1);
  EXPECT_EQ(r.links[2].below, 2);
}

TEST(Unitarytables, TableFiles) {
  // Own round trip: empty cells come back through ".", names keep blanks.
  const Ttablerows table = {{"G. menardii", "", "m 1"}, {"", "b", ""}, {"c", "d", "e"}};
  const QString saved = tabletext(table, 3);
  EXPECT_EQ(saved, QString("G. menardii\t.\tm 1\t\r\n.\tb\t.\t\r\nc\td\te\t\r\n"));
  EXPECT_EQ(parsetabletext(tocp1252(saved), 3), table);
  // Rows after the last one with a sample are not written.
  EXPECT_EQ(tabletext({{"a", "b"}, {"", "", "x"}}, 2), QString("a\tb\t\r\n"));

  struct Case {
    QByteArray bytes;
    Ttablerows rows;
  };
  const std::vector<Case> cases = {
      {"a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},                 // LF only
      {"a\tb\rc\td", {{"a", "b"}, {"c", "d"}}},                   // CR, no final line end
      {"x y z\r\n. w\r\n", {{"x", "y"}, {"", "w"}}},               // blanks split a line without TAB
      {" G. menardii \t .\r\n", {{"G. menardii", ""}}},           // a TAB line trims its cells
      {"\xe9t\t\xdf\n", {{QString::fromUtf8("\xc3\xa9t"), QString::fromUtf8("\xc3\x9f")}}},
  };
  for (const Case& c : cases) EXPECT_EQ(parsetabletext(c.bytes, 2), c.rows) << c.bytes.toStdString();
}

}  // namespace
}  // namespace vemra
