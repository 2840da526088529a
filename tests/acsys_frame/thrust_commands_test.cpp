// The thrust reference selections and the takeoff speeds command, called as the
// command mailbox calls them, on the records of the thrust fixture.
#include <gtest/gtest.h>

#include <array>

#include "acsys/perf/go_around_cruise_limits.h"
#include "acsys/thrust/autothrottle_modes.h"
#include "acsys/thrust/thrust_reference_commands.h"
#include "common/perf/n1_limits.h"
#include "common/sim/sim_tokens.h"
#include "thrust_fixture.h"

namespace {

class ThrustCommandTest : public ThrustTest {
 protected:
  ThrustCommandTest() {
    perf_.grossWeight = 300;  // 1000 lb
    perf_.takeoffFlaps = 5;
    perf_.oat = 15;
  }
  std::array<int32_t, 5> Bugs() const {
    return {systems_.speedBugs[0], systems_.speedBugs[1], systems_.speedBugs[2], systems_.speedBugs[3],
            systems_.speedBugs[4]};
  }
  void EnterAssumedTemperatureAndSpeeds() {
    perf_.assumedTemp = 40;
    perf_.assumedTempFahrenheit = 104;
    perf_.v1 = perf_.vr = perf_.v2 = 140;
    perf_.refV1 = perf_.refVr = perf_.refV2 = 141;
  }
  bool TakeoffSpeedsCleared() const {
    return perf_.v1 == 0 && perf_.vr == 0 && perf_.v2 == 0 && perf_.refV1 == 0 && perf_.refVr == 0 &&
           perf_.refV2 == 0;
  }
};

// 300,000 lb with flaps 5: V1 132, VR 140, V2 148; the base speed (the flaps 30
// reference) 140.
TEST_F(ThrustCommandTest, TakeoffSpeedsOnTheGroundAndInTheAir) {
  const struct {
    bool onGround;
    uint32_t bits;
    std::array<int32_t, 5> bugs;
    uint16_t mcpSpeed;
    int32_t speedIsMach;
  } cases[] = {
      {true, 0x08, {132, 140, 180, 200, 220}, 148, 0},
      {true, 0x00, {132, 160, 180, 200, 220}, 148, 0},
      {false, 0x08, {140, 142, 180, 200, 220}, 800, 1},
      {false, 0x00, {140, 160, 180, 200, 220}, 800, 1},
  };
  for (const auto& c : cases) {
    if (c.onGround)
      panel_.SetToken(simtoken::kOnGround, 1);
    else
      InAir(3000, 0.4, 240);
    Tick();
    systems_.optionBits = c.bits;
    autoflight_.speedIsMach = 1;
    autoflight_.selectedSpeed = 800;
    std::memset(systems_.speedBugs, 0, sizeof systems_.speedBugs);
    acsys::SetTakeoffSpeeds(Context());
    EXPECT_EQ(Bugs(), c.bugs) << c.onGround << " " << c.bits;
    EXPECT_EQ(autoflight_.selectedSpeed, c.mcpSpeed);
    EXPECT_EQ(autoflight_.speedIsMach, c.speedIsMach);
  }
}

TEST_F(ThrustCommandTest, TakeoffSpeedsNeedAWeightAndOnTheGroundTheFlaps) {
  Tick();
  const struct {
    float weight;
    int32_t flaps;
    bool set;
  } cases[] = {{0, 5, false}, {300, 0, false}, {300, 5, true}};
  for (const auto& c : cases) {
    perf_.grossWeight = c.weight;
    perf_.takeoffFlaps = c.flaps;
    std::memset(systems_.speedBugs, 0, sizeof systems_.speedBugs);
    acsys::SetTakeoffSpeeds(Context());
    EXPECT_EQ(systems_.speedBugs[4] != 0, c.set) << c.weight << " " << c.flaps;
  }
  pointers_.fmcState = nullptr;
  std::memset(systems_.speedBugs, 0, sizeof systems_.speedBugs);
  acsys::SetTakeoffSpeeds(Context());
  EXPECT_EQ(systems_.speedBugs[4], 0);
}

TEST_F(ThrustCommandTest, ADerateToggleOnTheGroundClearsTheAssumedTemperatureEvenWhenRefused) {
  Tick();
  systems_.thrustReferenceMode = 1;
  autoflight_.autothrottleMode = AT_MODE_N1;  // the takeoff has begun: toggles refused
  EnterAssumedTemperatureAndSpeeds();
  acsys::ToggleDerate1(Context());
  EXPECT_EQ(perf_.assumedTemp, 2000);
  EXPECT_EQ(perf_.assumedTempFahrenheit, 0);
  EXPECT_TRUE(TakeoffSpeedsCleared());
  EXPECT_EQ(systems_.derate, 0);

  // Accepted before the autothrottle flies: 1, off, 2, then 1 over 2.
  autoflight_.autothrottleMode = 1;
  const struct {
    void (*toggle)(const acsys::ThrustContext&);
    int32_t derate;
  } toggles[] = {{acsys::ToggleDerate1, 1}, {acsys::ToggleDerate1, 0}, {acsys::ToggleDerate2, 2},
                 {acsys::ToggleDerate1, 1}};
  for (const auto& t : toggles) {
    t.toggle(Context());
    EXPECT_EQ(systems_.derate, t.derate);
  }
  // Go-around reference: refused.
  systems_.thrustReferenceMode = 2;
  acsys::ToggleDerate2(Context());
  EXPECT_EQ(systems_.derate, 1);

  // In the air the assumed temperature stays.
  InAir(5000, 0.4, 240);
  Tick();
  EnterAssumedTemperatureAndSpeeds();
  systems_.thrustReferenceMode = 3;
  acsys::ToggleDerate2(Context());
  EXPECT_EQ(perf_.assumedTemp, 40);
  EXPECT_EQ(systems_.derate, 2);
}

TEST_F(ThrustCommandTest, ReferenceSelectionsSetModeLimitAndTarget) {
  InAir(12000, 0.5, 260);
  panel_.SetToken(simtoken::kOutsideAirTemperature, -9);
  panel_.SetToken(simtoken::kInletTemperature, -4.0 / 256);
  Tick();
  systems_.derate = 1;  // the climb limit takes it; only TO/GA clears it
  const struct {
    void (*select)(const acsys::ThrustContext&);
    int32_t reference;
    double limit;
  } cases[] = {
      {acsys::SelectClimbThrust, 3, ClimbN1Limit(12000, -4, 0, 0, 0, 0, &systems_)},
      {acsys::SelectContinuousThrust, 4, ContinuousN1Limit(12000, -4, 0, 0, 0, 0)},
      {acsys::SelectCruiseThrust, 5, CruiseN1Limit(12000, -4, 0, 0, 0, 0)},
      {acsys::SelectTakeoffGoAroundThrust, 2, GoAroundN1Limit(12000, -9, 0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    // THR HLD becomes N1, and N1 steers to the new limit.
    autoflight_.autothrottleMode = AT_MODE_THR_HLD;
    systems_.n1Target = 0;
    systems_.derate = 1;
    c.select(Context());
    EXPECT_EQ(systems_.thrustReferenceMode, c.reference);
    EXPECT_FLOAT_EQ(systems_.n1Limit, static_cast<float>(c.limit)) << c.reference;
    EXPECT_EQ(autoflight_.autothrottleMode, AT_MODE_N1);
    EXPECT_FLOAT_EQ(systems_.n1Target, static_cast<float>(c.limit)) << c.reference;
    EXPECT_EQ(systems_.derate, c.reference == 2 ? 0 : 1) << c.reference;
  }
  // Continuous keeps its limit through the ticks.
  acsys::SelectContinuousThrust(Context());
  const float continuous = systems_.n1Limit;
  Tick();
  EXPECT_EQ(systems_.n1Limit, continuous);
}

TEST_F(ThrustCommandTest, TakeoffSelectionOnTheGroundTakesTheAssumedTemperature) {
  Tick();
  autoflight_.autothrottleMode = AT_MODE_THR_HLD;
  perf_.assumedTemp = 35;
  systems_.derate = 2;
  acsys::SelectTakeoffGoAroundThrust(Context());
  EXPECT_EQ(systems_.thrustReferenceMode, THRUST_REF_TO);
  EXPECT_FLOAT_EQ(systems_.n1Limit, static_cast<float>(AssumedTemperatureN1(0, 15, 35, 0, 0, 0, 0, &model_)));
  EXPECT_EQ(autoflight_.autothrottleMode, AT_MODE_THR_HLD);  // only in the air
  EXPECT_EQ(systems_.derate, 0);
}

TEST_F(ThrustCommandTest, AssumedTemperatureStepsFromTheOutsideAirTemperature) {
  Tick();  // on the ground at 15 C
  systems_.thrustReferenceMode = 1;
  const struct {
    int32_t before;
    int step;
    int32_t after;
  } cases[] = {
      {2000, -1, 2000},  // none: a step down does nothing
      {2000, +1, 16},    // none: a step up starts 1 C above the outside air
      {10, +1, 16},      // at or below the outside air: the same
      {30, +1, 31},
      {30, -1, 29},
      {16, -1, 2000},    // not above the outside air: none
      {65, +1, 65},      // at most 65
  };
  for (const auto& c : cases) {
    perf_.assumedTemp = c.before;
    acsys::StepAssumedTemperature(Context(), c.step);
    EXPECT_EQ(perf_.assumedTemp, c.after) << c.before << " " << c.step;
  }
  // Only with the takeoff reference.
  systems_.thrustReferenceMode = 3;
  perf_.assumedTemp = 30;
  acsys::StepAssumedTemperature(Context(), 1);
  EXPECT_EQ(perf_.assumedTemp, 30);
}

}  // namespace
