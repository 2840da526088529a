// The analysis of a recorded flight on flights made by hand: a straight flight
// south along 122 W, one frame a second, 0.1 nm a frame, with the VNAV phases,
// modes, altitudes and published T/C and T/D each case needs. Every check has
// cases that pass and cases that fail, and the failures name what broke them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "common/systems/autoflight_record.h"
#include "simhost/flight_analysis.h"
#include "simhost/flight_expectations.h"
#include "simhost/flight_lateral.h"
#include "simhost/message_repeats.h"
#include "simhost/flight_record_picture.h"
#include "simhost/flight_recorder.h"
#include "simhost/flight_report.h"
#include "simhost/formatted_text.h"

namespace {

using sim::FlightRecording;
using sim::FlightSample;
using sim::RecordedLeg;

constexpr double kNmPerFrame = 0.1;
constexpr double kLon = -122.0;

double LatAt(double alongNm) { return 47.0 - alongNm / 60.0; }
size_t FrameAt(double alongNm) { return static_cast<size_t>(std::lround(alongNm / kNmPerFrame)); }

FlightRecording Straight(size_t frames, float altitudeFt = 5000.0f) {
  FlightRecording r;
  r.route = "RTE1";
  for (size_t i = 0; i < frames; ++i) {
    FlightSample s;
    s.timeMs = i * 1000;
    s.alongNm = static_cast<double>(i) * kNmPerFrame;
    s.lat = LatAt(s.alongNm);
    s.lon = kLon;
    s.utcHours = 16.0 + static_cast<double>(i) / 3600.0;
    s.altitudeFt = altitudeFt;
    s.radioAltitudeFt = altitudeFt;
    s.casKt = 250.0f;
    s.mach = 0.45f;
    s.groundSpeedKt = 360.0f;
    s.vnavPhase = 0;
    s.cruiseAltitude = 15000;
    s.fuel = 20.0f - static_cast<float>(i) * 0.001f;
    r.samples.push_back(s);
  }
  return r;
}

// A fix on the route at this along-track distance, beside the track by offsetNm (east).
RecordedLeg Fix(const std::string& name, double alongNm, double offsetNm = 0.0) {
  RecordedLeg leg;
  leg.name = name;
  leg.lat = LatAt(alongNm);
  leg.lon = kLon + offsetNm / (60.0 * std::cos(LatAt(alongNm) * 3.14159265358979323846 / 180.0));
  return leg;
}

RecordedLeg At(RecordedLeg leg, int kind, int32_t altitude, int32_t above = 0) {
  leg.hasAltitude = true;
  leg.altitudeKind = kind;
  leg.altitude = altitude;
  leg.altitudeAbove = above;
  return leg;
}

// Leg 1 is each captured leg in turn, sequenced as the aircraft comes abeam it.
void SequenceLegs(FlightRecording& r) {
  size_t k = 0;
  for (FlightSample& s : r.samples) {
    while (k + 1 < r.legs.size() && s.lat < r.legs[k].lat) ++k;
    if (k < r.legs.size()) s.leg1 = sim::Leg1Index(r, {r.legs[k].name, r.legs[k].lat, r.legs[k].lon});
  }
}

// Phase 1 to frame `tc`, 2 to `descent`, then 3; the climb from 1000 ft to
// the cruise altitude, level, and down at 2000 ft/min from `tdFrame` on.
FlightRecording Profile(size_t frames, size_t tc, size_t descent, size_t tdFrame) {
  FlightRecording r = Straight(frames);
  for (size_t i = 0; i < frames; ++i) {
    FlightSample& s = r.samples[i];
    s.vnavPhase = i < tc ? 1 : i < descent ? 2 : 3;
    s.altitudeFt = i < tc ? 1000.0f + 14000.0f * static_cast<float>(i) / static_cast<float>(tc)
                   : i < tdFrame ? 15000.0f
                                 : 15000.0f - 2000.0f / 60.0f * static_cast<float>(i - tdFrame);
    s.verticalSpeedFpm = i < tc ? 2000.0f : i < tdFrame ? 0.0f : -2000.0f;
  }
  return r;
}

TEST(FlightPhases, TheDistinctPhasesInOrderMustBeExactlyTheList) {
  struct Case {
    std::vector<int> flown;  // a run of 10 frames each
    std::vector<int> expected;
    bool ok;
  };
  const Case cases[] = {
      {{0, 1, 2, 3}, {0, 1, 2, 3}, true},
      {{0, 1, 2, 3}, {0, 1, 3}, false},        // one more phase flown
      {{0, 1, 3}, {0, 1, 2, 3}, false},        // the cruise skipped
      {{0, 1, 2, 1, 2, 3}, {0, 1, 2, 3}, false},  // back to the climb
      {{0, 2, 1, 3}, {0, 1, 2, 3}, false},
  };
  for (const Case& c : cases) {
    FlightRecording r = Straight(10 * c.flown.size());
    for (size_t i = 0; i < r.samples.size(); ++i) r.samples[i].vnavPhase = static_cast<int8_t>(c.flown[i / 10]);
    const sim::FlightVerdict v = sim::CheckPhases(r, c.expected);
    EXPECT_EQ(v.ok, c.ok) << v.message;
    if (!c.ok) {
      EXPECT_NE(v.message.find("first unexpected change"), std::string::npos) << v.message;
    }
  }
  // The message names the change that left the list: 2 to 1 at frame 30.
  FlightRecording back = Straight(60);
  const int flown[] = {0, 1, 2, 1, 2, 3};
  for (size_t i = 0; i < 60; ++i) back.samples[i].vnavPhase = static_cast<int8_t>(flown[i / 10]);
  EXPECT_NE(sim::CheckPhases(back, {0, 1, 2, 3}).message.find("change 2 to 1 at frame 30 "), std::string::npos)
      << sim::CheckPhases(back, {0, 1, 2, 3}).message;
}

TEST(FlightEngage, TheRadioAltitudeOfTheFirstEngagementCounts) {
  struct Case {
    int mode;          // from frame 20 on
    float radioAtEngage;
    double below;
    bool ok;
  };
  const Case cases[] = {
      {3, 60.0f, 100.0, true},
      {3, 120.0f, 100.0, false},
      {3, 100.0f, 100.0, false},  // below means below
      {1, 60.0f, 100.0, false},   // LNAV never engaged
  };
  for (const Case& c : cases) {
    FlightRecording r = Straight(40);
    for (size_t i = 0; i < 40; ++i) {
      r.samples[i].radioAltitudeFt = i == 20 ? c.radioAtEngage : 5.0f * static_cast<float>(i);
      r.samples[i].rollMode = static_cast<int8_t>(i >= 20 ? c.mode : 6);
    }
    const sim::FlightVerdict v = sim::CheckEngagedBelow(r, sim::EngagedMode::kRoll, 3, c.below);
    EXPECT_EQ(v.ok, c.ok) << v.message;
  }
  // A later engagement low down does not hide a first one too high.
  FlightRecording r = Straight(40);
  for (size_t i = 0; i < 40; ++i) {
    r.samples[i].radioAltitudeFt = i < 30 ? 600.0f : 50.0f;
    r.samples[i].pitchMode = static_cast<int8_t>(i == 10 || i >= 30 ? 4 : 6);
  }
  const sim::FlightVerdict v = sim::CheckEngagedBelow(r, sim::EngagedMode::kPitch, 4, 500.0);
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.message.find("frame 10 "), std::string::npos) << v.message;
}

TEST(FlightMarks, TopOfClimbAndDescentFlownAndPublished) {
  FlightRecording r = Profile(600, 100, 400, 420);
  // The T/C published from the start; 20 nm ahead it stood at 47N 122.01W.
  for (size_t i = 0; i < 100; ++i) {
    r.samples[i].tocLat = i < 60 ? 46.5 : 46.9;
    r.samples[i].tocLon = -122.01;
    r.samples[i].tocDistance = static_cast<float>((100 - i) * kNmPerFrame * 3);
  }
  // The T/D published in the cruise: 20 nm ahead from frame 220.
  for (size_t i = 150; i < 400; ++i) {
    r.samples[i].tdLat = i < 220 ? 40.0 : LatAt(41.0);
    r.samples[i].tdLon = kLon;
    r.samples[i].todDistance = static_cast<float>((420 - i) * kNmPerFrame);
  }
  const sim::FlightMarks m = sim::FindMarks(r);
  EXPECT_EQ(m.tcFlown, 100u);
  EXPECT_EQ(m.tcPublished, 34u);  // tocDistance 19.8
  EXPECT_EQ(r.samples[*m.tcPublished].tocLat, 46.5);
  EXPECT_EQ(m.tdPublished, 220u);
  EXPECT_EQ(m.descentBegins, 400u);
  EXPECT_EQ(m.tdFlown, 420u);  // the first frame going down after phase 3 began

  sim::FlightVerdict v = sim::CheckTdWithin(r, 2.0);
  EXPECT_TRUE(v.ok) << v.message;  // 41.0 nm published, 42.0 flown: 1 nm
  v = sim::CheckTdWithin(r, 0.9);
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.message.find("is 1.00 nm along the path from the T/D published at 220.0 s"), std::string::npos) << v.message;

  // Never published 20 nm ahead; never descending.
  FlightRecording none = Profile(600, 100, 400, 420);
  EXPECT_FALSE(sim::CheckTdWithin(none, 2.0).ok);
  FlightRecording level = Profile(600, 100, 400, 700);
  EXPECT_FALSE(sim::FindMarks(level).tdFlown.has_value());
  EXPECT_NE(sim::CheckTdWithin(level, 2.0).message.find("no T/D"), std::string::npos);
}

