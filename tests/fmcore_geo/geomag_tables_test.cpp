// The compiled coefficient tables and the file they are generated from.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "coefficient_file.h"
#include "common/geo/geomagnetic_coefficients.h"
#include "tests/support/bytes.h"
#include "tests/support/test_paths.h"

namespace {

std::string ReadDataFile() {
  return avtest::ReadFileBytes(avtest::SourceDir() / "data" / "geomag" / "coefficients.txt");
}

// Ties each selector to its epoch, expansion degrees and position in the table. The Julian days
// are those of 1 January, so neighbouring five-year epochs lie 1826 days apart: 2446067 + 1826 =
// 2447893.
TEST(GeomagneticTables, SelectorsEpochsAndDegrees) {
  struct Row { int epochYear, epochJulianDay, mainDegree, secularDegree; };
  // Indexed by selector minus one, so the order of the rows is the order of the selectors and must
  // not be rearranged.
  const Row rows[7] = {{1990, 2447893, 10, 8}, {1985, 2446067, 12, 8}, {1990, 2447893, 12, 8},
                       {1995, 2449719, 12, 8}, {1995, 2449719, 10, 8}, {2000, 2451545, 12, 8},
                       {2000, 2451545, 10, 8}};
  for (int model = 1; model <= 7; ++model) {
    const GeomagneticCoefficientSet* set = GeomagneticCoefficients(model);
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->model, model);
    EXPECT_EQ(set->epochYear, rows[model - 1].epochYear);
    EXPECT_EQ(set->epochJulianDay, rows[model - 1].epochJulianDay);
    EXPECT_EQ(set->mainFieldDegree, rows[model - 1].mainDegree);
    EXPECT_EQ(set->secularChangeDegree, rows[model - 1].secularDegree);
  }
  // The selectors just outside 1 to 7 must give null, which a caller can test for, and not a
  // neighbouring table entry.
  EXPECT_EQ(GeomagneticCoefficients(0), nullptr);
  EXPECT_EQ(GeomagneticCoefficients(8), nullptr);
}

TEST(GeomagneticTables, CompiledValuesEqualTheDataFile) {
  std::vector<geomag_tables::CoefficientSet> sets;
  std::string error;
  // Parsing has to succeed before anything is compared, and the parser's own message is printed
  // when it does not.
  ASSERT_TRUE(geomag_tables::ParseCoefficientFile(ReadDataFile(), sets, error)) << error;
  ASSERT_EQ(sets.size(), 7u);
  for (const auto& file : sets) {
    // Looked up by the selector the block carries, not by its position in the file, so the
    // comparison holds for blocks in any order.
    const GeomagneticCoefficientSet* set = GeomagneticCoefficients(file.selector);
    ASSERT_NE(set, nullptr);
    EXPECT_STREQ(set->name, file.name.c_str());
    // The whole 13 by 13 square is compared, including cells with m above n. The parser accepts no
    // line for those, so both sides must agree on what an unset cell holds.
    for (int n = 0; n <= 12; ++n)
      for (int m = 0; m <= 12; ++m) {
        // Exact equality, with no tolerance: a digit lost or rounded between the file and the
        // compiled table fails here.
        EXPECT_EQ(set->g[n][m], file.g[n][m].value) << file.selector << " " << n << " " << m;
        EXPECT_EQ(set->h[n][m], file.h[n][m].value);
        EXPECT_EQ(set->gdot[n][m], file.gdot[n][m].value);
        EXPECT_EQ(set->hdot[n][m], file.hdot[n][m].value);
      }
  }
  // Spot checks against the published IGRF 1995 figures.
  EXPECT_EQ(GeomagneticCoefficients(5)->g[1][0], -29682.0);
  EXPECT_EQ(GeomagneticCoefficients(1)->g[1][0], -29775.4);
}

// One valid block with the given header and one replaced coefficient line.
std::string Block(const std::string& header, int selector, const std::string& replaceLine = {},
                  int replaceAt = -1) {
  // An empty header selects the default one built from the selector; a header that is given is
  // used as it stands, and the selector is then ignored.
  std::ostringstream out;
  out << (header.empty() ? "model " + std::to_string(selector) + " SET epoch 1995.0 degree 10 8"
                         : header)
      << "\n";
  // Counts coefficient lines from 0, so the line for n and m has index n(n+1)/2 - 1 + m. Thus 2 2
  // is at 4, 3 0 at 5, 9 1 at 45 and 11 1 at 66, out of 90 lines. The replacement positions in the
  // rejection cases depend on this order.
  int index = 0;
  for (int n = 1; n <= 12; ++n)
    for (int m = 0; m <= n; ++m, ++index) {
      // The default of -1 matches no index and leaves the block whole.
      if (index == replaceAt) {
        // An empty replacement drops the line altogether, which is how the missing coefficient is
        // made.
        if (!replaceLine.empty()) out << replaceLine << "\n";
        continue;
      }
      // Nonzero values stop where the default header's degrees 10 and 8 stop, and h is zero at
      // order 0, since the parser rejects anything else. For example 3 1 gets 1.5 -2.0 0.1 0.0,
      // while 9 0 gets 1.5 0.0 0.0 0.0.
      out << n << " " << m << " " << (n <= 10 ? "1.5" : "0.0") << " "
          << (m > 0 && n <= 10 ? "-2.0" : "0.0") << " " << (n <= 8 ? "0.1" : "0.0") << " 0.0\n";
    }
  return out.str();
}

