// Thrust limits on scripted ticks: the flight-phase limit (takeoff, go-around for
// 10 minutes, continuous, across a counter wrap, back to takeoff on landing), the
// derate wash-out, n1Limit by reference mode, and the go-around N1 target.
#include <gtest/gtest.h>

#include <cmath>

#include "acsys/perf/aero_coefficients.h"
#include "acsys/perf/go_around_cruise_limits.h"
#include "acsys/thrust/autothrottle_modes.h"
#include "common/perf/engine_tables.h"
#include "common/perf/mach_table.h"
#include "common/perf/n1_limits.h"
#include "common/perf/speed_conversions.h"
#include "common/sim/sim_tokens.h"
#include "thrust_fixture.h"

namespace {

constexpr double kPhaseAltitude = 3000;
constexpr double kPhaseOat = 10;
constexpr double kPhaseT2 = 12;

class FlightPhaseLimitTest : public ThrustTest {
 public:
  // The base constructor has already initialised the thrust state with its own 15 degree tokens;
  // these values replace them before the first tick. The inlet temperature token takes degrees
  // divided by 256.
  FlightPhaseLimitTest() {
    panel_.SetToken(simtoken::kOutsideAirTemperature, kPhaseOat);
    panel_.SetToken(simtoken::kInletTemperature, kPhaseT2 / 256);
    panel_.SetToken(simtoken::kAltitudeFt, kPhaseAltitude);
  }
  // The expected limits are narrowed to float like the published ones, so they can be compared
  // exactly. Takeoff and go-around take the outside air temperature, continuous takes the inlet
  // temperature.
  float Takeoff() const { return static_cast<float>(TakeoffN1Limit(kPhaseAltitude, kPhaseOat, 0, 0, 0, 0)); }
  float GoAround() const { return static_cast<float>(GoAroundN1Limit(kPhaseAltitude, kPhaseOat, 0, 0, 0, 0)); }
  float Continuous() const { return static_cast<float>(ContinuousN1Limit(kPhaseAltitude, kPhaseT2, 0, 0, 0, 0)); }
  void Airborne() { InAir(kPhaseAltitude, 0.3, 180); }
};

TEST_F(FlightPhaseLimitTest, TakeoffForTenMinutesAfterLiftoffThenContinuous) {
  // If two of the limits were equal, a wrong phase could pass unnoticed.
  ASSERT_NE(Takeoff(), GoAround());
  ASSERT_NE(Takeoff(), Continuous());
  ASSERT_NE(GoAround(), Continuous());
  // A tick on the ground first, so that the next airborne tick counts as the liftoff.
  Tick();
  EXPECT_EQ(systems_.n1LimitGroundAir, Takeoff());
  Airborne();
  // Ten minutes at 18 ticks a second are 10800 ticks. From 20000 the last case reaches 30802, well
  // short of the wrap.
  const int32_t start = 20000;
  const struct {
    int32_t since;
    float (FlightPhaseLimitTest::*limit)() const;
  } ticks[] = {{0, &FlightPhaseLimitTest::Takeoff},
               {10800, &FlightPhaseLimitTest::Takeoff},
               {10801, &FlightPhaseLimitTest::Takeoff},  // ends after this tick's limit
               {10802, &FlightPhaseLimitTest::Continuous}};
  for (const auto& t : ticks) {
    // TickAt sets the counter 4 short, and Tick adds the 4, so the tick runs at exactly this
    // count.
    TickAt(start + t.since);
    EXPECT_EQ(systems_.n1LimitGroundAir, (this->*t.limit)()) << t.since;
  }
  // Landing: the takeoff limit again.
  panel_.SetToken(simtoken::kOnGround, 1);
  Tick();
  EXPECT_EQ(systems_.n1LimitGroundAir, Takeoff());
}

TEST_F(FlightPhaseLimitTest, GoAroundLimitForTenMinutesAlsoAcrossTheCounterWrap) {
  Tick();
  Airborne();
  // Liftoff is at count 100. The takeoff phase has to run out first, as otherwise its limit would
  // hide the continuous one that the loop returns to.
  TickAt(100);
  TickAt(100 + 10801);  // the takeoff phase ends
  TickAt(100 + 10802);
  ASSERT_EQ(systems_.n1LimitGroundAir, Continuous());
  // 30000 stays below the wrap throughout; from 60000, 10800 ticks on is 70800, which wraps to
  // 5265.
  for (int32_t start : {30000, 60000}) {
    autoflight_.autothrottleMode = AT_MODE_GA;
    TickAt(start);
    EXPECT_EQ(systems_.n1LimitGroundAir, GoAround()) << start;
    // Go-around mode is on for a single tick; the limit must outlast it by time alone.
    autoflight_.autothrottleMode = AT_MODE_SPD;
    TickAt((start + 5000) % 65535);
    EXPECT_EQ(systems_.n1LimitGroundAir, GoAround()) << start;
    // 10800 ticks on (the counter wraps after 65535 at the documented correction).
    TickAt((start + 10800) % 65535);
    EXPECT_EQ(systems_.n1LimitGroundAir, GoAround()) << start;
    // This tick still publishes the go-around limit and then ends the period, so the change shows
    // only on the next one. It also leaves the continuous phase in place for the second start.
    TickAt((start + 10801) % 65535);
    TickAt((start + 10802) % 65535);
    EXPECT_EQ(systems_.n1LimitGroundAir, Continuous()) << start;
  }
}

// With 0x20 alone a derate ends at 12000 ft, that altitude included. Adding 0x40 moves the end for
// derate 1 to 30000 ft, and without 0x20 it remains even at 35000 ft.
TEST_F(ThrustTest, DerateEndsByTheOptionBitsAltitude) {
  const struct {
    uint32_t bits;
    double altitude;
    int32_t derate;
    int32_t after;
  } cases[] = {
      {0x20, 11999, 1, 1}, {0x20, 12000, 1, 0}, {0x20, 12000, 2, 0}, {0x60, 12000, 2, 2},
      {0x60, 29999, 1, 1}, {0x60, 30000, 1, 0}, {0x40, 35000, 1, 1}, {0x00, 35000, 2, 2},
  };
  for (const auto& c : cases) {
    systems_.optionBits = c.bits;
    // The tick may clear the derate, so each case sets it again.
    systems_.derate = c.derate;
    InAir(c.altitude, 0.6, 280);
    Tick();
    EXPECT_EQ(systems_.derate, c.after) << c.bits << " " << c.altitude;
  }
}

TEST_F(ThrustTest, N1LimitByReferenceModeWithTheLimitFlags) {
  const double altitude = 20000, oat = -25, t2 = -5;
  InAir(altitude, 0.7, 300);
  panel_.SetToken(simtoken::kOutsideAirTemperature, oat);
  panel_.SetToken(simtoken::kInletTemperature, t2 / 256);
  antiIce_.wingAntiIce = 1;
  bleed_.bleedState1 = 1;  // the fourth flag
  systems_.derate = 1;
  // The expected values are worked out here, before the loop, so the derate and both flag sources
  // must be set above; the climb limit reads the derate through systems_. An assumed temperature
  // of 2000 means none.
  const struct {
    int32_t reference;
    int32_t assumed;
    double expected;
  } cases[] = {
      {1, 2000, TakeoffN1Limit(altitude, oat, 1, 0, 0, 1)},
      {1, 40, AssumedTemperatureN1(altitude, oat, 40, 1, 0, 0, 1, &model_)},
      {2, 2000, GoAroundN1Limit(altitude, oat, 1, 0, 0, 1)},
      {3, 2000, ClimbN1Limit(altitude, t2, 1, 0, 0, 1, &systems_)},
      {4, 2000, 77.5},  // continuous keeps what its command set
      {5, 2000, CruiseN1Limit(altitude, t2, 1, 0, 0, 1)},
  };
  for (const auto& c : cases) {
    systems_.thrustReferenceMode = c.reference;
    perf_.assumedTemp = c.assumed;
    // Every reference but 4 has to overwrite this marker. 77.5 is exact in a float.
    systems_.n1Limit = 77.5f;
    Tick();
    EXPECT_FLOAT_EQ(systems_.n1Limit, static_cast<float>(c.expected)) << c.reference << " " << c.assumed;
  }
  // Shows that the flags do change the climb limit; otherwise its match above would prove nothing
  // about them.
  EXPECT_NE(ClimbN1Limit(altitude, t2, 1, 0, 0, 1, &systems_), ClimbN1Limit(altitude, t2, 0, 0, 0, 0, &systems_));
}

TEST_F(ThrustTest, GoAroundFlapsOrGlideslopeSelectGoAroundReference) {
  const struct {
    double flap;
    int32_t pitch;
    int32_t reference;
    int32_t after;
  } cases[] = {{2721, 0, 5, 2}, {2720, 0, 5, 5}, {2721, 0, 3, 3}, {2721, 0, 1, 1}, {0, 5, 3, 2}};
  // Flap 2721 is just past the threshold and 2720 is on it. Flaps move only the cruise reference 5
  // here, while pitch mode 5 also moves climb, 3, with the flaps up.
  for (const auto& c : cases) {
    InAir(2500, 0.25, 150);
    panel_.SetToken(simtoken::kFlapHandle, c.flap);
    autoflight_.pitchMode = c.pitch;
    systems_.thrustReferenceMode = c.reference;
    Tick();
    EXPECT_EQ(systems_.thrustReferenceMode, c.after) << c.flap << " " << c.pitch;
  }
  // The last case changed the reference and the limit in one tick, so the reference is settled
  // before the limit is computed.
  EXPECT_FLOAT_EQ(systems_.n1Limit, static_cast<float>(GoAroundN1Limit(2500, 15, 0, 0, 0, 0)));
}

// Net thrust of both engines at an N1, written out from the engine tables.
double NetThrustAt(double n1, double mach, double t2, double tasFps, double dt, double tt,
                   const PerformanceModel& m) {
  // Gross thrust less the drag of taking in the air, for two engines. The speed is in ft/s, and
  // 32.2 turns weight flow into mass flow.
  return 2 * (ThrustFromTable(n1, mach, t2, &m) * m.staticThrust * dt -
              FuelFlowFromTable(n1, mach, t2, &m) * m.inletArea * (tasFps / 32.2) * dt / std::sqrt(tt));
}

// Fault pinned: the go-around target took the inverse pressure ratio of the air
// data as the pressure ratio, so away from sea level it solved for the wrong air.
TEST_F(ThrustTest, GoAroundTargetGivesTheClimbThrustAtThePressureRatio) {
  // Delta 0.5 has the inverse 2, so mixing up the two gives a pressure wrong by a factor of four.
  const double altitude = 18000, oat = -20.66, t2 = -8, cas = 220, delta = 0.5, theta = 0.88;
  InAir(altitude, CasToMach(cas, delta), cas);
  panel_.SetToken(simtoken::kAmbientPressure, delta * 16384);
  panel_.SetToken(simtoken::kOutsideAirTemperature, oat);
  panel_.SetToken(simtoken::kInletTemperature, t2 / 256);
  panel_.SetToken(simtoken::kEngine1N1, 50);
  air_.inversePressureRatio = 1 / delta;
  air_.temperatureRatio = theta;
  air_.grossWeight = 300;
  autoflight_.selectedSpeed = 220;
  systems_.thrustReferenceMode = 2;
  Levers(8000);
  Tick();  // the go-around limit becomes the lever range's top
  autoflight_.autothrottleMode = AT_MODE_N1;
  // Only events from the second tick, the one that steers to the target, may count below.
  panel_.ClearEvents();
  Tick();

  const double mach = CasToMach(cas, delta);
  const double ram = 1 + mach * mach / 5;
  const double dt = std::pow(ram, 3.5) * delta, tt = ram * theta;
  const double tasFps = TasFromMach(mach, theta) * 1.6878056;
  // Pressure in lb/ft2 over gas constant times kelvin, about 0.00136 slug/ft3 here.
  const double density = 2116.2166 * delta / ((oat + 273.15) * 3089.81);
  double induced = 0;
  // Fills induced through the pointer, so it must come before the drag sum.
  LiftCoefficient(&induced, 0, mach, 0, 0, &model_);
  const double drag = tasFps * tasFps * (DragCoefficient(mach, &model_) + induced) * density * 0.5 * 3050;
  // A climb at constant calibrated airspeed also gains true speed, so the climb term is scaled up
  // with Mach; at Mach 0 the factor is 1.
  const double climbShare = 1 + (std::pow(ram, 3.5) - 1) / std::pow(ram, 2.5) - 0.1331841 * mach * mach;
  // Weight times climb rate over speed: 300,000 lb at 2000 ft/min needs 20,000 lb at 500 ft/s,
  // before the factor and the drag.
  const double required = climbShare * 300000 * 2000 / tasFps / 60 + drag;
  const double target = systems_.n1Target;
  // The thrust falls short a quarter percent N1 below the target and exceeds the need a quarter
  // above, so the solution lies between them without being computed here.
  EXPECT_LT(NetThrustAt(target - 0.25, mach, t2, tasFps, dt, tt, model_), required);
  EXPECT_GT(NetThrustAt(target + 0.25, mach, t2, tasFps, dt, tt, model_), required);
  EXPECT_FALSE(ThrottleValues().empty());
}

// Fault pinned: with no speed at all the go-around climb term divided by Mach 0;
// the target is then the fallback N1 and the levers stay.
TEST_F(ThrustTest, GoAroundTargetWithoutSpeedIsTheFallbackAndMovesNothing) {
  Levers(3000);
  autoflight_.selectedSpeed = 0;
  autoflight_.selectedAltitude = 5000;
  Tick();
  autoflight_.autothrottleMode = AT_MODE_GA;
  autoflight_.pitchMode = 7;
  panel_.ClearEvents();
  Tick();
  // The fixture starts with reference 1, so the tick itself selected go-around.
  EXPECT_EQ(systems_.thrustReferenceMode, THRUST_REF_GA);
  EXPECT_FLOAT_EQ(systems_.n1Target, 60.0f);
  EXPECT_TRUE(ThrottleValues().empty());
  EXPECT_TRUE(std::isfinite(systems_.n1Limit));
}

}  // namespace
