// The element texts by which the FMC later cuts a procedure out of the file.
#include <gtest/gtest.h>

#include "common/fmc/route_enums.h"
#include "writer_fixture.h"

namespace {

using writertest::NamedLegs;
using writertest::TestRoute;

class ElementTextTest : public writertest::WriterTest {};

// Each procedure kind is saved once as a bare declaration and once with legs, because the start
// and end texts must be present in both forms.
TEST_F(ElementTextTest, ProceduresStartAndEndWithTheTextsTheFmcSearches) {
  TestRoute route(NamedLegs({"A1", "B1"}));
  // The SID start text stops before the closing bracket because a Runways attribute follows the
  // name there; for the other two kinds the bracket comes straight after the name.
  const struct { int32_t declareOp, writeOp; const char* runways; const char* start; const char* end; } cases[] = {
      {PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "09L,27R", "<Sid Name=\"ABC1\"", "</Sid>"},
      {PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR, "10L", "<Star Name=\"ABC1\">", "</Star>"},
      {PROCLIB_DECLARE_APPROACH, PROCLIB_WRITE_APPROACH, "10L", "<Approach Name=\"ABC1\">", "</Approach>"},
  };
  for (const auto& c : cases) {
    for (const bool withLegs : {false, true}) {
      // A fresh file for every pass, so that an element from the pass before cannot satisfy the
      // search.
      std::filesystem::remove(AirportFile("KSEA"));
      if (withLegs) {
        ASSERT_EQ(SavePair(c.declareOp, c.writeOp, "KSEA", "ABC1", nullptr, c.runways, route.record()), 1);
      } else {
        ASSERT_EQ(Write("KSEA", "ABC1", nullptr, c.runways, c.declareOp, nullptr), 1);
      }
      const std::string file = ReadAirportFile("KSEA");
      const size_t start = file.find(c.start);
      ASSERT_NE(start, std::string::npos) << file;
      EXPECT_NE(file.find(c.end, start), std::string::npos) << file;
    }
  }
}

// The input mixes single quotes, swapped attribute order, self-closed elements and an extra
// attribute. Saving must bring each start tag to the one form the text search expects.
TEST_F(ElementTextTest, HandMadeAttributesAreTidiedWhenTheProcedureIsSaved) {
  WriteAirportFile("KSEA",
                   "<Airport ICAO='KSEA'><!-- kept --><Sid Runways='16L' Name='S1'/><Star Name='T1' Runways='10L'/>"
                   "<Approach Extra='1' Name='P1'/></Airport>");
  TestRoute route(NamedLegs({"A1"}));
  // No runway list is passed, so the 16L already in the file has to survive the save.
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_SID, PROCLIB_WRITE_SID, "KSEA", "S1", nullptr, nullptr, route.record()), 1);
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_STAR, PROCLIB_WRITE_STAR, "KSEA", "T1", nullptr, nullptr, route.record()), 1);
  ASSERT_EQ(SavePair(PROCLIB_DECLARE_APPROACH, PROCLIB_WRITE_APPROACH, "KSEA", "P1", nullptr, nullptr, route.record()),
            1);
  const std::string file = ReadAirportFile("KSEA");
  EXPECT_NE(file.find("<Sid Name=\"S1\" Runways=\"16L\">"), std::string::npos) << file;
  EXPECT_NE(file.find("<Star Name=\"T1\">"), std::string::npos) << file;
  EXPECT_NE(file.find("<Approach Name=\"P1\">"), std::string::npos) << file;
  EXPECT_NE(file.find("<!-- kept -->"), std::string::npos) << file;
  // The star's tag no longer has a Runways attribute, yet the runway query must still answer 10L.
  EXPECT_EQ(RunwayText(PROCLIB_STAR_RUNWAYS, "KSEA", "T1"), "10L");
}

}  // namespace