// A hold left before the descent lays a new way to the T/D: the T/D predicted
// is the one on the map as the hold is left, the first the FMC publishes 20 nm
// ahead or less once it has predicted again (every 10 s) after the hold; the
// one shown as the hold was left when the descent begins first. A T/D
// published before the hold, or in it, is no longer the FMC's.
TEST(FlightMarks, AfterAHoldTheTopOfDescentIsTheOnePublishedOutOfIt) {
  struct Case {
    const char* what;
    size_t republished;  // first frame with the predictions made after the hold (past 400: none before the descent)
    double tdAfterNm;    // where they put the T/D
    size_t expectedFrame;
    bool ok;  // flown at 42 nm, within 2 nm
  };
  const Case cases[] = {
      {"predicted again 5 s out of the hold", 255, 41.0, 255, true},
      {"predicted again, the T/D still more than 20 nm ahead", 255, 47.0, 270, false},
      {"down before the predictions ran again", 1000, 41.0, 250, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightRecording r = Profile(600, 100, 400, 420);
    r.legs = {Fix("A", 10.0), Fix("B", 60.0)};
    sim::Leg1Mark hold{"A", LatAt(10.0), kLon};
    hold.hold = true;
    const int16_t a = sim::Leg1Index(r, sim::MarkOf(r.legs[0]));
    const int16_t held = sim::Leg1Index(r, hold);
    const int16_t b = sim::Leg1Index(r, sim::MarkOf(r.legs[1]));
    for (size_t i = 0; i < r.samples.size(); ++i) {
      FlightSample& s = r.samples[i];
      s.leg1 = i < 200 ? a : i < 250 ? held : b;
      if (i < 150 || i >= 400) continue;
      // Before the hold (and in it) the T/D stood at 38 nm, 20 nm ahead from frame 180.
      const bool after = i >= c.republished;
      s.tdLat = LatAt(after ? c.tdAfterNm : 38.0);
      s.tdLon = kLon;
      s.todDistance = static_cast<float>((after ? c.tdAfterNm : 38.0) - static_cast<double>(i) * kNmPerFrame);
      if (!after && i >= 250) s.todDistance = r.samples[249].todDistance;  // unchanged until predicted again
    }
    const sim::FlightMarks m = sim::FindMarks(r);
    ASSERT_TRUE(m.tdPublished.has_value());
    EXPECT_EQ(*m.tdPublished, c.expectedFrame);
    const sim::FlightVerdict v = sim::CheckTdWithin(r, 2.0);
    EXPECT_EQ(v.ok, c.ok) << v.message;
  }
  // Without the hold the T/D published 20 nm ahead before it stands.
  FlightRecording r = Profile(600, 100, 400, 420);
  for (size_t i = 150; i < 400; ++i) {
    r.samples[i].tdLat = LatAt(38.0);
    r.samples[i].tdLon = kLon;
    r.samples[i].todDistance = static_cast<float>(38.0 - static_cast<double>(i) * kNmPerFrame);
  }
  EXPECT_EQ(sim::FindMarks(r).tdPublished, 180u);
}

// A short hop: the T/D lies within 20 nm of the runway, published already on
// the ground while the crew builds the plan. Each entry there (a constraint,
// the winds) changes it; the crew takes off with the one published when the
// plan is complete, and that is the T/D published 20 nm before. Once airborne
// the first one published stands: a T/D the FMC moves in flight with no entry
// of the crew's still fails.
TEST(FlightMarks, OnTheGroundTheTopOfDescentIsTheOneTakenOffWith) {
  struct Case {
    const char* what;
    double groundLastNm;  // the T/D of the plan complete on the ground (more than 20 nm out: none within)
    double airNm;         // where the predictions put it once airborne
    size_t expectedFrame;
    bool ok;  // flown at 15 nm, within 2 nm
  };
  const Case cases[] = {
      {"the plan complete before take-off puts it where it is flown", 14.5, 14.5, 30, true},
      {"the plan complete puts it beyond 20 nm: the first published airborne", 60.0, 14.8, 50, true},
      {"moved once airborne, with no entry of the crew's", 10.0, 15.0, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // On the runway 5 nm along until frame 50, then the climb, the cruise from
    // frame 100 and the descent from 15 nm (frame 150). The crew's entries on
    // the ground at frames 10 and 30: mid-entry the T/D stood 8 nm along.
    FlightRecording r = Profile(600, 100, 140, 150);
    for (size_t i = 0; i < 140; ++i) {
      FlightSample& s = r.samples[i];
      s.onGround = i < 50;
      if (s.onGround) {
        s.alongNm = 5.0;
        s.lat = LatAt(5.0);
        s.altitudeFt = 200.0f;
        s.verticalSpeedFpm = 0.0f;
      }
      if (i < 10) continue;
      const double td = i < 30 ? 8.0 : i < 50 ? c.groundLastNm : c.airNm;
      s.tdLat = LatAt(td);
      s.tdLon = kLon;
      s.todDistance = static_cast<float>(td - s.alongNm);
    }
    const sim::FlightMarks m = sim::FindMarks(r);
    ASSERT_TRUE(m.tdPublished.has_value());
    EXPECT_EQ(*m.tdPublished, c.expectedFrame);
    const sim::FlightVerdict v = sim::CheckTdWithin(r, 2.0);
    EXPECT_EQ(v.ok, c.ok) << v.message;
  }
}

TEST(FlightCruiseHold, HeldFromTheTimeAfterTopOfClimbToTopOfDescent) {
  struct Case {
    size_t frame;  // where the altitude is off
    float offFt;
    bool ok;
  };
  const Case cases[] = {
      {250, 40.0f, true},
      {250, 60.0f, false},
      {250, -60.0f, false},
      {130, 300.0f, true},   // 30 s after T/C: still settling
      {160, 60.0f, false},   // 60 s after T/C: held from here
      {419, 60.0f, false},   // the last frame before T/D
      {420, 60.0f, true},    // T/D flown: descending now
  };
  for (const Case& c : cases) {
    FlightRecording r = Profile(600, 100, 400, 420);
    r.samples[c.frame].altitudeFt += c.offFt;
    const sim::FlightVerdict v = sim::CheckCruiseHold(r, 50.0, 60000);
    EXPECT_EQ(v.ok, c.ok) << c.frame << ": " << v.message;
    if (!c.ok) {
      EXPECT_NE(v.message.find("frame " + std::to_string(c.frame) + " "), std::string::npos) << v.message;
    }
  }
  EXPECT_FALSE(sim::CheckCruiseHold(Profile(600, 100, 400, 700), 50.0, 60000).ok);  // no T/D flown
  EXPECT_FALSE(sim::CheckCruiseHold(Profile(600, 700, 700, 700), 50.0, 60000).ok);  // no T/C flown
}

// A climb slower than predicted meets the T/D short of the cruise level and
// goes into the descent there: no cruise is flown, and none is held. A climb
// that reached the level (within the FMC's 20 ft), or a descent begun well
// before the T/D (DES NOW), still needs its cruise.
TEST(FlightPhases, AClimbThatMeetsTheTdShortOfTheLevelFliesNoCruise) {
  struct Case {
    const char* what;
    float topFt;         // where the climb is when the descent begins (level 15000)
    float todDistance;   // nm to the T/D published the frame before
    bool ok;
  };
  const Case cases[] = {
      {"941 ft short at the T/D", 14059.0f, 0.3f, true},
      {"3000 ft short, the T/D just passed", 12000.0f, -0.2f, true},
      {"the level reached", 14990.0f, 0.3f, false},
      {"DES NOW 10 nm before the T/D", 14059.0f, 10.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightRecording r = Straight(600);
    for (size_t i = 0; i < 600; ++i) {
      FlightSample& s = r.samples[i];
      s.vnavPhase = i < 400 ? 1 : 3;
      s.altitudeFt = i < 400 ? 1000.0f + (c.topFt - 1000.0f) * static_cast<float>(i) / 399.0f
                             : c.topFt - 2000.0f / 60.0f * static_cast<float>(i - 400);
      s.verticalSpeedFpm = i < 400 ? 2000.0f : -2000.0f;
    }
    r.samples[399].todDistance = c.todDistance;
    const sim::FlightVerdict phases = sim::CheckPhases(r, {1, 2, 3});
    EXPECT_EQ(phases.ok, c.ok) << phases.message;
    const sim::FlightVerdict hold = sim::CheckCruiseHold(r, 50.0, 60000);
    EXPECT_EQ(hold.ok, c.ok) << hold.message;
    if (c.ok) {
      EXPECT_NE(phases.message.find("frame 400 "), std::string::npos) << phases.message;
    }
  }
}

// A new cruise altitude executed in the cruise (frame 200): the aircraft
// climbs or descends to it at 1000 ft/min and is held there from a minute after
// it reaches it.
TEST(FlightCruiseHold, ANewLevelIsHeldFromAMinuteAfterItIsReached) {
  struct Case {
    const char* what;
    int32_t newLevel;
    size_t frame;  // where the altitude is off (0: nowhere)
    float offFt;
    bool ok;
  };
  const Case cases[] = {
      {"step climb, held", 17000, 0, 0.0f, true},
      {"step descent, held", 13000, 0, 0.0f, true},
      {"on the way up, off the old level", 17000, 250, 0.0f, true},
      {"settling 30 s after reaching it", 17000, 350, 300.0f, true},   // reached at frame 320
      {"off 70 s after reaching it", 17000, 390, 60.0f, false},
      {"off 70 s after reaching it, below", 13000, 390, -60.0f, false},
      {"off the old level before the change", 17000, 180, 60.0f, false},
      {"never reached: stalled 100 ft short", 17000, 0, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightRecording r = Profile(600, 100, 400, 420);
    const bool stalled = std::string(c.what).rfind("never", 0) == 0;
    const float rate = (c.newLevel > 15000 ? 1000.0f : -1000.0f) / 60.0f;
    for (size_t i = 200; i < 420; ++i) {
      FlightSample& s = r.samples[i];
      s.cruiseAltitude = c.newLevel;
      const float towards = 15000.0f + rate * static_cast<float>(i - 200);
      const float level = static_cast<float>(c.newLevel) - (stalled ? 100.0f : 0.0f);
      s.altitudeFt = c.newLevel > 15000 ? std::min(towards, level) : std::max(towards, level);
    }
    if (c.frame) r.samples[c.frame].altitudeFt += c.offFt;
    const sim::FlightVerdict v = sim::CheckCruiseHold(r, 50.0, 60000);
    EXPECT_EQ(v.ok, c.ok) << v.message;
    if (c.frame && !c.ok) {
      EXPECT_NE(v.message.find("frame " + std::to_string(c.frame) + " "), std::string::npos) << v.message;
    }
    if (stalled) {
      EXPECT_NE(v.message.find("was not reached"), std::string::npos) << v.message;
    }
  }
}

// A step climb to 17000 executed at frame 200, climbed at 1000 ft/min until
// `stopFrame` (where the MCP, set to `mcpFt` at `mcpFrame`, stops it), then
// flown as the case says until the T/D at 420. 50 ft is the tolerance given.
TEST(FlightCruiseHold, ANewLevelGivenUpForTheDescentPassesOnlyIfTheAircraftNeverTurnedAwayFromIt) {
  struct Case {
    const char* what;
    int32_t newLevel;
    size_t mcpFrame;   // 0: the MCP stays at the new level
    float mcpFt;
    float driftFtPerMin;  // after the stop: 0 level, below 0 sinking
    bool ok;
    const char* says;
  };
  const Case cases[] = {
      {"MCP set for the descent, held level", 17000, 260, 2000.0f, 0.0f, true, "MCP set below"},
      // The sink flown once the climb stopped (old stand-in: 350 ft in 2 min).
      {"MCP set for the descent, sinking", 17000, 260, 2000.0f, -175.0f, false, "away from the new cruise"},
      {"MCP left at the level, stopped short", 17000, 0, 0.0f, 0.0f, false, "was not reached"},
      {"MCP between the aircraft and the level", 17000, 260, 16500.0f, 0.0f, false, "was not reached"},
      // A step descent stopped short with the MCP above the new level.
      {"step descent, MCP above the level", 13000, 260, 14000.0f, 0.0f, false, "was not reached"},
      {"step descent, MCP set for the descent", 13000, 260, 2000.0f, 0.0f, true, "MCP set below"},
      {"step descent, climbing back", 13000, 260, 2000.0f, 175.0f, false, "away from the new cruise"},
  };
  constexpr size_t kStopFrame = 260;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightRecording r = Profile(600, 100, 400, 420);
    const float sign = c.newLevel > 15000 ? 1.0f : -1.0f;
    for (size_t i = 0; i < 420; ++i) r.samples[i].selectedAltitude = 15000.0f;
    for (size_t i = 200; i < 420; ++i) {
      FlightSample& s = r.samples[i];
      s.cruiseAltitude = c.newLevel;
      s.selectedAltitude = c.mcpFrame && i >= c.mcpFrame ? c.mcpFt : static_cast<float>(c.newLevel);
      const float climbed = 1000.0f / 60.0f * static_cast<float>(std::min(i, kStopFrame) - 200);
      const float drift = i > kStopFrame ? c.driftFtPerMin / 60.0f * static_cast<float>(i - kStopFrame) : 0.0f;
      s.altitudeFt = 15000.0f + sign * climbed + drift;
    }
    const sim::FlightVerdict v = sim::CheckCruiseHold(r, 50.0, 60000);
    EXPECT_EQ(v.ok, c.ok) << v.message;
    EXPECT_NE(v.message.find(c.says), std::string::npos) << v.message;
  }
}

TEST(FlightDeviation, WithinFromAfterTopOfDescentToTheFix) {
  struct Case {
    size_t frame;
    int32_t deviation;
    bool ok;
  };
  const Case cases[] = {
      {460, 290, true},
      {460, -310, false},
      {446, 310, false},  // 2.6 nm after T/D
      {443, 900, true},   // 2.3 nm after T/D: not yet watched
      {500, 900, true},   // past the fix's closest approach (frame 490)
      {490, 310, false},  // at the closest approach
  };
  for (const Case& c : cases) {
    FlightRecording r = Profile(600, 100, 400, 420);
    r.legs = {Fix("KRATR", 30.0), Fix("FOXTR", 49.0, 0.3)};
    SequenceLegs(r);
    r.samples[c.frame].verticalDeviation = c.deviation;
    const sim::FlightVerdict v = sim::CheckDeviation(r, 300.0, 2.5, "FOXTR");
    EXPECT_EQ(v.ok, c.ok) << c.frame << ": " << v.message;
  }
  FlightRecording r = Profile(600, 100, 400, 420);
  r.legs = {Fix("KRATR", 30.0)};
  EXPECT_NE(sim::CheckDeviation(r, 300.0, 3.0, "FOXTR").message.find("no leg FOXTR"), std::string::npos);
}

TEST(FlightConstraints, AltitudeAtTheClosestApproachOfEachConstrainedLegPassed) {
  struct Case {
    RecordedLeg leg;  // at 10 nm, the aircraft at 5000 ft there
    bool ok;
  };
  const Case cases[] = {
      {At(Fix("AT", 10.0), 0, 5140), true},   {At(Fix("AT", 10.0), 0, 5160), false},
      {At(Fix("AT", 10.0), 0, 4860), true},   {At(Fix("AT", 10.0), 0, 4840), false},
      {At(Fix("ABV", 10.0), 1, 5090), true},  {At(Fix("ABV", 10.0), 1, 5110), false},
      {At(Fix("ABV", 10.0), 1, 2000), true},  {At(Fix("BLW", 10.0), 2, 4910), true},
      {At(Fix("BLW", 10.0), 2, 4890), false}, {At(Fix("BLW", 10.0), 2, 9000), true},
      {At(Fix("WIN", 10.0), 3, 6000, 5090), true},  {At(Fix("WIN", 10.0), 3, 6000, 5110), false},
      {At(Fix("WIN", 10.0), 3, 4910, 4000), true},  {At(Fix("WIN", 10.0), 3, 4890, 4000), false},
      {At(Fix("WIDE", 10.0, 2.5), 0, 5000), false},  // never within 2 nm
      {At(Fix("NEAR", 10.0, 1.5), 0, 5000), true},
  };
  for (const Case& c : cases) {
    FlightRecording r = Straight(300);
    r.legs = {Fix("A", 0.0), c.leg, Fix("B", 20.0), Fix("C", 29.0)};
    SequenceLegs(r);
    const sim::FlightVerdict v = sim::CheckAltitudeConstraints(r, 150.0, 100.0, 2.0);
    EXPECT_EQ(v.ok, c.ok) << c.leg.name << " " << c.leg.altitude << ": " << v.message;
    if (!c.ok) {
      EXPECT_NE(v.message.find(c.leg.name), std::string::npos) << v.message;
    } else {
      EXPECT_EQ(v.message, "1 altitude constraints met");
    }
  }
  // A leg not yet passed is not checked; nothing passed at all fails.
  FlightRecording r = Straight(150);
  r.legs = {Fix("A", 0.0), Fix("B", 10.0), At(Fix("C", 20.0), 0, 9000)};
  SequenceLegs(r);
  EXPECT_TRUE(sim::CheckAltitudeConstraints(r, 150.0, 100.0, 2.0).ok);
  r.legs = {At(Fix("Z", 40.0), 0, 9000)};
  for (FlightSample& s : r.samples) s.leg1 = -1;
  const sim::FlightVerdict none = sim::CheckAltitudeConstraints(r, 150.0, 100.0, 2.0);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.message, "no leg of the captured route was passed");
}

// A climb to 14000 ft (the cruise level 15000 never reached) through 11000 ft
// at frame 200, level from 260, then down at 100 ft a frame to KRATR at 30 nm,
// KRATR's AT OR BELOW 11000 in the route from the frame of its case: a cap
// brought in flight (a new arrival) holds the climb from then on, not the
// climb flown before it stood in the route; one there while the aircraft was
// under it is never climbed through.
TEST(FlightClimbCaps, ACapHoldsTheClimbFromWhenItStandsInTheRoute) {
  struct Case {
    const char* what;
    size_t from;  // the sample from which KRATR's cap stood in the route
    bool ok;
  };
  const Case cases[] = {
      {"in the route from take-off: climbed through", 0, false},
      {"brought while under it: climbed through", 100, false},
      {"brought once above it", 250, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightRecording r = Straight(320);
    for (size_t i = 0; i < r.samples.size(); ++i) {
      const float f = static_cast<float>(i);
      r.samples[i].altitudeFt = i < 260 ? 1000.0f + 50.0f * f : 14000.0f - 100.0f * std::max(0.0f, f - 262.0f);
      r.samples[i].vnavPhase = i < 262 ? 1 : 3;
    }
    RecordedLeg kratr = At(Fix("KRATR", 30.0), 2, 11000);
    kratr.constraintFromSample = c.from;
    r.legs = {Fix("A", 0.0), kratr, Fix("B", 31.0)};
    SequenceLegs(r);
    const sim::FlightVerdict v = sim::CheckClimbCaps(r, 100.0, 2.0);
    EXPECT_EQ(v.ok, c.ok) << v.message;
    if (!c.ok) {
      EXPECT_NE(v.message.find("KRATR"), std::string::npos) << v.message;
    }
  }
}

// A conditional leg's end moves while it is leg 1: it was one leg passed, not
// a new leg each frame that matched nothing of the route.
TEST(FlightLegsPassed, AConditionalLegWhoseEndMovesIsOneLegPassed) {
  for (const bool conditional : {true, false}) {
    FlightRecording r = Straight(200);
    r.legs = {Fix("(1000)", 4.0), Fix("A", 10.0), Fix("B", 20.0)};
    r.legs[0].conditional = conditional;
    r.legs[0].hasAltitude = true;
    r.legs[0].altitudeKind = 1;
    r.legs[0].altitude = 1000;
    for (size_t i = 0; i < 200; ++i) {
      const bool first = i < 50;
      const sim::RecordedLeg& leg = r.legs[first ? 0 : i < 100 ? 1 : 2];
      // The conditional leg's end as the guidance moves it, never where it was captured.
      const double lat = first ? leg.lat - 0.001 * static_cast<double>(i + 1) : leg.lat;
      r.samples[i].leg1 = sim::Leg1Index(r, {leg.name, lat, leg.lon, first && conditional});
    }
    const std::vector<sim::LegApproach> approaches = sim::LegApproaches(r);
    EXPECT_EQ(approaches[0].passed, conditional);
    EXPECT_TRUE(approaches[1].passed);
    EXPECT_FALSE(approaches[2].passed);
    EXPECT_EQ(r.leg1Marks.size(), conditional ? 3u : 52u);
    EXPECT_TRUE(sim::CheckAltitudeConstraints(r, 150.0, 100.0, 2.0).ok);
  }
}

TEST(FlightSpeeds, CasBelowAnAltitudeAndAtSpeedConstraints) {
  struct Case {
    float altitude, cas;
    bool onGround, ok;
  };
  const Case cases[] = {
      {9000.0f, 257.0f, false, true},
      {9000.0f, 259.0f, false, false},
      {10000.0f, 300.0f, false, true},  // at 10000 ft: not below
      {0.0f, 300.0f, true, true},       // on the ground
  };
  for (const Case& c : cases) {
    FlightRecording r = Straight(50, 9000.0f);
    r.samples[25].altitudeFt = c.altitude;
    r.samples[25].casKt = c.cas;
    r.samples[25].onGround = c.onGround;
    const sim::FlightVerdict v = sim::CheckCasBelow(r, 10000.0, 258.0);
    EXPECT_EQ(v.ok, c.ok) << v.message;
    if (!c.ok) {
      EXPECT_NE(v.message.find("frame 25 "), std::string::npos) << v.message;
    }
  }
  EXPECT_FALSE(sim::CheckCasBelow(Straight(10, 12000.0f), 10000.0, 258.0).ok);  // never below

  struct SpeedCase {
    double constraint;
    float cas, mach;
    bool ok;
    const char* failure;  // the start of the failure's text
  };
  const SpeedCase speeds[] = {
      {250.0, 267.0f, 0.4f, true, ""},
      {250.0, 269.0f, 0.4f, false, "SPD 250 KT: CAS 269.000 at the closest approach (frame "},
      {0.70, 240.0f, 0.715f, true, ""},  // a Mach constraint: margin / 1000
      {0.70, 240.0f, 0.72f, false, "SPD M.700: Mach 0.720 at the closest approach (frame "},
  };
  for (const SpeedCase& c : speeds) {
    FlightRecording r = Straight(300);
    RecordedLeg leg = Fix("SPD", 10.0);
    leg.hasSpeed = true;
    leg.speed = c.constraint;
    r.legs = {Fix("A", 0.0), leg, Fix("B", 20.0)};
    SequenceLegs(r);
    r.samples[FrameAt(10.0)].casKt = c.cas;
    r.samples[FrameAt(10.0)].mach = c.mach;
    const sim::FlightVerdict v = sim::CheckSpeedConstraints(r, 18.0, 2.0);
    EXPECT_EQ(v.ok, c.ok) << v.message;
    EXPECT_EQ(v.message.rfind(c.ok ? "1 speed constraints met" : c.failure, 0), 0u) << v.message;
  }
}

TEST(FlightEta, TheFixReachedWithinTheTimePredictedAtTopOfClimb) {
  struct Case {
    double predictedOffsetMin;  // from the time the fix is reached (frame 300, 16:05)
    bool ok;
  };
  const Case cases[] = {{0.0, true}, {2.9, true}, {-2.9, true}, {3.1, false}, {-3.1, false}};
  for (const Case& c : cases) {
    FlightRecording r = Straight(400);
    r.legs = {Fix("A", 0.0), Fix("FOXTR", 30.0)};
    SequenceLegs(r);
    r.legs[1].predictedTimeAtToc = 16.0 + 300.0 / 3600.0 + c.predictedOffsetMin / 60.0;
    const sim::FlightVerdict v = sim::CheckEta(r, "FOXTR", 3.0, 2.0);
    EXPECT_EQ(v.ok, c.ok) << c.predictedOffsetMin << ": " << v.message;
  }
  // Across midnight: reached 00:01, predicted 23:59.
  FlightRecording r = Straight(400);
  for (FlightSample& s : r.samples) s.utcHours += 8.0;  // 24:00 at frame 0
  r.legs = {Fix("A", 0.0), Fix("FOXTR", 6.0)};  // frame 60: 00:01
  SequenceLegs(r);
  r.legs[1].predictedTimeAtToc = 23.0 + 59.0 / 60.0;
  sim::FlightVerdict v = sim::CheckEta(r, "FOXTR", 3.0, 2.0);
  EXPECT_TRUE(v.ok) << v.message;
  EXPECT_NE(v.message.find("2.00 min after"), std::string::npos) << v.message;
  r.legs[1].predictedTimeAtToc = 0.0;  // none published
  EXPECT_FALSE(sim::CheckEta(r, "FOXTR", 3.0, 2.0).ok);
}

TEST(FlightLog, OneRowASecondWithFixedDecimals) {
  FlightRecording r = Straight(0);
  for (size_t i = 0; i < 60; ++i) {  // 55 ms frames from 1.000 s: 3.3 s
    FlightSample s;
    s.timeMs = 1000 + i * 55;
    s.lat = 47.5;
    s.lon = -122.25;
    s.altitudeFt = 433.0f + static_cast<float>(i);
    s.vnavPhase = 1;
    s.bankDeg = -0.01f;  // shown 0.0, never -0.0
    r.samples.push_back(s);
  }
  r.samples[3].leg1 = sim::Leg1Index(r, {"OLM", 46.97, -122.9});
  const std::string csv = sim::FlightLogCsv(r);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = csv.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(csv.substr(at, end - at));
  ASSERT_EQ(lines.size(), 5u);  // the header, 1.000, 2.045, 3.035 and 4.025 s (the frame at or after each second)
  EXPECT_EQ(lines[0].rfind("time_s,lat,lon,along_nm,altitude_ft,", 0), 0u);
  EXPECT_EQ(lines[1].rfind("1.000,47.500000,-122.250000,0.000,433.0,,0.0,", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("2.045,", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3].rfind("3.035,", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4].rfind("4.025,", 0), 0u) << lines[4];
  EXPECT_EQ(lines[1].find("-0.0"), std::string::npos) << lines[1];
  const size_t columns = std::count(lines[0].begin(), lines[0].end(), ',');
  for (const std::string& line : lines) EXPECT_EQ(std::count(line.begin(), line.end(), ','), columns) << line;
}

TEST(FlightSummary, PhasesMarksConstrainedLegsAndTotals) {
  FlightRecording r = Profile(600, 100, 400, 420);
  r.legs = {Fix("A", 0.0), At(Fix("KRATR", 45.0), 1, 9000), Fix("FOXTR", 55.0)};
  r.legs[2].predictedTimeAtToc = 16.0 + 550.0 / 3600.0;
  SequenceLegs(r);
  for (size_t i = 150; i < 400; ++i) {
    r.samples[i].tdLat = LatAt(41.0);
    r.samples[i].tdLon = kLon;
    r.samples[i].todDistance = static_cast<float>((420 - i) * kNmPerFrame);
  }
  const std::vector<std::string> lines = sim::FlightSummary(r);
  auto has = [&lines](const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("flight record RTE1: 600 frames from 0.0 s to 599.0 s"));
  EXPECT_TRUE(has("VNAV phase 1 to 2 at 100.0 s: 46.83333 -122.00000, along 10.00 nm, 15000 ft"));
  EXPECT_TRUE(has("VNAV phase 2 to 3 at 400.0 s"));
  EXPECT_TRUE(has("T/C predicted: none"));
  EXPECT_TRUE(has("T/C flown at 100.0 s"));
  EXPECT_TRUE(has("T/D predicted: 46.31667 -122.00000, along 41.00 nm (published at 220.0 s, 20.00 nm ahead)"));
  EXPECT_TRUE(has("T/D flown at 420.0 s: 46.30000 -122.00000, along 42.00 nm, 15000 ft; 1.00 nm from the "
                  "prediction, along-track +1.00 nm"));
  EXPECT_TRUE(has("leg KRATR 9000A: passed, closest 0.00 nm at 450.0 s, 14000 ft, CAS 250.0 kt"));
  EXPECT_TRUE(has("leg FOXTR: not passed, closest 0.00 nm at 550.0 s, 10667 ft, CAS 250.0 kt, reached 16:09:10 "
                  "predicted at T/C 16:09:10"));
  EXPECT_TRUE(has("leg A: passed, closest 0.00 nm at 0.0 s, 1000 ft, CAS 250.0 kt"));
  EXPECT_TRUE(has("legs passed: A KRATR"));
  EXPECT_TRUE(has("total: 599.0 s, 59.90 nm, fuel 20.000 to 19.401 thousand lb (0.599 used)"));
  EXPECT_EQ(sim::FlightSummary(r), lines);  // the same text every time
}

}  // namespace

namespace {

TEST(FlightPictureOfFlight, RouteTrackPathAndMarksFromTheRecording) {
  FlightRecording r = Profile(600, 100, 400, 420);
  r.origin = "KSEA";
  r.destination = "KPDX";
  RecordedLeg kratr = At(Fix("KRATR", 45.0), 2, 11000);
  kratr.hasSpeed = true;
  kratr.speed = 250.0;
  r.legs = {Fix("A", 0.0), kratr, Fix("WIDE", 50.0, 3.0), Fix("FOXTR", 55.0), Fix("FAR", 90.0)};
  SequenceLegs(r);
  for (size_t i = 0; i < 100; ++i) {
    r.samples[i].tocLat = LatAt(12.0);
    r.samples[i].tocLon = kLon;
    r.samples[i].tocDistance = 5.0f;
  }
  for (size_t i = 150; i < 400; ++i) {
    r.samples[i].tdLat = LatAt(41.0);
    r.samples[i].tdLon = kLon;
    r.samples[i].todDistance = static_cast<float>((420 - i) * kNmPerFrame);
  }
  r.descentPath = {{0.0, 15000.0, 0.78}, {10.0, 12000.0, 280.0}, {25.0, 5000.0, 250.0}};

  const sim::FlightPictureInput in = sim::PictureOfFlight(r);
  EXPECT_EQ(in.title, "KSEA-KPDX  RTE1");
  ASSERT_EQ(in.route.size(), 5u);
  struct FixCase {
    const char* name;
    double alongNm;  // -1: not placed on the profile
    int altitudeKind;
    float speed;
  };
  const FixCase fixes[] = {
      {"A", 0.0, sim::kPictureNoAltitude, 0.0f},
      {"KRATR", 45.0, sim::kPictureBelow, 250.0f},
      {"WIDE", 50.0, sim::kPictureNoAltitude, 0.0f},  // passed 3 nm wide: sequenced, so placed
      {"FOXTR", 55.0, sim::kPictureNoAltitude, 0.0f},  // the last leg 1: approached within 2 nm
      {"FAR", -1.0, sim::kPictureNoAltitude, 0.0f},    // never reached
  };
  for (size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(in.route[k].name, fixes[k].name);
    EXPECT_NEAR(in.route[k].alongNm, fixes[k].alongNm, 1e-6) << fixes[k].name;
    EXPECT_EQ(in.route[k].altitudeKind, fixes[k].altitudeKind) << fixes[k].name;
    EXPECT_EQ(in.route[k].speedConstraint, fixes[k].speed) << fixes[k].name;
  }
  EXPECT_EQ(in.route[1].altitude, 11000);

  // One sample a second, coloured by the phase.
  ASSERT_EQ(in.track.size(), 600u);
  EXPECT_EQ(in.track[99].vnavPhase, VNAV_CLIMB);
  EXPECT_EQ(in.track[100].vnavPhase, VNAV_CRUISE);
  EXPECT_EQ(in.track[450].altitudeFt, 14000.0);

  // The path from the T/D predicted 20 nm ahead (41 nm along).
  ASSERT_EQ(in.predictedPath.size(), 3u);
  EXPECT_NEAR(in.predictedPath[0].alongNm, 41.0, 1e-6);
  EXPECT_NEAR(in.predictedPath[2].alongNm, 66.0, 1e-6);
  EXPECT_EQ(in.predictedPath[1].altitudeFt, 12000.0);

  ASSERT_EQ(in.marks.size(), 4u);
  const char* labels[] = {"T/C", "T/C flown", "T/D", "T/D flown"};
  const double alongs[] = {12.0, 10.0, 41.0, 42.0};
  const bool predicted[] = {true, false, true, false};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(in.marks[i].label, labels[i]);
    EXPECT_NEAR(in.marks[i].alongNm, alongs[i], 1e-6) << labels[i];
    EXPECT_EQ(in.marks[i].predicted, predicted[i]) << labels[i];
    EXPECT_EQ(in.marks[i].altitudeFt, 15000.0) << labels[i];
  }
}

}  // namespace

namespace {

// A flight along straight lines between points given in nm south and east of
// 47 N 122 W, 0.1 nm a frame, one frame a second, at 5000 ft.
struct PathPoint {
  double southNm, eastNm;
};
double LonAt(double southNm, double eastNm) {
  return kLon + eastNm / (60.0 * std::cos(LatAt(southNm) * 3.14159265358979323846 / 180.0));
}
FlightRecording Along(const std::vector<PathPoint>& points) {
  FlightRecording r = Straight(0);
  double along = 0.0;
  for (size_t p = 0; p + 1 < points.size(); ++p) {
    const double ds = points[p + 1].southNm - points[p].southNm, de = points[p + 1].eastNm - points[p].eastNm;
    const double length = std::hypot(ds, de);
    const size_t steps = static_cast<size_t>(std::lround(length / kNmPerFrame));
    for (size_t i = 0; i < steps; ++i) {
      const double f = static_cast<double>(i) / static_cast<double>(steps);
      FlightSample s;
      s.timeMs = r.samples.size() * 1000;
      s.alongNm = along + f * length;
      s.lat = LatAt(points[p].southNm + f * ds);
      s.lon = LonAt(points[p].southNm + f * ds, points[p].eastNm + f * de);
      s.utcHours = 16.0 + static_cast<double>(r.samples.size()) / 3600.0;
      s.altitudeFt = 5000.0f;
      s.casKt = 250.0f;
      s.vnavPhase = 0;
      r.samples.push_back(s);
    }
    along += length;
  }
  return r;
}

// VNAV cruising until the frame at `flownAlong`, descending from there, the T/D
// at (tdLat, tdLon) published from 25 nm before `tdAlong`, its distance to go
// counted down to it. The frame the descent begins at.
size_t DescendFrom(FlightRecording& r, double tdLat, double tdLon, double tdAlong, double flownAlong) {
  size_t td = 0;
  while (td < r.samples.size() && r.samples[td].alongNm < flownAlong) ++td;
  for (size_t i = 0; i < r.samples.size(); ++i) {
    FlightSample& s = r.samples[i];
    s.vnavPhase = i < td ? 2 : 3;
    s.verticalSpeedFpm = i < td ? 0.0f : -2000.0f;
    if (i < td && s.alongNm >= tdAlong - 25.0) {
      s.tdLat = tdLat;
      s.tdLon = tdLon;
      s.todDistance = static_cast<float>(tdAlong - s.alongNm);
    }
  }
  return td;
}

RecordedLeg LegAt(const std::string& name, double southNm, double eastNm) {
  RecordedLeg leg;
  leg.name = name;
  leg.lat = LatAt(southNm);
  leg.lon = LonAt(southNm, eastNm);
  return leg;
}

// Leg 1 from each of these frames on: the captured leg k; leg 2 the one after it.
void Leg1From(FlightRecording& r, const std::vector<std::pair<size_t, size_t>>& frameAndLeg) {
  for (size_t i = 0; i < r.samples.size(); ++i) {
    for (const auto& [frame, k] : frameAndLeg) {
      if (i < frame) continue;
      r.samples[i].leg1 = sim::Leg1Index(r, sim::MarkOf(r.legs[k]));
      r.samples[i].leg2 = k + 1 < r.legs.size() ? sim::Leg1Index(r, sim::MarkOf(r.legs[k + 1])) : int16_t{-1};
    }
  }
}

// The T/D published 20 nm ahead at 41 nm, VNAV's descent phase begun at 40 nm:
// a direct-to or an offset made then, before the aircraft left the cruise
// level, changes the route that T/D was worked out for, and the new route's
// path lay above the aircraft, which held its level until it met it at 47 nm
// (as after DES NOW). One made once the descent had begun leaves the T/D
// published the one to fly.
TEST(FlightTopOfDescent, ARouteChangedBeforeTheDescentBeganIsNotHeldToTheOldTopOfDescent) {
  enum class Change { kNone, kDirectTo, kOffset };
  struct Case {
    const char* what;
    Change change;
    size_t at;  // frame of the change
    bool ok;
  };
  const Case cases[] = {
      {"no change: 6 nm late", Change::kNone, 0, false},
      {"direct to FOXTR at 40.5 nm, TROUT skipped", Change::kDirectTo, 405, true},
      {"offset begun at 40.5 nm", Change::kOffset, 405, true},
      {"direct to FOXTR once down, at 48 nm", Change::kDirectTo, 480, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightRecording r = Profile(600, 100, 400, 470);
    for (size_t i = 150; i < 400; ++i) {
      r.samples[i].tdLat = LatAt(41.0);
      r.samples[i].tdLon = kLon;
      r.samples[i].todDistance = static_cast<float>((410 - static_cast<double>(i)) * kNmPerFrame);
    }
    r.legs = {Fix("KRATR", 30.0), Fix("BTG", 52.0), Fix("TROUT", 55.0), Fix("FOXTR", 58.0)};
    if (c.change == Change::kDirectTo) Leg1From(r, {{0, 0}, {301, 1}, {c.at, 3}});
    else Leg1From(r, {{0, 0}, {301, 1}});
    if (c.change == Change::kOffset)
      for (size_t i = c.at; i < r.samples.size(); ++i) r.samples[i].routeOffsetNm = 2;
    ASSERT_EQ(sim::FindMarks(r).tdFlown, 470u);
    const sim::FlightVerdict v = sim::CheckTdWithin(r, 2.0);
    EXPECT_EQ(v.ok, c.ok) << v.message;
    if (!c.ok) { EXPECT_NE(v.message.find("is 6.00 nm along the path"), std::string::npos) << v.message; }
  }
}

// A fix is read only while its leg is leg 1 or the leg after it (the turn at
// a fly-by fix): south 20 nm, east 2 nm, back north. D, flown on the way back,
// lies 0.8 nm beside the track going south and 1.2 nm from it coming back.
// Read over the whole flight, D's altitude was the one of the pass going south.
TEST(FlightLegWindows, AFixIsReadFromWhenItsLegBecomesLegOneUntilTheNextIsSequenced) {
  struct Case {
    float southboundFt, northboundFt;  // the altitude on each pass
    bool ok;                           // D 3000 AT within 150 ft
  };
  const Case cases[] = {
      {3000.0f, 5000.0f, false},  // the earlier pass at 3000 ft hid a 2000 ft miss
      {5000.0f, 3000.0f, true},   // the earlier pass at 5000 ft made a met constraint fail
  };
  for (const Case& c : cases) {
    FlightRecording r = Along({{0.0, 0.0}, {20.0, 0.0}, {20.0, 2.0}, {0.0, 2.0}});
    r.legs = {LegAt("A", 0.0, 0.0), LegAt("B", 20.0, 0.0), LegAt("C", 20.0, 2.0), At(LegAt("D", 5.0, 0.8), 0, 3000),
              LegAt("E", 0.0, 2.0)};
    Leg1From(r, {{0, 0}, {1, 1}, {200, 2}, {220, 3}, {370, 4}});
    for (size_t i = 0; i < r.samples.size(); ++i) r.samples[i].altitudeFt = i < 200 ? c.southboundFt : c.northboundFt;
    const std::vector<sim::LegApproach> approaches = sim::LegApproaches(r);
    ASSERT_TRUE(approaches[3].frame.has_value());
    EXPECT_GE(*approaches[3].frame, 220u);  // read from when D became leg 1
    EXPECT_NEAR(approaches[3].distanceNm, 1.2, 0.01);
    EXPECT_TRUE(approaches[3].passed);
    const sim::FlightVerdict v = sim::CheckAltitudeConstraints(r, 150.0, 100.0, 2.0);
    EXPECT_EQ(v.ok, c.ok) << v.message;
  }
  // The turn at a fly-by fix is in: B is sequenced 1 nm before it, and its
  // closest approach is flown while C is leg 1.
  FlightRecording r = Along({{0.0, 0.0}, {20.0, 0.0}, {20.0, 2.0}, {0.0, 2.0}});
  r.legs = {LegAt("A", 0.0, 0.0), LegAt("B", 20.0, 0.0), LegAt("C", 20.0, 2.0), LegAt("D", 5.0, 0.8)};
  Leg1From(r, {{0, 0}, {1, 1}, {190, 2}, {220, 3}});
  const std::vector<sim::LegApproach> approaches = sim::LegApproaches(r);
  ASSERT_TRUE(approaches[1].frame.has_value());
  EXPECT_NEAR(approaches[1].distanceNm, 0.0, 0.01);
  EXPECT_EQ(*approaches[1].frame, 200u);
}

// On an offset a fix is read abeam: where the aircraft crosses the line
// through it square to the route (the turn's bisector). South to B (20 nm),
// then east; the aircraft slants 45 degrees west from 16 nm south to join an
// offset of 3 nm on the outside of the turn and turns east at its corner, on
// B's bisector 4.24 nm from B. The nearest frame, 2.83 nm from B on the slant,
// comes before the aircraft passes B, still at 270 kt; it passes B at 245 kt.
TEST(FlightLegWindows, OnAnOffsetAFixIsReadAbeamAcrossTheRoute) {
  struct Case {
    const char* what;
    bool offset;
    float slantKt, offsetKt;  // CAS on the slant, and from 22 nm south on
    bool ok;                  // B 250 KT with the margin of 5 kt
    double readNm;
  };
  const Case cases[] = {
      {"on the offset, slow by the corner", true, 270.0f, 245.0f, true, 4.24},
      {"on the offset, fast at the corner", true, 245.0f, 270.0f, false, 4.24},
      {"the same track with no offset: the nearest frame", false, 270.0f, 245.0f, false, 2.83},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightRecording r = Along({{0.0, 0.0}, {16.0, 0.0}, {19.0, -3.0}, {23.0, -3.0}, {23.0, 20.0}});
    RecordedLeg b = LegAt("B", 20.0, 0.0);
    b.hasSpeed = true;
    b.speed = 250.0;
    r.legs = {LegAt("A", 0.0, 0.0), b, LegAt("C", 20.0, 20.0), LegAt("D", 20.0, 40.0)};
    Leg1From(r, {{0, 0}, {1, 1}, {240, 2}, {400, 3}});
    for (FlightSample& s : r.samples) {
      const double south = (47.0 - s.lat) * 60.0;
      s.casKt = south < 22.0 && s.alongNm < 30.0 ? c.slantKt : c.offsetKt;
      s.routeOffsetNm = c.offset && s.alongNm > 15.0 ? int16_t{3} : int16_t{0};
    }
    const std::vector<sim::LegApproach> approaches = sim::LegApproaches(r);
    ASSERT_TRUE(approaches[1].frame.has_value());
    EXPECT_EQ(approaches[1].abeam, c.offset);
    EXPECT_NEAR(approaches[1].distanceNm, c.readNm, 0.1);  // a frame is 0.1 nm
    const sim::FlightVerdict v = sim::CheckSpeedConstraints(r, 5.0, 5.0);
    EXPECT_EQ(v.ok, c.ok) << v.message;
    if (!c.ok) {
      EXPECT_NE(v.message.find(c.offset ? "at abeam on the offset" : "at the closest approach"), std::string::npos)
          << v.message;
    }
  }
}

// How a leg 1 gave way: sequenced near its fix, left by a direct-to (to a leg
// that was not its leg 2, or to its leg 2 while the fix was farther than LNAV
// sequences one: 5.5 nm at 200 kt), or set aside for a hold at the present
// position (a leg made in flight, not among the captured legs) and flown again
// after it. A leg left is not read; one flown again is read on. South along the
// track at 360 kt (9.9 nm of reach, 10.9 with the margin); B at 20 nm, 3000 AT,
// crossed at 5000 ft; C at 40 nm.
TEST(FlightLegWindows, ALegLeftByADirectToIsNotReadOneFlownAgainAfterAHoldIs) {
  constexpr size_t kHold = 9;  // a stand-in for the hold's leg in the list below
  struct Case {
    const char* what;
    std::vector<std::pair<size_t, size_t>> leg1From;  // frame, captured leg (or kHold)
    bool left, ok;                                    // B left; the constraints check passes
  };
  const Case cases[] = {
      {"B sequenced 1 nm before it", {{0, 0}, {1, 1}, {190, 2}}, false, false},
      {"direct to C 12 nm before B", {{0, 0}, {1, 1}, {80, 2}}, true, true},
      {"direct to C 9 nm before B (within LNAV's reach)", {{0, 0}, {1, 1}, {110, 2}}, false, false},
      {"a hold at the present position, then B again", {{0, 0}, {1, 1}, {80, kHold}, {90, 1}, {195, 2}}, false,
       false},
      // B sequenced 1 nm before it, then at once direct to D on over B: B
      // used to be read only until C gave way, 0.8 nm before it.
      {"B sequenced, then direct to D 0.8 nm before B", {{0, 0}, {1, 1}, {190, 2}, {192, 3}}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightRecording r = Straight(400);
    r.legs = {Fix("A", 0.0), At(Fix("B", 20.0), 0, 3000), Fix("C", 40.0), Fix("D", 60.0)};
    sim::Leg1Mark hold{"PPOS", LatAt(8.0), kLon};
    hold.hold = true;
    auto mark = [&](size_t k) { return sim::Leg1Index(r, k == kHold ? hold : sim::MarkOf(r.legs[k])); };
    for (size_t i = 0; i < r.samples.size(); ++i) {
      for (const auto& [frame, k] : c.leg1From) {
        if (i < frame) continue;
        r.samples[i].leg1 = mark(k);
        // Leg 2 as the FMC keeps it: B after the hold, C after B.
        r.samples[i].leg2 = k == kHold ? mark(1) : k + 1 < r.legs.size() ? mark(k + 1) : int16_t{-1};
      }
    }
    const std::vector<sim::LegApproach> approaches = sim::LegApproaches(r);
    EXPECT_EQ(approaches[1].left, c.left);
    if (!c.left) { EXPECT_NEAR(approaches[1].distanceNm, 0.0, 0.05); }  // read as B is passed
    const sim::FlightVerdict v = sim::CheckAltitudeConstraints(r, 150.0, 100.0, 2.0);
    EXPECT_EQ(v.ok, c.ok) << v.message;
  }
}

// Fault: a direct-to the next fix made 3.5 nm before a fix where the route
// turns 45 degrees was taken for LNAV sequencing the fix (within the 5.5 nm per
// 200 kt LNAV's anticipation is capped at), and the fix left out of the route
// was read where the aircraft later flew past it, faster than its speed (seed
// 237: SEA 250 KT read at 295.6 kt after a direct-to ELN). A fly-by turn begins
// no farther out than its tangent, R tan(A/2) at the bank limit and the highest
// ground speed the turn can reach, and the roll to the bank: here 340 kt true
// and 30 kt of wind, R = 4.28 nm, 1.77 nm of tangent, 0.51 nm of roll and the
// 1-nm margin, 3.3 nm. B at 20 nm, 250 KT; C 45 degrees left of the track.
TEST(FlightLegWindows, ALegLeftFartherOutThanItsTurnBeginsWasLeftByADirectTo) {
  struct Case {
    const char* what;
    double changedBeforeB;  // nm
    bool left, ok;          // B left; the speed check passes
  };
  const Case cases[] = {
      {"sequenced 2 nm before B, where its turn begins", 2.0, false, false},
      {"direct to C 3.5 nm before B", 3.5, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightRecording r = Straight(400);
    RecordedLeg b = Fix("B", 20.0);
    b.hasSpeed = true;
    b.speed = 250.0;
    r.legs = {Fix("A", 0.0), b, Fix("C", 20.0 + 14.1, 14.1)};
    const size_t changed = FrameAt(20.0 - c.changedBeforeB);
    for (size_t i = 0; i < r.samples.size(); ++i) {
      FlightSample& s = r.samples[i];
      s.trackDeg = 180.0f;
      s.trueAirspeedKt = 340.0f;
      s.windKt = 30.0f;
      s.casKt = i < changed ? 250.0f : 295.0f;  // sped up once B is no longer ahead
      const size_t k = i < 1 ? 0 : i < changed ? 1 : 2;
      s.leg1 = sim::Leg1Index(r, sim::MarkOf(r.legs[k]));
      s.leg2 = k + 1 < r.legs.size() ? sim::Leg1Index(r, sim::MarkOf(r.legs[k + 1])) : int16_t{-1};
    }
    const std::vector<sim::LegApproach> approaches = sim::LegApproaches(r);
    EXPECT_EQ(approaches[1].left, c.left);
    const sim::FlightVerdict v = sim::CheckSpeedConstraints(r, 5.0, 2.0);
    EXPECT_EQ(v.ok, c.ok) << v.message;
  }
}

// The legs taken again in flight (flight-record legs) match the legs flown by
// identity: a conditional leg by its name and course, and none left behind
// before the legs were taken. The departure's "(1000)" matched the missed
// approach's, and every leg after it counted as not passed.
TEST(FlightLegWindows, LegsTakenAgainInFlightMatchByIdentity) {
  struct Case {
    int32_t missedCourse;  // the missed approach's "(1000)"; the departure's is 163
    bool takenInFlight;    // the legs taken again while A is leg 1, the departure left behind
  };
  const Case cases[] = {{100, false}, {100, true}, {163, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missedCourse + (c.takenInFlight ? 1000 : 0));
    FlightRecording r = Straight(300);
    RecordedLeg departure = Fix("(1000)", 2.0);
    departure.conditional = true;
    departure.procCourse = 163;
    RecordedLeg missed = Fix("(1000)", 30.0);
    missed.conditional = true;
    missed.procCourse = c.missedCourse;
    const std::vector<RecordedLeg> all = {departure, Fix("A", 10.0), Fix("B", 20.0), Fix("RW", 29.0), missed,
                                          Fix("C", 40.0)};
    r.legs = all;
    // The departure's end moves while it is flown: a new position each frame.
    for (size_t i = 0; i < 30; ++i)
      r.samples[i].leg1 = sim::Leg1Index(r, {"(1000)", LatAt(2.0) + 0.001 * static_cast<double>(i), kLon, true, 163});
    for (size_t i = 30; i < 300; ++i) {
      const RecordedLeg& leg = all[i < 100 ? 1 : i < 200 ? 2 : 3];
      r.samples[i].leg1 = sim::Leg1Index(r, sim::MarkOf(leg));
    }
    if (c.takenInFlight) {
      r.legs.assign(all.begin() + 1, all.end());
      r.legsCapturedAtSample = 60;
    }
    const std::vector<sim::LegApproach> approaches = sim::LegApproaches(r);
    std::vector<std::string> passed;
    for (size_t k = 0; k < r.legs.size(); ++k)
      if (approaches[k].passed) passed.push_back(r.legs[k].name);
    const std::vector<std::string> expected =
        c.takenInFlight ? std::vector<std::string>{"A", "B"} : std::vector<std::string>{"(1000)", "A", "B"};
    EXPECT_EQ(passed, expected);
    EXPECT_FALSE(approaches[r.legs.size() - 2].frame.has_value());  // the missed approach was never flown
  }
}

// A T/D in a turn: the predicted T/D at the corner of two legs, south then
// east, the flown track cutting the corner on a 5 nm arc. Across the turn the
// great-circle distance reads more than the path flown between them.
TEST(FlightTopOfDescent, MeasuredAlongThePathWhenItFallsInATurn) {
  struct Case {
    double flownAfterNearestNm;  // the T/D flown, along the path from the frame nearest the prediction
    bool ok;                     // within 2 nm
  };
  const Case cases[] = {{1.4, true}, {-1.4, true}, {2.4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flownAfterNearestNm);
    std::vector<PathPoint> points = {{0.0, 0.0}, {30.0, 0.0}};
    for (int a = 1; a <= 90; ++a) {  // centre 30 S 5 E, radius 5 nm
      const double t = a * 3.14159265358979323846 / 180.0;
      points.push_back({30.0 + 5.0 * std::sin(t), 5.0 - 5.0 * std::cos(t)});
    }
    points.push_back({35.0, 30.0});
    FlightRecording r = Along(points);
    const double cornerLat = LatAt(35.0), cornerLon = LonAt(35.0, 0.0);
    const double nearestAlong = sim::AlongNearest(r, cornerLat, cornerLon);
    const size_t td = DescendFrom(r, cornerLat, cornerLon, nearestAlong, nearestAlong + c.flownAfterNearestNm);
    const FlightSample& flown = r.samples[td];
    const double chord = sim::GreatCircleNm(cornerLat, cornerLon, flown.lat, flown.lon);
    if (c.ok) { EXPECT_GT(chord, 2.0); }  // read across the turn it would fail
    const sim::FlightVerdict v = sim::CheckTdWithin(r, 2.0);
    EXPECT_EQ(v.ok, c.ok) << v.message;
    EXPECT_NE(v.message.find(sim::Format("is %.2f nm along the path", std::fabs(flown.alongNm - nearestAlong))),
              std::string::npos)
        << v.message;
  }
}

// Fault: a track that passes the published T/D twice (a hold flown beside it
// after the descent began, or a hold before it that brings the aircraft back
// over it) was measured on whichever pass came nearest, 46 nm away from the
// T/D flown on the other. The T/D is measured on the pass by the place flown.
TEST(FlightTopOfDescent, MeasuredOnThePassWhereTheDescentBegan) {
  // South 40 nm over the T/D at 30 nm, a 3-nm loop back north over it, on south.
  const std::vector<PathPoint> points = {{0.0, 0.0}, {40.0, 0.0}, {40.0, 3.0}, {20.0, 3.0},
                                         {20.0, 0.0}, {60.0, 0.0}};
  const double firstPass = 30.0, secondPass = 40.0 + 3.0 + 20.0 + 3.0 + 10.0;
  for (const double passAlong : {firstPass, secondPass}) {
    SCOPED_TRACE(passAlong);
    FlightRecording r = Along(points);
    DescendFrom(r, LatAt(30.0), LonAt(30.0, 0.0), passAlong, passAlong + 1.0);
    const sim::FlightVerdict v = sim::CheckTdWithin(r, 2.0);
    EXPECT_TRUE(v.ok) << v.message;
    EXPECT_NE(v.message.find("is 1.00 nm along the path"), std::string::npos) << v.message;
  }
}

// The path check leaves out where a crew does not fly the path: in a hold and
// after it until the path is captured when it left the aircraft below it,
// after DES NOW until the path is captured (within 300 ft for a second), and for 2 nm after a direct-to or
// an offset, on until the path is captured when the change left the aircraft
// below it. The descent: T/D flown at 42 nm, the check from 3 nm after it to
// FOXTR (49 nm); KRATR 30, TROUT 45, BTG 47, FOXTR 49 nm, sequenced abeam.
TEST(FlightDeviation, LeavesOutAHoldDesNowBeforeThePathAndJustAfterADirectToOrOffset) {
  enum class Event {
    kHold,
    kDesNow,
    kDesNowCapturedFirst,
    kDesNowEdgeReading,
    kDesNowClimbingThrough,
    kDesNowThenHold,
    kHoldLeftBelow,
    kHoldLeftAbove,
    kDirectTo,
    kDirectToBelow,
    kDirectToAbove,
    kOffset,
    kRouteChanged,
    kRouteChangedBelow,
    kDiscontinuity,
    kDiscontinuityLongAbove,
    kSequenced
  };
  struct Case {
    Event event;     // at frame 450 (45 nm)
    size_t spikeAt;  // a deviation of -900 ft here
    bool ok;
  };
  const Case cases[] = {
      {Event::kHold, 460, true},                 // leg 1 a hold from 450 to 470
      {Event::kHold, 475, false},                // the hold left at 470
      {Event::kDesNow, 460, true},               // off the path from DES NOW at 450 until captured at 470
      {Event::kDesNowCapturedFirst, 465, false},  // within from 455, captured at 456: checked from there
      // One reading within at the edge (-299 ft, then -301 ft as a sequencing
      // moves the path back a little) is not a capture.
      {Event::kDesNowEdgeReading, 460, true},
      // Climbing through the path (within from 455 to 458 at 1500 ft/min) is
      // no capture: off the path until captured at 470.
      {Event::kDesNowClimbingThrough, 465, true},
      {Event::kDesNowClimbingThrough, 475, false},
      // A hold from 455 to 470 reads 0 from the hold's level, not the path: the
      // descent below the path goes on after it until captured at 480.
      {Event::kDesNowThenHold, 475, true},
      {Event::kDesNowThenHold, 485, false},
      // The hold from 450 to 470 left 900 ft below the path: VNAV holds the
      // level until the path is captured at 480. Left above it, checked at once.
      {Event::kHoldLeftBelow, 475, true},
      {Event::kHoldLeftBelow, 485, false},
      {Event::kHoldLeftAbove, 472, false},
      {Event::kDirectTo, 460, true},             // direct to FOXTR at 450, BTG skipped: 1 nm after
      {Event::kDirectTo, 475, false},            // 2.5 nm after
      // The direct-to put the T/D ahead: 900 ft below the path until captured at 480.
      {Event::kDirectToBelow, 475, true},
      {Event::kDirectToBelow, 485, false},
      {Event::kDirectToAbove, 472, false},  // 900 ft above until 480: checked from 2 nm after (470)
      {Event::kOffset, 465, true},
      {Event::kOffset, 471, false},
      // A new arrival keyed in at 450 (leg 1 kept): as a direct-to, 2 nm
      // after it, and below the new path until it is captured at 480.
      {Event::kRouteChanged, 460, true},
      {Event::kRouteChanged, 475, false},
      {Event::kRouteChangedBelow, 475, true},
      {Event::kRouteChangedBelow, 485, false},
      // Leg 1 a discontinuity from 450 to 470, then direct to FOXTR 900 ft above
      // the path: left out until captured (at 480, judged past the 2 nm of the
      // direct-to); 900 ft above for good, no
      // farther than 6 nm (900 ft at 150 ft/nm) after it was left.
      {Event::kDiscontinuity, 460, true},
      {Event::kDiscontinuity, 475, true},
      {Event::kDiscontinuity, 495, false},  // checked again once the direct-to's 2 nm are flown
      {Event::kDiscontinuityLongAbove, 520, false},  // the spike left out, the 900 ft from 53.1 nm not
      {Event::kSequenced, 460, false},  // TROUT sequenced as flown: no reason to leave the path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.event) * 1000 + static_cast<int>(c.spikeAt));
    FlightRecording r = Profile(600, 100, 400, 420);
    RecordedLeg hold = Fix("TROUT", 45.0);
    hold.hold = true;
    r.legs = {Fix("KRATR", 30.0), Fix("TROUT", 45.0), hold, Fix("BTG", 47.0), Fix("FOXTR", 49.0, 0.3)};
    if (c.event == Event::kHold || c.event == Event::kHoldLeftBelow || c.event == Event::kHoldLeftAbove) {
      Leg1From(r, {{0, 0}, {301, 1}, {450, 2}, {470, 3}, {471, 4}});
    } else if (c.event == Event::kDesNowThenHold) {
      Leg1From(r, {{0, 0}, {301, 1}, {455, 2}, {470, 3}, {471, 4}});
    } else if (c.event == Event::kDirectTo || c.event == Event::kDirectToBelow || c.event == Event::kDirectToAbove) {
      r.legs.erase(r.legs.begin() + 2);
      Leg1From(r, {{0, 0}, {301, 1}, {450, 3}});
    } else if (c.event == Event::kDiscontinuity || c.event == Event::kDiscontinuityLongAbove) {
      r.legs[2] = Fix("----", 45.0);
      r.legs[2].discontinuity = true;
      r.legs[4] = Fix("FOXTR", 58.0, 0.3);  // beyond the stretch left out
      Leg1From(r, {{0, 0}, {301, 1}, {450, 2}, {470, 4}});
    } else {
      r.legs.erase(r.legs.begin() + 2);
      Leg1From(r, {{0, 0}, {301, 1}, {450, 2}, {471, 3}});
    }
    for (size_t i = 450; i < 600; ++i) {
      FlightSample& s = r.samples[i];
      if (c.event == Event::kOffset) s.routeOffsetNm = 2;
      if ((c.event == Event::kDesNow || c.event == Event::kDesNowCapturedFirst ||
           c.event == Event::kDesNowEdgeReading || c.event == Event::kDesNowClimbingThrough) &&
          i < 470)
        s.verticalDeviation = -900;
      if (c.event == Event::kDesNowThenHold && (i < 455 || (i >= 470 && i < 480))) s.verticalDeviation = -900;
      if ((c.event == Event::kDirectToBelow || c.event == Event::kRouteChangedBelow) && i < 480)
        s.verticalDeviation = -900;
      if (c.event == Event::kHoldLeftBelow && i >= 471 && i < 480) s.verticalDeviation = -900;
      if (c.event == Event::kHoldLeftAbove && i >= 471 && i < 480) s.verticalDeviation = 900;
      if (c.event == Event::kDirectToAbove && i < 480) s.verticalDeviation = 900;
      if ((c.event == Event::kDiscontinuity && i >= 470 && i < 480) || c.event == Event::kDiscontinuityLongAbove)
        s.verticalDeviation = 900;
    }
    if (c.event == Event::kDesNow || c.event == Event::kDesNowCapturedFirst || c.event == Event::kDesNowEdgeReading ||
        c.event == Event::kDesNowClimbingThrough || c.event == Event::kDesNowThenHold)
      r.samples[450].descentNowAsked = true;
    if (c.event == Event::kDesNowCapturedFirst) r.samples[455].verticalDeviation = r.samples[456].verticalDeviation = -250;
    if (c.event == Event::kDesNowClimbingThrough) {
      for (size_t i = 455; i < 459; ++i) {
        r.samples[i].verticalDeviation = -200 + 100 * static_cast<int32_t>(i - 455);
        r.samples[i].verticalSpeedFpm = 1500.0f;
      }
    }
    if (c.event == Event::kDesNowEdgeReading) {
      r.samples[455].verticalDeviation = -299;
      r.samples[456].verticalDeviation = -301;
    }
    if (c.event == Event::kRouteChanged || c.event == Event::kRouteChangedBelow) r.routeChangeFrames = {450};
    r.samples[c.spikeAt].verticalDeviation = -900;
    const sim::FlightVerdict v = sim::CheckDeviation(r, 300.0, 3.0, "FOXTR");
    EXPECT_EQ(v.ok, c.ok) << v.message;
    if (!c.ok) {
      const size_t firstBroken = c.event == Event::kDesNowCapturedFirst ? 457
                                 : c.event == Event::kDirectToAbove     ? 470
                                 : c.event == Event::kHoldLeftAbove     ? 471
                                 : c.event == Event::kDiscontinuityLongAbove ? 531
                                                                        : c.spikeAt;
      EXPECT_NE(v.message.find("frame " + std::to_string(firstBroken)), std::string::npos)
          << v.message;
    }
  }
  // DES NOW not seen asked (the request lives one guidance tick): the descent
  // begun at 43 nm with the T/D published 17 nm ahead is one. T/D flown at
  // 43 nm, checked from 46 nm; the path captured at 50 nm.
  FlightRecording r = Profile(600, 100, 430, 420);
  r.legs = {Fix("KRATR", 30.0), Fix("FOXTR", 55.0)};
  SequenceLegs(r);
  r.samples[429].todDistance = 17.0f;
  for (size_t i = 430; i < 600; ++i) r.samples[i].verticalDeviation = i < 500 ? -900 : 0;
  sim::FlightVerdict v = sim::CheckDeviation(r, 300.0, 3.0, "FOXTR");
  EXPECT_TRUE(v.ok) << v.message;
  r.samples[520].verticalDeviation = -400;
  v = sim::CheckDeviation(r, 300.0, 3.0, "FOXTR");
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.message.find("frame 520 "), std::string::npos) << v.message;
  r.samples[429].todDistance = 0.7f;  // the T/D reached: the path is flown from 3 nm after it
  v = sim::CheckDeviation(r, 300.0, 3.0, "FOXTR");
  EXPECT_FALSE(v.ok);
  EXPECT_NE(v.message.find("frame 460 "), std::string::npos) << v.message;
}

// A new arrival keyed in at 45 nm, 14000 ft, puts FOXTR 13 nm on. Capped at
// 9000 ft there, the aircraft is 861 ft above a 3-degree path to it (14000 -
// 9000 - 13 x 318.4): the T/D is behind it and it is left out while above
// the path until it captures it, no farther than 5.7 nm (861 ft at 150 ft/nm
// more than the path), to 50.7 nm. At 10000 ft (or an AT OR ABOVE) it lies
// under a 3-degree path: above the guidance's path it is checked once the
// change's 2 nm are flown (all at 250 kt). At 300 kt with 250 kt to fly at FOXTR, the 5 nm
// a crew allows for slowing (1 nm a 10 kt) leave it 1453 ft above.
TEST(FlightDeviation, AboveAThreeDegreePathAfterARouteChangeNoFartherThanItsHeightTakesToLose) {
  struct Case {
    int kind;          // of FOXTR's altitude
    int32_t capFt;
    double speedKt;     // at FOXTR, 0 none; the aircraft flies 250 kt, 300 kt where there is one
    size_t aboveUntil;  // 900 ft above the path from 450 to here, on it after
    size_t firstBroken;  // 0: passes
  };
  const Case cases[] = {
      {ALT_AT, 9000, 0, 480, 0},      // captured at 480
      {ALT_BELOW, 9000, 0, 480, 0},   // an AT OR BELOW caps it as well
      {ALT_AT, 9000, 0, 600, 508},    // never captured: 50.8 nm is past the 5.7 nm
      {ALT_AT, 10000, 0, 480, 470},   // not above a 3-degree path
      {ALT_ABOVE, 9000, 0, 480, 470},  // an AT OR ABOVE caps nothing
      {ALT_AT, 10000, 250, 480, 0},   // above it once the slowing is allowed for
      {ALT_AT, 10000, 250, 600, 547},  // 9.7 nm, to 54.7 nm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capFt + c.kind + static_cast<int>(c.speedKt + c.aboveUntil));
    FlightRecording r = Profile(600, 100, 400, 420);
    r.legs = {Fix("KRATR", 30.0), Fix("TROUT", 45.0), At(Fix("FOXTR", 58.0), c.kind, c.capFt)};
    r.legs[2].hasSpeed = c.speedKt > 0;
    r.legs[2].speed = c.speedKt;
    Leg1From(r, {{0, 0}, {301, 1}, {450, 2}});
    for (FlightSample& s : r.samples) s.casKt = c.speedKt > 0 ? 300.0f : 250.0f;
    r.routeChangeFrames = {450};
    for (size_t i = 450; i < c.aboveUntil; ++i) r.samples[i].verticalDeviation = 900;
    const sim::FlightVerdict v = sim::CheckDeviation(r, 300.0, 3.0, "FOXTR");
    EXPECT_EQ(v.ok, c.firstBroken == 0) << v.message;
    if (c.firstBroken != 0) {
      EXPECT_NE(v.message.find("frame " + std::to_string(c.firstBroken) + " "), std::string::npos) << v.message;
    }
  }
}

// The descent begun at the T/D (43 nm) with the aircraft short of the cruise
// level: the path comes down from the level, 900 ft above the aircraft until
// it is met at 50 nm. Checked from 3 nm after the T/D within 300 ft.
TEST(FlightDeviation, ADescentBegunBelowTheCruiseLevelIsOffThePathUntilItMeetsIt) {
  struct Case {
    int32_t shortFt;  // the cruise altitude above the aircraft at the T/D
    size_t spikeAt;   // a deviation of -900 ft here (0: none)
    bool ok;
    size_t firstBroken;
  };
  const Case cases[] = {
      {1730, 0, true, 0},
      {1730, 520, false, 520},  // checked again once the path is met
      // Within the FMC's 20 ft of the level, the level counts as reached: the
      // path is flown from 3 nm after the T/D.
      {15, 0, false, 460},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortFt * 1000 + static_cast<int>(c.spikeAt));
    FlightRecording r = Profile(600, 100, 430, 430);
    r.legs = {Fix("KRATR", 30.0), Fix("FOXTR", 55.0)};
    SequenceLegs(r);
    for (size_t i = 300; i < 600; ++i) r.samples[i].cruiseAltitude = 15000 + c.shortFt;
    r.samples[429].todDistance = 0.7f;  // the T/D reached, not an early descent
    for (size_t i = 430; i < 600; ++i) r.samples[i].verticalDeviation = i < 500 ? -900 : 0;
    if (c.spikeAt) r.samples[c.spikeAt].verticalDeviation = -900;
    const sim::FlightVerdict v = sim::CheckDeviation(r, 300.0, 3.0, "FOXTR");
    EXPECT_EQ(v.ok, c.ok) << v.message;
    if (!c.ok) {
      EXPECT_NE(v.message.find("frame " + std::to_string(c.firstBroken) + " "), std::string::npos) << v.message;
    }
  }
}

}  // namespace

namespace {

// South from A to B (40 nm) and on to C, in LNAV at 250 kt over the ground;
// the track as given. The lateral path is judged against the line A-B-C from
// the fixes' own positions.
TEST(FlightLateral, CrossTrackFromTheLineBetweenTheFixesOrTheOffset) {
  struct Case {
    const char* what;
    double eastNm;      // the track beside the line from 10 to 30 nm south
    int16_t offsetNm;   // RouteRecord.offset from 5 to 30 nm south (positive left: east, heading south)
    bool ok;
  };
  const Case cases[] = {
      {"on the line", 0.0, 0, true},
      {"0.8 nm beside it", 0.8, 0, true},
      {"1.5 nm beside it", 1.5, 0, false},
      {"on a 3 nm right offset (west, heading south)", -3.0, -3, true},
      {"the offset in force, never flown", 0.0, -3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlightRecording r = Along({{0.0, 0.0}, {5.0, 0.0}, {10.0, c.eastNm}, {30.0, c.eastNm}, {35.0, 0.0}, {60.0, 0.0}});
    r.legs = {LegAt("A", 0.0, 0.0), LegAt("B", 40.0, 0.0), LegAt("C", 80.0, 0.0)};
    Leg1From(r, {{0, 0}, {1, 1}});
    for (FlightSample& s : r.samples) {
      s.rollMode = ROLL_MODE_LNAV;
      s.groundSpeedKt = 250.0f;
      s.trackDeg = 180.0f;
      const double south = (47.0 - s.lat) * 60.0;
      s.routeOffsetNm = south > 5.0 && south < 30.0 ? c.offsetNm : int16_t{0};
    }
    const sim::FlightVerdict v = sim::CheckLateralPath(r, sim::LateralLimits{});
    EXPECT_EQ(v.ok, c.ok) << v.message;
    if (!c.ok) {
      EXPECT_NE(v.message.find("off the line to B"), std::string::npos) << v.message;
    }
  }
}

// Messages a crew saw: one shown a fourth time within five minutes is a
// nuisance; four times over a longer while, or three, are not.
TEST(MessageRepeats, AMessageShownTooOftenWithinTheWindow) {
  using sim::MessageShowing;
  const auto at = [](std::initializer_list<double> seconds, const char* text) {
    std::vector<MessageShowing> shown;
    for (double s : seconds) shown.push_back({static_cast<uint64_t>(s * 1000.0), text});
    return shown;
  };
  EXPECT_FALSE(sim::FindNuisance(at({10, 100, 200}, "DRAG REQUIRED"), 3, 300000).has_value());
  EXPECT_FALSE(sim::FindNuisance(at({10, 200, 400, 600}, "DRAG REQUIRED"), 3, 300000).has_value());
  const auto n = sim::FindNuisance(at({10, 100, 200, 290}, "DRAG REQUIRED"), 3, 300000);
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(n->text, "DRAG REQUIRED");
  EXPECT_EQ(n->times, 4u);
  EXPECT_EQ(n->lastMs, 290000u);
  // Two messages taking turns are counted each on its own.
  std::vector<MessageShowing> mixed = at({10, 100}, "DRAG REQUIRED");
  for (const MessageShowing& m : at({50, 150}, "RESET MCP ALT")) mixed.push_back(m);
  EXPECT_FALSE(sim::FindNuisance(mixed, 3, 300000).has_value());
}

}  // namespace
