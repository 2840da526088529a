// The segment predictions on the sample aircraft: the atmosphere and speed
// state against the textbook formulas, forecast winds, the wind triangle, the
// deceleration distance, cruise fuel flow and the four integrators, with the
// degenerate inputs that used to divide by zero or never end.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>

#include "common/geo/angle_units.h"
#include "common/perf/isa_airspeeds.h"
#include "common/perf/n1_limits.h"
#include "common/perf/speed_conversions.h"
#include "fmcore/guidance/climb_distance_memo.h"
#include "fmcore/guidance/level_thrust_search.h"
#include "fmcore/guidance/point_mass.h"
#include "fmcore/guidance/segment_predictions.h"
#include "fmcore/guidance/speed_schedules.h"
#include "tests/fmcore_guidance/guidance_fixture.h"

namespace {

// ISA in SI units, written from the definitions: lapse 6.5 K/km to 11 km, then
// isothermal; g0 9.80665, R 287.05287.
struct Isa {
  double temperature, pressureRatio, densitySlugFt3;
};
Isa IsaAt(double feet) {
  const double h = feet * 0.3048, g0 = 9.80665, r = 287.05287, t0 = 288.15, lapse = 0.0065;
  const double tropopause = 11000.0;  // 36089.24 ft
  const double rho0 = 1.225 / 515.378818;  // kg/m^3 to slug/ft^3
  if (h <= tropopause) {
    const double t = t0 - lapse * h;
    const double p = std::pow(t / t0, g0 / (lapse * r));
    return {t, p, rho0 * p * t0 / t};
  }
  const double t11 = t0 - lapse * tropopause;
  const double p11 = std::pow(t11 / t0, g0 / (lapse * r));
  const double p = p11 * std::exp(-g0 / (r * t11) * (h - tropopause));
  return {t11, p, rho0 * p * t0 / t11};
}

TEST(SegmentAtmosphere, MatchesTheStandardAtmosphere) {
  for (double h : {0.0, 5000.0, 18000.0, 30000.0, 36089.24, 36089.25, 39000.0, 45000.0}) {
    const Atmosphere a = AtmosphereAt(h);
    const Isa isa = IsaAt(h);
    EXPECT_NEAR(a.temperatureK, isa.temperature, 0.01) << h;
    EXPECT_NEAR(a.delta, isa.pressureRatio, 2e-5) << h;
    EXPECT_NEAR(a.density / isa.densitySlugFt3, 1.0, 2e-4) << h;
    EXPECT_DOUBLE_EQ(a.theta, a.temperatureK / 288.15) << h;
  }
  // At the boundary both forms of the pressure ratio agree and the temperature is the stored value.
  const Atmosphere top = AtmosphereAt(36089.24);
  EXPECT_EQ(top.temperatureK, 216.64999999999998);
  EXPECT_NEAR(top.delta, 6.6832396 / 29.92126, 1e-6);
}

TEST(SegmentAtmosphere, EnergyShareSwitchesAt37000FeetNotTheTropopause) {
  const double m2 = 0.8 * 0.8;
  EXPECT_NEAR(SpeedStateAt(0.8, 37000, AtmosphereAt(37000)).energyShare, 1.0 - 0.1331841 * m2, 1e-12);
  EXPECT_EQ(SpeedStateAt(0.8, 37001, AtmosphereAt(37001)).energyShare, 1.0);
  EXPECT_NEAR(SpeedStateAt(0.8, 36000, AtmosphereAt(36000)).energyShare, 1.0 - 0.1331841 * m2, 1e-12);

  // A CAS: the divisor as 1 + 0.7 M^2 (P / (Q 0.7 M^2) - 0.190263), from its definition.
  for (double h : {10000.0, 37000.0}) {
    const SpeedState s = SpeedStateAt(250.0, h, AtmosphereAt(h));
    const double k = 1.0 + s.mach * s.mach / 5.0, p = std::pow(k, 3.5) - 1.0, q = std::pow(k, 2.5);
    EXPECT_NEAR(s.energyShare, 1.0 + 0.7 * s.mach * s.mach * (p / (q * 0.7 * s.mach * s.mach) - 0.190263), 1e-12);
  }
  const SpeedState above = SpeedStateAt(250.0, 39000, AtmosphereAt(39000));
  const double k = 1.0 + above.mach * above.mach / 5.0;
  EXPECT_NEAR(above.energyShare, 1.0 + (std::pow(k, 3.5) - 1.0) / std::pow(k, 2.5), 1e-12);
  // The slowest CAS still gives a finite divisor near 1 (the written form divides by M^2).
  const SpeedState slow = SpeedStateAt(1.0, 0, AtmosphereAt(0));
  EXPECT_TRUE(std::isfinite(slow.energyShare));
  EXPECT_NEAR(slow.energyShare, 1.0, 1e-5);
  EXPECT_FALSE(SpeedStateAt(0.0, 0, AtmosphereAt(0)).valid);
}

RouteLeg LegWithWinds(std::initializer_list<LegWind> winds) {
  RouteLeg leg{};
  for (LegWind& w : leg.winds) w = LegWind{-1000, -1, 0, -2000, 0};
  int i = 0;
  for (const LegWind& w : winds) leg.winds[i++] = w;
  return leg;
}

TEST(ForecastWind, InterpolatesScalesAndSkipsEmptyEntries) {
  struct Case {
    const char* what;
    RouteLeg leg;
    int32_t altitude;
    int32_t direction, speed;
  };
  const LegWind low{10000, 50, 270, -2000, 0}, high{20000, 70, 90, -2000, 0};
  const Case cases[] = {
      {"between", LegWithWinds({low, high}), 15000, 360, 60},
      {"exact", LegWithWinds({low, high}), 20000, 90, 70},
      {"below the lowest", LegWithWinds({low, high}), 5000, 270, 25},
      {"above the highest", LegWithWinds({low, high}), 30000, 90, 70},
      {"speed -1 ignored at its altitude", LegWithWinds({low, {15000, -1, 180, -2000, 0}, high}), 15000, 360, 60},
      {"none", LegWithWinds({}), 15000, 0, 0},
      // An only entry at 0 ft used to scale by altitude / 0.
      {"only entry at 0 ft", LegWithWinds({{0, 20, 100, -2000, 0}}), -500, 100, 20},
  };
  for (const Case& c : cases) {
    int32_t dir = -1, spd = -1;
    WindAtAltitude(&c.leg, c.altitude, &dir, &spd);
    EXPECT_EQ(dir, c.direction) << c.what;
    EXPECT_EQ(spd, c.speed) << c.what;
  }
  int32_t dir = -1, spd = -1;
  WindAtAltitude(nullptr, 15000, &dir, &spd);
  EXPECT_EQ(dir, 0);
  EXPECT_EQ(spd, 0);

  const RouteLeg two = LegWithWinds({low, high});
  EXPECT_DOUBLE_EQ(WindSpeedGradient(&two, 15000), 20.0 / 10000.0);
  EXPECT_DOUBLE_EQ(WindSpeedGradient(&two, 20000), 0.0);
  EXPECT_DOUBLE_EQ(WindSpeedGradient(&two, 25000), 0.0);
  EXPECT_DOUBLE_EQ(WindSpeedGradient(&two, 5000), 50.0 / 10000.0);
  EXPECT_DOUBLE_EQ(WindSpeedGradient(nullptr, 5000), 0.0);
  const RouteLeg ground = LegWithWinds({{0, 20, 100, -2000, 0}});
  EXPECT_DOUBLE_EQ(WindSpeedGradient(&ground, -500), 0.0);
}

// Ground speed by vectors: the air vector of length TAS that, added to the
// wind, points along the track.
double WindTriangleGroundSpeed(double trackDeg, double tas, double windFromDeg, double windSpeed) {
  const double t = geo::kFullPiAngles.ToRadians(trackDeg), w = geo::kFullPiAngles.ToRadians(windFromDeg + 180.0);
  const double wn = windSpeed * std::cos(w), we = windSpeed * std::sin(w);
  const double along = wn * std::cos(t) + we * std::sin(t);
  const double cross = -wn * std::sin(t) + we * std::cos(t);
  return along + std::sqrt(tas * tas - cross * cross);
}

TEST(GroundSpeedTriangle, AgreesWithTheVectorSolution) {
  EXPECT_EQ(GroundSpeed(90, 300, 270, 1.0), 300.0);   // 1 kt: no wind
  EXPECT_NEAR(GroundSpeed(90, 300, 90, 30), 270.0, 1e-9);  // straight headwind
  EXPECT_NEAR(GroundSpeed(250, 300, 250, 30), 270.0, 1e-9);
  struct Case {
    double track, tas, from, speed;
  };
  for (const Case& c : {Case{90, 300, 360, 30}, Case{10, 450, 300, 120}, Case{350, 250, 20, 60},
                        Case{200, 480, 90, 150}, Case{181, 300, 179, 80}, Case{45, 150, 315, 70}}) {
    EXPECT_NEAR(GroundSpeed(c.track, c.tas, c.from, c.speed), WindTriangleGroundSpeed(c.track, c.tas, c.from, c.speed),
                1.0)  // two passes of the heading correction converge to within a knot
        << c.track << " " << c.from << "/" << c.speed;
  }
}

class SegmentPredictions : public GuidanceTest {
 protected:
  // A leg along 090 true with one wind at every altitude.
  RouteLeg WindLeg(int32_t from, int32_t speed) {
    RouteLeg leg = LegWithWinds({{0, speed, from, -2000, 0}, {45000, speed, from, -2000, 0}});
    leg.course = static_cast<float>(3.141592654 / 2);
    leg.constraintFlags = NO_CONSTRAINT;
    return leg;
  }
};

TEST_F(SegmentPredictions, GroundSpeedAtAltitudeFliesTheLegWind) {
  const double tas = GroundSpeedAtAltitude(280, 20000, nullptr);
  EXPECT_NEAR(tas, IsaCasToTas(280, 20000), 0.5);
  const RouteLeg head = WindLeg(90, 50);
  EXPECT_NEAR(GroundSpeedAtAltitude(280, 20000, &head), tas - 50, 1e-6);
  EXPECT_EQ(GroundSpeedAtAltitude(0, 20000, &head), 1.0);
  const RouteLeg storm = WindLeg(90, 900);  // a headwind beyond the airspeed: the floor
  EXPECT_EQ(GroundSpeedAtAltitude(280, 20000, &storm), 1.0);
  EXPECT_EQ(WindGradientDistanceRatio(280, 20000, nullptr), 1.0);
  EXPECT_NEAR(WindGradientDistanceRatio(280, 20000, &head), tas / (tas - 50), 1e-6);  // no shear: TAS / GS
}

// Fault: a headwind of 30 kt at 5000 ft, 88 kt at 8000 ft and 13 kt at 11000 ft
// (a generated flight's forecast). The shear term stretched the 76-kt headwind
// at 7500 ft 3.5 times, to an effective ground speed of a few knots and a path
// near vertical over the ground; above 8000 ft, where the wind falls with
// height, it turned the headwind into a tailwind. The wind it gives is never
// turned around and never stronger than the strongest forecast; a mild shear
// keeps the term as it is.
TEST_F(SegmentPredictions, TheShearTermStaysWithinTheForecastWinds) {
  const double half = 3.141592654 / 2;
  RouteLeg strong = LegWithWinds({{5000, 30, 90, -2000, 0}, {8000, 88, 90, -2000, 0}, {11000, 13, 90, -2000, 0}});
  strong.course = static_cast<float>(half);
  strong.constraintFlags = NO_CONSTRAINT;
  RouteLeg mild = LegWithWinds({{5000, 30, 90, -2000, 0}, {15000, 40, 90, -2000, 0}});
  mild.course = static_cast<float>(half);
  mild.constraintFlags = NO_CONSTRAINT;
  struct Case {
    const RouteLeg* leg;
    int32_t altitude;
  };
  const Case cases[] = {{&strong, 6000}, {&strong, 7500}, {&strong, 9000}, {&strong, 10500}, {&mild, 10000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.altitude);
    const double tas = GroundSpeedAtAltitude(250, c.altitude, nullptr);
    const double local = tas - GroundSpeedAtAltitude(250, c.altitude, c.leg);  // the headwind there
    const double effective = tas / WindGradientDistanceRatio(250, c.altitude, c.leg);
    EXPECT_LE(effective, tas + 1e-9) << "a headwind stays a headwind";
    EXPECT_GE(effective, tas - 88.0 - 1e-9) << "never more than the strongest forecast headwind";
    if (c.leg == &mild) {
      // 1 kt per 1000 ft: the term as it stands, 1 + 0.001 x 350 x 0.37 times the headwind.
      EXPECT_NEAR(tas - effective, local * (1.0 + 0.001 * 350.0 * 0.37), 1e-6);
    }
  }
}

TEST_F(SegmentPredictions, DecelerationDistanceIsClampedAndAddsFlapsAt170) {
  const double down = DecelerationDistance(300, 10000, 300, 240, 0.0, &systems_);
  EXPECT_GT(down, 1.0);
  EXPECT_LT(down, 20.0);
  EXPECT_EQ(DecelerationDistance(300, 10000, 240, 300, 0.0, &systems_), 1.0);  // accelerating
  EXPECT_EQ(DecelerationDistance(300, 10000, 340, 200, 0.2, &systems_), 1.0);  // a steep dive never slows
  // A path little shallower than idle slows very gently: the distance caps at 20.
  const double balanced = -IdleDescentGradientAtSpeed(300, 10000, 270, &systems_) * 0.97;
  EXPECT_EQ(DecelerationDistance(300, 10000, 300, 240, balanced, &systems_), 20.0);
  // Flap drag from 170 kt down: 170 decelerates sooner than 171 despite the extra knot.
  EXPECT_LT(DecelerationDistance(300, 3000, 250, 170, 0.0, &systems_),
            DecelerationDistance(300, 3000, 250, 171, 0.0, &systems_) - 0.1);
  // No thrust, no drag, no gradient: no acceleration at all used to give 0/0.
  PerformanceModel empty{};
  systems_.performanceData = &empty;
  EXPECT_EQ(DecelerationDistance(300, 10000, 250, 250, 0.0, &systems_), 1.0);
  EXPECT_EQ(DecelerationDistance(300, 10000, 0, 250, 0.0, &systems_), 1.0);
}

// Whether idle slows the aircraft on a gradient tells a real deceleration
// distance from the lower clamp a dive that never slows gets: on each side of
// the gradient where idle just holds the speed.
TEST_F(SegmentPredictions, IdleSlowsOnGradientsShallowerThanIdleOnly) {
  const double idle = -IdleDescentGradientAtSpeed(300, 10000, 270, &systems_);
  struct Case {
    double gradient;
    bool slows;
  } cases[] = {{0.0, true}, {0.025, true}, {idle * 0.9, true}, {idle * 1.1, false}, {0.2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gradient);
    EXPECT_EQ(IdleSlowsOnGradient(300, 10000, 300, 240, c.gradient, &systems_), c.slows);
    if (!c.slows) { EXPECT_EQ(DecelerationDistance(300, 10000, 300, 240, c.gradient, &systems_), 1.0); }
  }
  EXPECT_FALSE(IdleSlowsOnGradient(300, 10000, 240, 300, 0.0, &systems_)) << "speeding up is no slowing";
}

TEST_F(SegmentPredictions, CruiseFuelFlowBalancesDragUpToTheContinuousLimit) {
  const double tas = IsaMachToTas(0.8, 35000);
  const double light = CruiseFuelFlow(tas, 35000, 250, &model_);
  const double heavy = CruiseFuelFlow(tas, 35000, 350, &model_);
  EXPECT_LT(light, heavy);
  // A twin of about 350,000 lb burns some 8-14 thousand lb an hour at M.80.
  EXPECT_GT(heavy, 8.0);
  EXPECT_LT(heavy, 14.0);
  // Far too heavy for the level: both at the continuous thrust, the same flow.
  EXPECT_EQ(CruiseFuelFlow(tas, 43000, 700, &model_), CruiseFuelFlow(tas, 43000, 900, &model_));
  EXPECT_EQ(CruiseFuelFlow(tas, 35000, 350, nullptr), 0.0);
}

// The level-flight N1 search as the crew's tables define it: down a whole
// percent from the continuous limit while the thrust covers the drag, then up
// a tenth until it exceeds it; the flow at the net thrust found.
double SteppedSearchFlow(double tas, double altitude, double weight, const PerformanceModel& model) {
  const Atmosphere air = AtmosphereAt(altitude);
  const double mach = TasToMach(tas, air.theta);
  const double k = 1.0 + mach * mach / 5.0;
  const double tat = k * air.theta * 288.15 - 273.15;
  const double deltaT = std::pow(k, 3.5) * air.delta;
  const double v = tas * kFtPerSecPerKt;
  const double drag = DragAt(model, air, mach, v, weight * 1000.0, 0.0);
  auto thrustAt = [&](double n1) { return NetThrust(model, n1, mach, tat, deltaT, k * air.theta, v); };
  double n1 = ContinuousN1Limit(altitude, tat, 0, 0, 0, 0);
  double thrust = thrustAt(n1);
  if (drag <= thrust) {
    while (n1 > 50.0 && thrust >= drag) thrust = thrustAt(n1 -= 1.0);
    while (n1 < 115.0 && thrust <= drag) thrust = thrustAt(n1 += 0.1);
  }
  return thrust * kFuelPerThrust / 1000.0;
}

// The search probes few N1s where the net thrust rises with N1, and must land
// on the stepped search's very N1 (bit for bit: the predictions are compared
// run to run); with inlets so large that the ram drag outgrows the thrust it
// steps as before.
TEST_F(SegmentPredictions, CruiseFuelFlowIsTheSteppedSearchsFlow) {
  PerformanceModel ramHeavy = model_;
  ramHeavy.inletArea *= 40.0;
  const PerformanceModel* models[] = {&model_, &ramHeavy};
  for (const PerformanceModel* model : models) {
    int differing = 0, cases = 0, rising = 0;
    for (double tas = 140.0; tas <= 560.0; tas += 7.3)
      for (double altitude = 0.0; altitude <= 45000.0; altitude += 730.0) {
        const Atmosphere air = AtmosphereAt(altitude);
        const double mach = TasToMach(tas, air.theta), k = 1.0 + mach * mach / 5.0;
        if (NetThrustAtCondition(*model, mach, k * air.theta * 288.15 - 273.15, std::pow(k, 3.5) * air.delta,
                                 k * air.theta, tas * kFtPerSecPerKt)
                .RisesWithN1())
          ++rising;
        for (double weight : {180.0, 260.0, 330.0, 412.5}) {
          ++cases;
          if (CruiseFuelFlow(tas, altitude, weight, model) != SteppedSearchFlow(tas, altitude, weight, *model))
            ++differing;
        }
      }
    EXPECT_EQ(differing, 0) << "of " << cases;
    // Both ways are taken: probing on the sample aircraft, stepping where the
    // ram drag outgrows the thrust.
    if (model == &model_) { EXPECT_GT(rising, 0); }
    else EXPECT_LT(rising, cases / 4);
  }
}

// Where the net thrust rises with N1, both tables' row found once gives the
// very thrust of each table looked up alone, over the N1s a search probes and
// beyond the tables' ends.
TEST_F(SegmentPredictions, NetThrustWhereRisingIsTheSameThrust) {
  int differing = 0, rising = 0;
  for (double mach = 0.1; mach <= 0.9; mach += 0.07)
    for (double altitude = 0.0; altitude <= 43000.0; altitude += 3100.0) {
      const Atmosphere air = AtmosphereAt(altitude);
      const double k = 1.0 + mach * mach / 5.0;
      const NetThrustAtCondition thrustAt(model_, mach, k * air.theta * 288.15 - 273.15,
                                          std::pow(k, 3.5) * air.delta, k * air.theta,
                                          mach * 661.4786 * std::sqrt(air.theta) * kFtPerSecPerKt);
      if (!thrustAt.RisesWithN1()) continue;
      ++rising;
      for (double n1 = -10.0; n1 <= 130.0; n1 += 0.7)
        if (thrustAt.WhereRising(n1) != thrustAt(n1)) ++differing;
    }
  EXPECT_GT(rising, 0);
  EXPECT_EQ(differing, 0);
}

// A walk's N1 searches start where the one before stopped; wherever that was
// (a search of another condition, none, or past either end), each finds the
// very flow of a search without it.
TEST_F(SegmentPredictions, CruiseFuelFlowFromAnotherSearchsStopIsTheSameFlow) {
  const LevelThrustHint starts[] = {{-1, -1}, {0, 0}, {1, 1}, {6, 9}, {30, 15}, {400, 400}};
  LevelThrustHint walked;  // carried on from case to case, as a walk does
  int differing = 0, cases = 0;
  for (double tas = 180.0; tas <= 520.0; tas += 23.7)
    for (double altitude = 2000.0; altitude <= 43000.0; altitude += 1910.0)
      for (double weight : {200.0, 290.0, 380.0}) {
        const double flow = CruiseFuelFlow(tas, altitude, weight, &model_);
        ++cases;
        if (CruiseFuelFlow(tas, altitude, weight, &model_, &walked) != flow) ++differing;
        for (LevelThrustHint start : starts)
          if (CruiseFuelFlow(tas, altitude, weight, &model_, &start) != flow) ++differing;
      }
  EXPECT_EQ(differing, 0) << "of " << cases;
  EXPECT_GE(walked.down, 0);  // the walk's searches probed
}

TEST_F(SegmentPredictions, IdleGradientsDescendAndFloorWithoutASpeed) {
  const double g = IdleDescentGradient(m_.perfAct, 300, 30000, &systems_);
  EXPECT_LT(g, -0.03);
  EXPECT_GT(g, -0.09);
  EXPECT_EQ(g, IdleDescentGradientAtSpeed(300, 30000, DescentTargetSpeed(m_.perfAct, 30000), &systems_));
  EXPECT_EQ(IdleDescentGradientAtSpeed(300, 30000, 0.0, &systems_), -kMinIdleGradient);
  EXPECT_EQ(IdleDescentGradient(m_.perfAct, 300, 30000, nullptr), 0.0);
}

TEST_F(SegmentPredictions, AvailableVerticalSpeedFromTheAirData) {
  const Atmosphere air = AtmosphereAt(20000);
  airData_.altitude = 20000;
  airData_.inversePressureRatio = 1.0 / air.delta;
  airData_.outsideAirTemperature = air.temperatureK - 273.15;
  airData_.density = air.density;
  airData_.grossWeight = 300;
  airData_.totalThrust = 0;
  const double idle = AvailableVerticalSpeed(280, &systems_);
  EXPECT_LT(idle, -1000);
  airData_.totalThrust = 40000;
  EXPECT_GT(AvailableVerticalSpeed(280, &systems_), 0.0);
  airData_.gearPosition = 16384;  // gear down: more drag, less climb
  EXPECT_LT(AvailableVerticalSpeed(280, &systems_), AvailableVerticalSpeed(280, nullptr) + 1e9);
  EXPECT_EQ(AvailableVerticalSpeed(280, nullptr), 0.0);
}

// Minutes, distance (nm) of one idle descent step of `feet` at h, the rate
// scaled by `share`, flown at the true airspeed without wind.
struct Step {
  double minutes, nm;
};
Step IdleStep(const FmcModule& m, const SystemsRecord& s, double weight, double h, double feet, double share) {
  const double speed = DescentTargetSpeed(m.perfAct, h);
  const double tas = GroundSpeedAtAltitude(speed, static_cast<int32_t>(h), nullptr);
  const double rate = IdleDescentGradientAtSpeed(weight, h, speed, &s) * tas * kFtPerSecPerKt * 60.0 * share;
  const double minutes = std::fabs(feet / rate);
  return {minutes, minutes * tas / 60.0};
}

TEST_F(SegmentPredictions, IntegrateDescentStepsAreTheSumOfItsSteps) {
  const double top = 30000;
  double dist = 0, time = 0, fuel = 0;
  // One 50-ft step from a quarter of the idle rate.
  IntegrateDescent(m_.perfAct, 300, top, top - 50, &dist, &time, &fuel, &systems_, nullptr, nullptr);
  const Step first = IdleStep(m_, systems_, 300, top, 50, 0.25);
  EXPECT_NEAR(time * 60.0, first.minutes, 1e-9);
  EXPECT_NEAR(dist, first.nm, 1e-9);

  // 1200 ft: twenty 50-ft steps at a growing share of the rate, then one of 200.
  IntegrateDescent(m_.perfAct, 300, top, top - 1200, &dist, &time, &fuel, &systems_, nullptr, nullptr);
  double minutes = 0, nm = 0;
  for (int i = 0; i < 20; ++i) {
    const Step s = IdleStep(m_, systems_, 300, top - 50 * i, 50, 0.25 + 0.75 * (50.0 * i) / 1000.0);
    minutes += s.minutes;
    nm += s.nm;
  }
  const Step last = IdleStep(m_, systems_, 300, top - 1000, 200, 1.0);
  EXPECT_NEAR(time * 60.0, minutes + last.minutes, 1e-9);
  EXPECT_NEAR(dist, nm + last.nm, 1e-9);
  EXPECT_GT(fuel, 0.0);

  IntegrateDescent(m_.perfAct, 300, 10000, 10000, &dist, &time, &fuel, &systems_, nullptr, nullptr);
  EXPECT_EQ(dist + time + fuel, 0.0);
  IntegrateDescent(m_.perfAct, 300, 30000, 10000, &dist, &time, &fuel, nullptr, nullptr, nullptr);
  EXPECT_EQ(dist + time + fuel, 0.0);
}

TEST_F(SegmentPredictions, IntegrateDescentDeceleratesOnceToTheRestriction) {
  double dist = 0, time = 0, fuel = 0, plainDist = 0, plainTime = 0;
  m_.perfAct.descentTransitionSpeed = 250;  // 250 below 10000
  // Without a restriction record the profile still flies 250 below 10000 ft but
  // takes no deceleration step.
  IntegrateDescent(m_.perfAct, 300, 14000, 6000, &plainDist, &plainTime, &fuel, &systems_, nullptr, nullptr);
  IntegrateDescent(m_.perfAct, 300, 14000, 6000, &dist, &time, &fuel, &systems_, &m_.perfAct, nullptr);
  // The deceleration flies about (300 - 250 kt) at -500 ft/min: minutes more, never less.
  EXPECT_GT(time, plainTime + 0.5 / 60.0);
  EXPECT_GT(dist, plainDist);
  EXPECT_LT(time, plainTime + 10.0 / 60.0);

  // A descent that starts below the restriction used to step back up to it,
  // adding time and distance: it now has nothing to decelerate for.
  IntegrateDescent(m_.perfAct, 300, 9000, 5000, &plainDist, &plainTime, &fuel, &systems_, nullptr, nullptr);
  IntegrateDescent(m_.perfAct, 300, 9000, 5000, &dist, &time, &fuel, &systems_, &m_.perfAct, nullptr);
  EXPECT_DOUBLE_EQ(dist, plainDist);
  EXPECT_DOUBLE_EQ(time, plainTime);
}

TEST_F(SegmentPredictions, IntegrateClimbTakes500FootStepsAndTrimsTheLast) {
  double d[4] = {}, t[4] = {}, f[4] = {};
  IntegrateClimb(m_.perfAct, 350, 0, 1200, &d[0], &t[0], &f[0], &systems_, nullptr, nullptr);
  IntegrateClimb(m_.perfAct, 350, 0, 500, &d[1], &t[1], &f[1], &systems_, nullptr, nullptr);
  IntegrateClimb(m_.perfAct, 350, 500, 1000, &d[2], &t[2], &f[2], &systems_, nullptr, nullptr);
  IntegrateClimb(m_.perfAct, 350, 1000, 1500, &d[3], &t[3], &f[3], &systems_, nullptr, nullptr);
  // Three steps with 0.6 of the last one taken off.
  EXPECT_NEAR(d[0], d[1] + d[2] + 0.4 * d[3], 1e-12);
  EXPECT_NEAR(t[0], t[1] + t[2] + 0.4 * t[3], 1e-12);
  EXPECT_NEAR(f[0], f[1] + f[2] + 0.4 * f[3], 1e-12);
  IntegrateClimb(m_.perfAct, 350, 1000, 1040, &d[0], &t[0], &f[0], &systems_, nullptr, nullptr);  // under 50 ft
  EXPECT_EQ(d[0] + t[0] + f[0], 0.0);
}

TEST_F(SegmentPredictions, ClimbToCruiseIsPlausibleOnTheSampleAircraft) {
  RouteRecord route{};
  route.originRunway.runwayLength = 10000;
  route.originRunway.elevation = 500;
  m_.perfAct.v2 = 150;
  double dist = 0, time = 0, fuel = 0;
  IntegrateClimb(m_.perfAct, 350, 1500, 35000, &dist, &time, &fuel, &systems_, nullptr, &route);
  // A large twin at 350,000 lb climbs to FL350 in some 20-30 minutes over
  // 100-180 nm (about 300-360 kt over the ground on average) on 7-12 klb of fuel.
  EXPECT_GT(dist, 100.0);
  EXPECT_LT(dist, 180.0);
  EXPECT_GT(time * 60.0, 20.0);
  EXPECT_LT(time * 60.0, 30.0);
  EXPECT_GT(fuel, 7.0);
  EXPECT_LT(fuel, 12.0);
}

// A climb over a distance kept by a pass serves a later pass the very climb;
// a climb that differs in anything it reads (the cap, the weight, the start,
// the distance, the leg's course or winds, still air) is flown afresh.
TEST_F(SegmentPredictions, KeptClimbsServeOnlyTheSameClimb) {
  RouteLeg windy{};
  windy.course = 1.2f;
  for (int k = 0; k < 4; ++k) windy.winds[k] = LegWind{5000 + 10000 * k, 20 + 15 * k, 200 + 40 * k, -2000, 1};
  windy.windCount = 4;
  RouteLeg turned = windy;
  turned.course = 2.9f;
  RouteLeg calmer = windy;
  calmer.winds[0].speed = 5;
  struct Case {
    const char* name;
    double weight, start, distance;
    int32_t cap;
    const RouteLeg* leg;
  };
  const Case cases[] = {{"kept", 350, 5000, 30, 0, &windy},      {"capped", 350, 5000, 30, 240, &windy},
                        {"lighter", 340, 5000, 30, 0, &windy},   {"higher", 350, 5500, 30, 0, &windy},
                        {"farther", 350, 5000, 31, 0, &windy},   {"turned", 350, 5000, 30, 0, &turned},
                        {"calmer", 350, 5000, 30, 0, &calmer},   {"still air", 350, 5000, 30, 0, nullptr}};
  ClimbDistanceMemo memo;
  const auto climb = [&](const Case& c, ClimbDistanceMemo* kept) {
    PerfRecord speeds = m_.perfAct;
    speeds.climbSpeedCapActive = c.cap != 0 ? 1 : 0;
    speeds.climbSpeedCap = c.cap != 0 ? c.cap : 400;
    double alt = 0, time = 0, fuel = 0;
    IntegrateClimbDistance(speeds, c.weight, c.start, c.distance, &alt, &time, &fuel, &systems_, c.leg, nullptr,
                           kept);
    return std::array<double, 3>{alt, time, fuel};
  };
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) EXPECT_EQ(climb(c, &memo), climb(c, nullptr)) << c.name << " pass " << pass;
  // Each case its own climb: the second pass found every one kept.
  for (const Case& c : cases) {
    PerfRecord speeds = m_.perfAct;
    speeds.climbSpeedCapActive = c.cap != 0 ? 1 : 0;
    speeds.climbSpeedCap = c.cap != 0 ? c.cap : 400;
    EXPECT_NE(memo.Find(ClimbDistanceMemo::Of(speeds, c.weight, c.start, c.distance, &systems_, c.leg, nullptr)),
              nullptr)
        << c.name;
  }
  // Every case climbs otherwise than the first: a climb served another's
  // would not have matched its own above.
  for (const Case& c : cases) {
    if (&c != &cases[0]) {
      EXPECT_NE(climb(c, nullptr), climb(cases[0], nullptr)) << c.name;
    }
  }
}

