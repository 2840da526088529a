// The next reachable climb constraint (with UNABLE NEXT ALT) and the six
// nearest airports.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/guidance/route_searches.h"
#include "fmcore/guidance/segment_predictions.h"
#include "tests/fmcore_guidance/guidance_fixture.h"
#include "tests/fmcore_guidance/route_fixture.h"

namespace {

// The twelve 10 nm legs run due east along the equator, so leg n lies n x 10 nm from the start and
// the climb a constraint demands can be worked out by hand.
class ClimbConstraintSearch : public GuidanceTest {
 protected:
  ClimbConstraintSearch() {
    m_.perfAct.grossWeight = 350;
    RouteBuilder b(route_, 0.0, 0.0, 90.0);
    for (int i = 1; i <= 12; ++i) b.Leg(("WP" + std::to_string(i)).c_str(), 10.0);
    b.Finish();
  }
  ~ClimbConstraintSearch() override { ClearRoute(route_); }
  // Leg numbers count from 1. The result of FindLeg is dereferenced unchecked, so n must stay
  // within 1 to 12.
  RouteLeg& Leg(int n) { return *FindLeg(route_.legs, static_cast<int16_t>(n)); }
  // Starts 10 nm short of leg 1 at 1500 ft. The default climb distance of 150 nm exceeds the 120
  // nm route, so only tests passing a shorter one meet that limit.
  RouteLeg* Search(int32_t postMessage, double climbDistance = 150.0) {
    return FindClimbConstraint(SearchParts(), &Leg(1), &route_, 10.0f, 1500, climbDistance, 0.0f, postMessage);
  }
  ClimbSearchParts SearchParts() { return {m_.perfAct, m_.guidance, m_.systems, ScratchpadLineOf(m_)}; }
  std::string Scratchpad() const { return m_.Scratchpad; }
  // Clears the text and the shown flag but not the search's memory of the waypoint it last
  // reported, which the once-per-name test relies on.
  void ClearMessage() {
    m_.fmcState.messageShown = 0;
    std::memset(m_.Scratchpad, 0, sizeof m_.Scratchpad);
  }

