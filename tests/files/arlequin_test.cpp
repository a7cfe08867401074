/*
 * Feeds small Arlequin projects, from fixtures or inline text, to the import and compares the
 * resulting sheet cells or the message that ends it. Individuals fill rows from row 3 on, with the
 * label in column 3, the group in column 4 and the loci after it. Refused files must give the
 * exact message, including the line number where one applies.
 */
#include <gtest/gtest.h>

#include <sheet/sheetlayout.h>

#include "foreigntesting.h"

namespace vemra {
namespace {

using ArlequinFile = test::ForeignFile;

TEST_F(ArlequinFile, HaploidSamplesWithWhitespaceBetweenLoci) {
  open(fixture(QStringLiteral("haploid.arp")));
  EXPECT_EQ(sheet1()->cells(4, typerow), "Group");
  EXPECT_EQ(row(namerow, 4, 7), (QStringList{"4", "5", "6", "7"}));
  // Column 4 is the group, counted from 0: i1 and i2 get 0, and i3 of the second sample gets 1.
  EXPECT_EQ(row(3, 3, 8), (QStringList{"i1", "0", "0", "1", "0", ""}));
  EXPECT_EQ(row(4, 3, 7), (QStringList{"i2", "0", "1", "?", "0"}));
  EXPECT_EQ(row(5, 3, 7), (QStringList{"i3", "1", "1", "1", "1"}));  // the second sample continues the rows
}

TEST_F(ArlequinFile, DiploidAdjacentLociWithAMissingLetter) {
  open(fixture(QStringLiteral("diploid.arp")));
  // Both lines of a diploid individual end in one row: six allele cells after the group, two for
  // each of three loci.
  EXPECT_EQ(row(3, 3, 10), (QStringList{"d1", "0", "A", "C", "?", "?", "G", "T"}));
}

TEST_F(ArlequinFile, FrequenciesGoToColumnFive) {
  open(QStringLiteral("f.arp"),
       "[Profile]\nDataType=FREQUENCY\n[Data]\n[[Samples]]\nSampleSize=2\nSampleData={\nh1 0.25\nh2 0.75\n}\n");
  EXPECT_EQ(column(5, 3, 4), (QStringList{"0.25", "0.75"}));
}

TEST_F(ArlequinFile, MalformedSettingsEndInAMessage) {
  expectabandoned(QStringLiteral("a.arp"), "[Profile]\nGenotypicData=yes\n[Data]\n",
                  "\"a.arp\", line 2: 'yes' is not a valid integer value");
  expectabandoned(QStringLiteral("b.arp"), "[Profile]\n[Data]\n[[Samples]]\nSampleSize=many\n",
                  "\"b.arp\", line 4: SampleSize is not a valid integer value: 'many'");
}

// A file without any individual, a negative sample size and a file that ends
// inside a sample's data (its individuals, a diploid individual's second
// line, the closing brace) are refused with a message.
TEST_F(ArlequinFile, FilesWithoutWholeSampleDataEndInAMessage) {
  expectabandoned(QStringLiteral("s.arp"), {
      {"[Profile]", "No sample data in Arlequin file"},
      {"[Profile]\nDataType=STANDARD\n[Data]\n", "No sample data in Arlequin file"},
      {"[Profile]\n[Data]\n[[Samples]]\nSampleSize=0\nSampleData={\n}\n", "No sample data in Arlequin file"},
      {"[Profile]\nNbSamples=999999999\n[Data]\n[[Samples]]\nSampleSize=-5\nSampleData={\n",
       "\"s.arp\", line 5: SampleSize out of range: -5"},
      {"[Profile]\n[Data]\n[[Samples]]\nSampleSize=2\nSampleData={\ni1 1 0 1\n",
       "\"s.arp\", line 6: Unexpected end of Arlequin file"},
      {"[Profile]\n[Data]\n[[Samples]]\nSampleSize=1\nSampleData={\ni1 1 0 1\n",
       "\"s.arp\", line 6: Unexpected end of Arlequin file"},
      {"[Profile]\nGenotypicData=1\n[Data]\n[[Samples]]\nSampleSize=1\nSampleData={\ni1 1 0 1\n",
       "\"s.arp\", line 7: Unexpected end of Arlequin file"},
  });
}

}  // namespace
}  // namespace vemra
