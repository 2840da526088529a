// Encounters the TCAS cycle must follow every second: the own aircraft closing
// on a target that stands still, two targets whose movements mirror each other,
// and a target that changes only its altitude. The thresholds are the TCAS logic
// stand-in's (peers/tcaslogic/README.md): proximate within 6 nm and 1200 ft, a
// traffic advisory at a time to closest approach under 40 s (or 0.55 nm) with the
// gap under 850 ft or closing within 40 s, a resolution advisory at 25 s.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/acsys_tcas/tcas_module_fixture.h"

namespace {

using tcastest::AcsysTcasTest;
using tcastest::kOwnFt;

struct Target {
  uint32_t id;
  double northNm;  // of the own aircraft's start
  double ftAboveOwn;
  double headingDeg;
  double kt;
  double fpm;
};

struct Encounter {
  const char* what;
  double ownNorthKt;
  std::vector<Target> targets;
  int seconds;                      // from the start of the cycle
  std::vector<int32_t> threats;     // each target's level then, in the order above
  std::vector<std::string> heard;   // every aural since the start, in order
};

TEST_F(AcsysTcasTest, EveryCycleSeesTheOwnMovementAndEachTargetsPositionAndAltitude) {
  const Encounter cases[] = {
      // 3.5 nm flown at 300 kt: 2.5 nm to go, 30 s to closest approach.
      {"own aircraft at 300 kt on a target standing still, at 2.5 nm",
       300, {{1, 6.0, 0, 0, 0, 0}}, 42, {TCAS_THREAT_TRAFFIC_ADVISORY}, {"TCAS_AURAL_TRAFFICTRAFFIC"}},
      // 5 nm flown: 1 nm to go, 12 s; each advisory sounded once, when issued.
      {"own aircraft at 300 kt on a target standing still, at 1 nm",
       300, {{1, 6.0, 0, 0, 0, 0}}, 60, {TCAS_THREAT_RESOLUTION_ADVISORY},
       {"TCAS_AURAL_TRAFFICTRAFFIC", "TCAS_AURAL_CLIMB"}},
      // From 8 nm north and south at 180 kt towards the own aircraft: 5 nm after 60 s.
      {"two targets in mirror-image motion, at 5 nm, same altitude",
       0, {{1, 8.0, 0, 180, 180, 0}, {2, -8.0, 0, 0, 180, 0}}, 60,
       {TCAS_THREAT_PROXIMATE, TCAS_THREAT_PROXIMATE}, {}},
      // From 2000 ft below at 3000 ft/min: 1000 ft below after 20 s, closing within 20 s.
      {"a target climbing straight up at 0.5 nm",
       0, {{1, 0.5, -2000, 0, 0, 3000}}, 20, {TCAS_THREAT_TRAFFIC_ADVISORY}, {"TCAS_AURAL_TRAFFICTRAFFIC"}},
  };
  InstallLogic();
  for (const Encounter& c : cases) {
    SCOPED_TRACE(c.what);
    ownNorthKt_ = c.ownNorthKt;
    ownLat_ = tcastest::kOwnLat;
    for (const Target& t : c.targets) AddTarget(t.id, t.northNm, kOwnFt + t.ftAboveOwn, t.headingDeg, t.kt, t.fpm);
    Start();
    std::vector<std::string> heard;
    for (int s = 0; s < c.seconds; ++s) {
      sim_.Advance(1000);
      for (const std::string& n : Played()) heard.push_back(n);
    }
    ASSERT_EQ(*Systems().trafficCount, static_cast<int32_t>(c.targets.size()));
    for (size_t i = 0; i < c.targets.size(); ++i) {
      EXPECT_EQ(Entry(static_cast<int>(i)).objectId, static_cast<int32_t>(c.targets[i].id));
      EXPECT_EQ(Entry(static_cast<int>(i)).threatLevel, c.threats[i]) << "target " << c.targets[i].id;
    }
    EXPECT_EQ(heard, c.heard);
    ASSERT_TRUE(sim_.UnloadModule("acsys"));
    for (const Target& t : c.targets) world_.Remove(t.id);
  }
}

}  // namespace