// Puts the caller's block in front of valid blocks for selectors 2 to 7, so that a rejection can
// be traced to the first block. With an empty string the file has six sets instead of seven.
std::string FileWithFirstBlock(const std::string& first) {
  std::string text = first;
  for (int s = 2; s <= 7; ++s) text += Block({}, s);
  return text;
}

TEST(GeomagneticTableParser, AcceptsAWellFormedFile) {
  std::vector<geomag_tables::CoefficientSet> sets;
  std::string error;
  ASSERT_TRUE(geomag_tables::ParseCoefficientFile(FileWithFirstBlock(Block({}, 1)), sets, error))
      << error;
  // Degree 10 is the last one the header allows for the main field, so this also checks that the
  // limit is inclusive.
  EXPECT_EQ(sets[0].g[10][3].value, 1.5);
  // The parser keeps the text of a number beside its value; the generated source needs it to
  // repeat the digits as written.
  EXPECT_EQ(sets[0].h[10][3].text, "-2.0");
  // The header gives the epoch as 1995.0, and the parser turns it into the Julian day of 1
  // January.
  EXPECT_EQ(sets[6].epochJulianDay, 2449719);
}

TEST(GeomagneticTableParser, RejectsMalformedFiles) {
  // Most replacements keep the number of lines at 90, so counting lines is not enough to reject
  // them. Writing 1 0 at index 5, for instance, repeats one coefficient and loses 3 0.
  const std::string bad[] = {
      FileWithFirstBlock(Block({}, 1, "", 5)),                       // a coefficient missing
      FileWithFirstBlock(Block({}, 1, "1 0 1.5 0.0 0.1 0.0", 5)),    // a coefficient repeated
      FileWithFirstBlock(Block({}, 1, "2 2 1e5 0.0 0.0 0.0", 4)),    // not a plain decimal
      FileWithFirstBlock(Block({}, 1, "2 2 nan 0.0 0.0 0.0", 4)),
      FileWithFirstBlock(Block({}, 1, "2 2 1.5 0.0 0.0", 4)),        // a column missing
      FileWithFirstBlock(Block({}, 1, "13 0 1.5 0.0 0.0 0.0", 5)),   // degree out of range
      FileWithFirstBlock(Block({}, 1, "2 3 1.5 0.0 0.0 0.0", 5)),    // order above degree
      FileWithFirstBlock(Block({}, 1, "2 0 1.5 4.0 0.0 0.0", 2)),    // h of order 0
      FileWithFirstBlock(Block({}, 1, "11 1 1.5 0.0 0.0 0.0", 66)),  // beyond the main degree
      FileWithFirstBlock(Block({}, 1, "9 1 1.5 -2.0 0.3 0.0", 45)),  // beyond the secular degree
      FileWithFirstBlock(Block("model 1 SET epoch 1995.5 degree 10 8", 1)),
      FileWithFirstBlock(Block("model 1 S\"T epoch 1995.0 degree 10 8", 1)),
      FileWithFirstBlock(Block("model 1 SET epoch 1995.0 degree 10 11", 1)),
      FileWithFirstBlock(Block("model 9 SET epoch 1995.0 degree 10 8", 1)),
      FileWithFirstBlock(Block({}, 2)),                              // selector repeated, 1 missing
      FileWithFirstBlock(""),                                        // a set missing
      "1 0 1.5 0.0 0.0 0.0\n" + FileWithFirstBlock(Block({}, 1)),    // before any header
  };
  // Each case starts with fresh outputs, so a message or a set left by an earlier case cannot
  // decide the result.
  for (size_t i = 0; i < std::size(bad); ++i) {
    std::vector<geomag_tables::CoefficientSet> sets;
    std::string error;
    EXPECT_FALSE(geomag_tables::ParseCoefficientFile(bad[i], sets, error)) << "case " << i;
    EXPECT_FALSE(error.empty()) << "case " << i;
    // A failed parse must hand back no sets, even when good blocks were read before the fault was
    // known, as with the repeated selector 2 or the file of six sets.
    EXPECT_TRUE(sets.empty()) << "case " << i;
  }
}

TEST(GeomagneticTableParser, GeneratedSourceIsDeterministic) {
  // Two separate parses of the same bytes, so the generated text may depend on the content alone
  // and not on anything that differs between runs of the parser.
  std::vector<geomag_tables::CoefficientSet> a, b;
  std::string error;
  ASSERT_TRUE(geomag_tables::ParseCoefficientFile(ReadDataFile(), a, error));
  ASSERT_TRUE(geomag_tables::ParseCoefficientFile(ReadDataFile(), b, error));
  const std::string source = geomag_tables::GenerateTableSource(a);
  EXPECT_EQ(source, geomag_tables::GenerateTableSource(b));
  EXPECT_NE(source.find("-29775.4"), std::string::npos);  // published digits kept as written
}

}  // namespace
