// VNAV descent below the crossover altitude on a path that carries the descent
// Mach down a long straight segment (as a path built over constraints can):
// the aircraft flies the Mach above the crossover and the descent schedule's
// CAS below it, and stays on VNAV PTH flying what it is commanded.
#include <gtest/gtest.h>

#include <cmath>

#include "common/perf/speed_conversions.h"
#include "fmcore/guidance/speed_schedules.h"
#include "tests/fmcore_guidance/vertical_guidance_fixture.h"

namespace {

class VnavCrossover : public VerticalGuidanceTest {
 protected:
  static constexpr double kTopFt = 35000.0;
  static constexpr double kMach = 0.8;

  VnavCrossover() {
    PerfRecord& p = m_.perfAct;
    p.descentEcon = 0;
    p.descentCas = 300;
    p.descentMach = static_cast<float>(kMach);
    p.descentTransitionAltitude = 10000;
    p.descentTransitionSpeed = 240;
    p.cruiseAltitude = static_cast<int32_t>(kTopFt);
    m_.fmcState.vnavPhase = VNAV_DESCENT;
    systems_.vnavPhaseCode = 2;
    autoflight_.selectedAltitude = 3000;
    DescentRoute();
    StraightPath();
    // One 0.05 segment from 35,000 ft to DESC at 5,000 ft, Mach .80 from its top.
    const double length = (kTopFt - 5000.0) / (kPathSlope * kFtPerNm);
    path_.altitude[0] = static_cast<int32_t>(kTopFt);
    path_.speed[0] = kMach;
    path_.segmentLength[0] = path_.distanceAlongPath[0] = length;
    path_.gradient[0] = kPathSlope;
    path_.altitude[1] = 5000;
    path_.speed[1] = 240.0;
    path_.segmentLength[1] = path_.distanceAlongPath[1] = path_.gradient[1] = 0.0;
    path_.altitude[2] = 0;
    path_.speed[2] = 0.0;
  }
  static double ToGoAt(double altitude) { return (altitude - 5000.0) / (kPathSlope * kFtPerNm); }
  // Mach .80 as a CAS at an altitude.
  static double MachCas(double altitude) { return MachToCas(kMach, PressureRatio(altitude)); }
};

// The path's Mach was commanded all the way down the segment (M.817 is 351 kt
// at 24,000 ft, above the band's upper limit there: an aircraft flying it went
// to VNAV SPD). Below the crossover the
// schedule's CAS is commanded instead, the 240 kt transition speed below
// 10,000 ft; above it the Mach stays.
TEST_F(VnavCrossover, BelowTheCrossoverThePathMachIsFlownAsTheDescentCas) {
  const double crossover = [&] {
    double h = kTopFt;
    while (DescentTargetSpeed(m_.perfAct, h) < 1.0) h -= 1.0;
    return h;
  }();
  ASSERT_GT(crossover, 26000.0);
  ASSERT_LT(crossover, 33000.0);
  struct Case {
    double altitude;
    int32_t commanded;
  };
  const Case cases[] = {{34000.0, 800}, {crossover + 500.0, 800}, {crossover - 500.0, 300},
                        {24000.0, 300}, {12000.0, 300},           {8000.0, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitude);
    m_.guidance.speedBandTicks = 0;
    ClearScratchpad();
    // Flying the speed it should be commanded, on the path: PTH, no
    // overspeed, no message.
    const double cas = c.commanded > 400 ? MachCas(c.altitude) : c.commanded;
    for (int tick = 0; tick < 12; ++tick) StepBeforeDesc(ToGoAt(c.altitude), c.altitude, cas);
    EXPECT_EQ(systems_.commandedSpeed, c.commanded);
    EXPECT_EQ(systems_.vnavTargetSpeed, c.commanded);
    EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_PTH);
    EXPECT_EQ(Scratchpad(), "");
  }
}

// The band around the path speed: below the crossover its lower edge is the
// descent CAS, so a CAS that was inside the band of the Mach's own CAS (345
// kt at 24,000 ft) is now above it.
TEST_F(VnavCrossover, BandBelowTheCrossoverIsAroundTheDescentCas) {
  ASSERT_GT(MachCas(24000.0) - 10.0, 330.0);  // 340 kt was inside the band
  for (int tick = 0; tick < 10; ++tick) StepBeforeDesc(ToGoAt(24000.0), 24000.0, 340.0);
  EXPECT_EQ(systems_.pitchSubmode, PITCH_SUBMODE_VNAV_SPD) << "340 kt is above 300 + 15";
  EXPECT_EQ(Scratchpad(), "DRAG REQUIRED");
}

}  // namespace