TEST_F(SegmentPredictions, IdleDescentIsPlausibleOnTheSampleAircraft) {
  m_.perfAct.descentTransitionSpeed = 250;  // 250/10000
  double dist = 0, time = 0, fuel = 0;
  IntegrateDescent(m_.perfAct, 300, 35000, 0, &dist, &time, &fuel, &systems_, &m_.perfAct, nullptr);
  // The rule of thumb for an idle descent: about 3 nm per 1000 ft.
  EXPECT_NEAR(dist / 35.0, 3.0, 0.75);
  EXPECT_GT(time * 60.0, 15.0);
  EXPECT_LT(time * 60.0, 35.0);
}

TEST_F(SegmentPredictions, DistanceIntegratorsClimbOrDescendOverTheDistance) {
  double alt = 0, time = 0, fuel = 0;
  IntegrateClimbDistance(m_.perfAct, 350, 5000, 30, &alt, &time, &fuel, &systems_, nullptr, nullptr);
  EXPECT_GT(alt, 12000);  // 1500-3500 ft/min at 250 kt
  EXPECT_LT(alt, 24000);
  double climbedDist = 0, t2 = 0, f2 = 0;
  IntegrateClimb(m_.perfAct, 350, 5000, alt, &climbedDist, &t2, &f2, &systems_, nullptr, nullptr);
  EXPECT_NEAR(climbedDist, 30.0, 1.5);  // the two integrators agree on the climb

  IntegrateDescentDistance(m_.perfAct, 300, 30000, 30, &alt, &time, &fuel, &systems_, nullptr);
  EXPECT_LT(alt, 25000);
  EXPECT_GT(alt, 18000);
  double descentDist = 0;
  IntegrateDescent(m_.perfAct, 300, 30000, alt, &descentDist, &t2, &f2, &systems_, nullptr, nullptr);
  EXPECT_NEAR(descentDist, 30.0, 3.0);

  IntegrateDescentDistance(m_.perfAct, 300, 30000, 1.0, &alt, &time, &fuel, &systems_, nullptr);
  EXPECT_EQ(alt, 30000);
  EXPECT_EQ(time + fuel, 0.0);
  IntegrateClimbDistance(m_.perfAct, 350, 5000, 0.1, &alt, &time, &fuel, &systems_, nullptr, nullptr);
  EXPECT_EQ(alt, 5000);
  EXPECT_EQ(time + fuel, 0.0);
}