  RouteRecord route_{};
};

// Leg 1's ABOVE is passed, yet its 220 kt still becomes the climb speed cap. AT, WINDOW and BELOW
// at leg 3 each stop the search.
TEST_F(ClimbConstraintSearch, PassesAboveConstraintsAndTakesTheFirstReachableOther) {
  ConstrainAltitude(Leg(1), ALT_ABOVE, 2000);
  ConstrainSpeed(Leg(1), 220);
  ConstrainAltitude(Leg(3), ALT_AT, 6000);
  EXPECT_EQ(Search(1), &Leg(3));
  EXPECT_EQ(m_.perfAct.climbSpeedCapActive, 1);
  EXPECT_EQ(m_.perfAct.climbSpeedCap, 220);
  EXPECT_EQ(Scratchpad(), "");

  ConstrainAltitude(Leg(3), ALT_WINDOW, 8000, 5000);
  EXPECT_EQ(Search(1), &Leg(3));
  ConstrainAltitude(Leg(3), ALT_BELOW, 8000);
  EXPECT_EQ(Search(1), &Leg(3));
}

TEST_F(ClimbConstraintSearch, UnreachableConstraintPostsUnableNextAltOncePerName) {
  // Needs 23500 ft in 20 nm, about 1175 ft per nm, while leg 8 needs 12500 ft in 80 nm, about 156
  // ft per nm.
  ConstrainAltitude(Leg(2), ALT_AT, 25000);  // 20 nm from 1500 ft: out of reach
  ConstrainAltitude(Leg(8), ALT_AT, 14000);
  EXPECT_EQ(Search(1), &Leg(8));
  EXPECT_EQ(Scratchpad(), "UNABLE NEXT ALT");
  EXPECT_EQ(m_.perfAct.climbSpeedCapActive, 0);
  // With no speed constraint passed, the cap is inactive and reads 400.
  EXPECT_EQ(m_.perfAct.climbSpeedCap, 400);

  ClearMessage();
  EXPECT_EQ(Search(1), &Leg(8));
  EXPECT_EQ(Scratchpad(), "") << "the same waypoint is reported once";

  ConstrainAltitude(Leg(2), ALT_AT, 0);  // gone
  Leg(2).constraintFlags = NO_CONSTRAINT;
  // An ABOVE is normally passed, but 24500 ft in 30 nm is out of reach, so it is reported too.
  ConstrainAltitude(Leg(3), ALT_ABOVE, 26000);
  // The silent search must not mark leg 3 as reported, or the next search would post nothing.
  EXPECT_EQ(Search(0), &Leg(8));
  EXPECT_EQ(Scratchpad(), "") << "no message without the flag";
  EXPECT_EQ(Search(1), &Leg(8));
  EXPECT_EQ(Scratchpad(), "UNABLE NEXT ALT");

  // A leg that climbs to its altitude is flown up to it, never unreachable.
  ClearMessage();
  ConstrainAltitude(Leg(4), ALT_AT, 30000);
  Leg(4).procLegType = PROC_ALTITUDE;
  EXPECT_EQ(Search(1), &Leg(4));
}

// Leg 8 lies beyond the 50 nm climb distance and is found only while the legs up to it are
// departure legs. Making leg 1 a STAR leg restores the limit, though legs 2 to 8 are still SID.
TEST_F(ClimbConstraintSearch, SearchEndsAtTheClimbDistanceExceptOnDepartureLegs) {
  ConstrainAltitude(Leg(8), ALT_AT, 14000);  // 80 nm out
  EXPECT_EQ(Search(1, 50.0), nullptr);
  for (int n = 1; n <= 8; ++n) Leg(n).legKind = LEG_SID;
  EXPECT_EQ(Search(1, 50.0), &Leg(8));
  Leg(1).legKind = LEG_STAR;
  EXPECT_EQ(Search(1, 50.0), nullptr);
  // A null start leg yields no constraint.
  EXPECT_EQ(FindClimbConstraint(SearchParts(), nullptr, &route_, 0.0f, 1500, 150.0, 0.0f, 1), nullptr);
}

// Latitude-sorted airport arrays as acsys publishes them.
struct AirportArrays {
  std::vector<float> lat, lon;
  std::vector<char> ident;
  // Nothing sorts here, so callers must add airports in ascending latitude. Each ident fills a
  // fixed-width, zero-padded slot, keeping slot i in step with lat[i] and lon[i].
  void Add(const char* name, float la, float lo) {
    lat.push_back(la);
    lon.push_back(lo);
    char buf[AIRPORT_IDENT_STRIDE] = {};
    std::strncpy(buf, name, AIRPORT_IDENT_STRIDE - 1);
    ident.insert(ident.end(), buf, buf + AIRPORT_IDENT_STRIDE);
  }
  // Hands out raw pointers into the vectors: this object must outlive the searches, and a later
  // Add may reallocate them, so publish after the last Add.
  void Publish(SystemsRecord& s) {
    s.navDatabase.airportLat = lat.data();
    s.navDatabase.airportLon = lon.data();
    s.navDatabase.airportIdent = ident.data();
    s.navDatabase.airportCount = static_cast<int32_t>(lat.size());
  }
};

class NearestAirports : public GuidanceTest {
 protected:
  // Due north or south, 0.1 degree is about 6 nm: KONE is 3 nm away, KTWO 12, KTRE 18, KFIV 30,
  // KSIX 36 and KSEV 54. KFOR, slightly east, is about 24.
  NearestAirports() {
    // Sorted by latitude; the aircraft at 50N 8E.
    airports_.Add("SFAR", -10.0f, 8.0f);
    airports_.Add("EAST", 49.0f, 60.0f);  // 52 degrees of longitude away: not scanned
    airports_.Add("KSIX", 49.4f, 8.0f);
    airports_.Add("KTWO", 49.8f, 8.0f);
    airports_.Add("KONE", 49.95f, 8.0f);
    airports_.Add("KTRE", 50.3f, 8.0f);
    airports_.Add("KFOR", 50.4f, 8.1f);
    airports_.Add("KFIV", 50.5f, 8.0f);
    airports_.Add("KSEV", 50.9f, 8.0f);
    airports_.Add("NFAR", 75.0f, 8.0f);  // beyond 20 degrees of latitude
    airports_.Publish(systems_);
    m_.guidance.lat = 50.0;
    m_.guidance.lon = 8.0;
  }
  // A distance of 0 marks an empty slot, shown as "" whatever its ident holds.
  std::vector<std::string> Idents() const {
    std::vector<std::string> out;
    for (const NearestAirport& a : systems_.nearestAirports)
      out.push_back(a.distance == 0.0f ? "" : std::string(a.ident, strnlen(a.ident, 5)));
    return out;
  }
  void FindNearest() {
    RunPublished(m_, [&](GuidanceOutputs& out) {
      FindNearestAirports(m_.systems, m_.guidance, ActiveDestination(m_.fmcState, m_.routes), out);
    });
  }
  AirportArrays airports_;
};

TEST_F(NearestAirports, SixNearestInOrderWithCourseAndDistance) {
  FindNearest();
  EXPECT_EQ(Idents(), (std::vector<std::string>{"KONE", "KTWO", "KTRE", "KFOR", "KFIV", "KSIX"}));
  const NearestAirport& first = systems_.nearestAirports[0];
  EXPECT_NEAR(first.distance, GreatCircleDistance(50.0, 8.0, 49.95, 8.0), 1e-3);
  // Courses are in radians, so pi is south.
  EXPECT_NEAR(first.course, 3.141592654, 1e-3);  // due south
  EXPECT_FLOAT_EQ(first.lat, 49.95f);
  EXPECT_EQ(first.ident[4], '\0');
}

// Dropping KONE moves the seventh nearest, KSEV, into the last slot.
TEST_F(NearestAirports, DestinationIsLeftOutEvenWhenNearest) {
  m_.fmcState.activeRouteState = RTE1_MODIFIED;
  std::strcpy(m_.Route(ROUTE_RTE1).destination, "KONE");
  FindNearest();
  EXPECT_EQ(Idents(), (std::vector<std::string>{"KTWO", "KTRE", "KFOR", "KFIV", "KSIX", "KSEV"}));
  // RTE 1 still names KONE, but its destination no longer counts.
  m_.fmcState.activeRouteState = RTE2_ACTIVE;  // RTE 2 flown: its destination (none) counts
  FindNearest();
  EXPECT_EQ(Idents()[0], "KONE");
}

// An empty database leaves the old list standing, whereas a database with no airport in range
// clears it.
TEST_F(NearestAirports, NothingChangesWithoutAirports) {
  std::strcpy(systems_.nearestAirports[0].ident, "OLD");
  systems_.nearestAirports[0].distance = 12.0f;
  systems_.navDatabase = NavDatabaseArrays{};
  FindNearest();
  EXPECT_EQ(Idents()[0], "OLD");
  EXPECT_EQ(systems_.nearestAirports[0].distance, 12.0f);
  // No airport within 3 degrees of latitude: the list is emptied, none found.
  AirportArrays far;
  far.Add("SFAR", -10.0f, 8.0f);
  far.Publish(systems_);
  FindNearest();
  EXPECT_EQ(Idents(), std::vector<std::string>(6, ""));
}

}  // namespace
