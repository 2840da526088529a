// VNAV descent past a fly-by fix sequenced where its turn begins: the fix's AT
// OR BELOW (or AT, or a window's top) still holds until the aircraft is abeam
// it, though the path read after the sequencing no longer has it.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

class VnavTurnedFixCap : public VerticalGuidanceTest {
 protected:
  VnavTurnedFixCap() {
    Descending(2000);
    DescentRoute();
    StraightPath();
  }
  // TURN, `fixAlongNm` north of the base point, with its constraint, just
  // sequenced by LNAV: the passed leg.
  void SequenceTurnAt(double fixAlongNm, int16_t kind, int32_t altitude, int32_t altitudeAbove = 0) {
    RouteLeg turn{};
    std::strcpy(turn.name, "TURN");
    turn.legNumber = 1;
    ProjectGreatCircle(kBaseLat, kBaseLon, fixAlongNm, 0.0, turn.lat, turn.lon);
    ConstrainAltitude(turn, kind, altitude, altitudeAbove);
    m_.guidance.passedLeg = turn;
    m_.guidance.passedLegConstraintAltitude = altitude;
    m_.guidance.turnedFix = RouteLeg{};  // each case a fix newly sequenced
    m_.guidance.track = 0.0f;
  }
};

// Fault: OLM's AT OR BELOW at the corner where the SID joins the STAR was
// dropped where LNAV sequenced OLM, as its turn began 1.3-1.9 nm before the
// aircraft passed it; the descent read on to the next constraint (slower on a
// new path after a direct-to in the turn, or levelled to slow for 240 kt) and
// OLM was passed 370-880 ft above its cap. Until the fix is abeam the
// aircraft comes down to the cap no slower than reaches it there: flown
// straight at 300 kt over the ground, 2 nm take 0.4 min. The aircraft is 5 nm
// before DESC on the path (6520 ft, coming down at some 1520 ft/min).
TEST_F(VnavTurnedFixCap, TheCapOfTheFixBeingTurnedAtHoldsUntilAbeam) {
  constexpr double kAircraftAlongNm = kDescAt - 5.0;
  constexpr double kOnPathFt = 6520.0;
  constexpr double kMinutesToTurnAhead = 2.0 / 300.0 * 60.0;
  struct Case {
    const char* what;
    double fixAheadNm;  // TURN ahead of the aircraft (negative: behind it)
    int16_t kind;
    int32_t altitude, altitudeAbove;
    bool holds;  // TURN's cap still ahead of abeam
  };
  const Case cases[] = {
      {"AT OR BELOW 5600 ahead", 2.0, ALT_BELOW, 5600, 0, true},
      {"AT 5600 ahead", 2.0, ALT_AT, 5600, 0, true},
      {"window 5000-5600 ahead", 2.0, ALT_WINDOW, 5600, 5000, true},
      {"AT OR BELOW 5600 abeam behind", -0.5, ALT_BELOW, 5600, 0, false},
      {"AT OR ABOVE 5600 ahead: no cap", 2.0, ALT_ABOVE, 5600, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SequenceTurnAt(kAircraftAlongNm + c.fixAheadNm, c.kind, c.altitude, c.altitudeAbove);
    Step(kAircraftAlongNm, kOnPathFt);
    const double reachesCapFpm = -(kOnPathFt - c.altitude) / kMinutesToTurnAhead;
    if (c.holds) {
      EXPECT_LE(systems_.vnavVerticalSpeed, reachesCapFpm);
      EXPECT_LE(systems_.vnavTargetAltitude, c.altitude);
    } else {
      // The path's own descent, no steeper than its slope asks.
      EXPECT_GT(systems_.vnavVerticalSpeed, reachesCapFpm);
    }
  }
}

}  // namespace