// Inputs that used to divide by zero or loop for ever: each ends with finite outputs.
TEST_F(SegmentPredictions, DegenerateSegmentsEndWithFiniteOutputs) {
  const RouteLeg storm = WindLeg(90, 900);  // a headwind above any airspeed
  double a = 0, t = 0, f = 0;
  IntegrateClimbDistance(m_.perfAct, 350, 5000, 50, &a, &t, &f, &systems_, &storm, nullptr);
  EXPECT_TRUE(std::isfinite(a) && std::isfinite(t) && std::isfinite(f));
  IntegrateDescentDistance(m_.perfAct, 300, 30000, 50, &a, &t, &f, &systems_, &storm);
  EXPECT_TRUE(std::isfinite(a) && std::isfinite(t) && std::isfinite(f));
  IntegrateDescent(m_.perfAct, 300, 30000, 10000, &a, &t, &f, &systems_, nullptr, &storm);
  EXPECT_TRUE(std::isfinite(a) && std::isfinite(t) && std::isfinite(f));

  // Far too heavy to climb: the rate floor gives a long but finite climb.
  IntegrateClimb(m_.perfAct, 3000, 1500, 35000, &a, &t, &f, &systems_, nullptr, nullptr);
  EXPECT_TRUE(std::isfinite(a) && std::isfinite(t) && std::isfinite(f));
  EXPECT_LE(t * 60.0, 33500.0 / kMinClimbRateFtMin + 1e-6);
  EXPECT_GT(t * 60.0, 60.0);

  // No descent speed at all: no drag state, the step still ends.
  m_.perfAct.descentCas = 0;
  m_.perfAct.descentMach = 0;
  m_.perfAct.descentTransitionAltitude = 0;
  IntegrateDescent(m_.perfAct, 300, 30000, 10000, &a, &t, &f, &systems_, nullptr, nullptr);
  EXPECT_TRUE(std::isfinite(a) && std::isfinite(t) && std::isfinite(f));
  IntegrateDescentDistance(m_.perfAct, 300, 30000, 20, &a, &t, &f, &systems_, nullptr);
  EXPECT_TRUE(std::isfinite(a) && std::isfinite(t) && std::isfinite(f));
}

TEST_F(SegmentPredictions, LiftFactorOutsideTheTable) {
  PerformanceModel m{};
  EXPECT_EQ(LiftFactor(m, 0.5), 1.0);  // no pairs
  m.liftMachTable.count = 2;
  m.liftMachTable.points[0] = {0.4, 0.9};
  m.liftMachTable.points[1] = {0.8, 0.7};
  EXPECT_DOUBLE_EQ(LiftFactor(m, 0.2), 0.9);  // below the first pair: its factor
  EXPECT_DOUBLE_EQ(LiftFactor(m, 0.6), 0.8);
  EXPECT_DOUBLE_EQ(LiftFactor(m, 0.9), 0.7);
  EXPECT_EQ(LiftFactor(m, 0.0), 1.0);
  m.liftMachTable.points[1].y = 0.0;
  EXPECT_EQ(LiftFactor(m, 0.9), 1.0);  // a factor of 0 would divide
}

}  // namespace
