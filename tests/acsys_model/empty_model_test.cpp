// Without a flight-model file every table is empty; each function must still give a
// finite value, whatever the flight condition.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "acsys/perf/aero_coefficients.h"
#include "acsys/perf/throttle_position_for_n1.h"
#include "common/acsys/performance_model.h"
#include "common/perf/engine_tables.h"
#include "common/perf/mach_table.h"
#include "common/perf/n1_limits.h"
#include "common/perf/throttle_lever_model.h"

namespace {

struct Condition {
  double mach;
  double celsius;
  double altitude;
  double lever;
};

// The last two conditions leave the normal range on purpose, with a lever below 0 and above 100,
// an altitude below sea level and a Mach number of 3.5.
const Condition kConditions[] = {{0, 15, 0, 0}, {0.8, -56, 37000, 100}, {0.2, 40, -1000, -5}, {3.5, 15, 60000, 150}};

using Probe = std::function<double(const PerformanceModel*, const Condition&)>;

struct Function {
  // Becomes part of the GoogleTest test name, so it must be unique and free of spaces and
  // punctuation.
  std::string name;
  Probe probe;
};

const Function kFunctions[] = {
    {"DragCoefficient", [](auto* m, auto& c) { return DragCoefficient(c.mach, m); }},
    {"ThrustFromTable", [](auto* m, auto& c) { return ThrustFromTable(90, c.mach, c.celsius, m); }},
    {"FuelFlowFromTable", [](auto* m, auto& c) { return FuelFlowFromTable(90, c.mach, c.celsius, m); }},
    {"AssumedTemperatureN1",
     [](auto* m, auto& c) { return AssumedTemperatureN1(c.altitude, c.celsius, c.celsius + 20, 0, 0, 1, 1, m); }},
    {"N1ForThrottlePosition",
     [](auto* m, auto& c) {
       // The outputs start at 0, so one that the function leaves unwritten adds nothing. The
       // result is stored before the outputs are read, and a NaN or infinity in any of the three
       // makes the sum non-finite, so one check covers them all.
       double n1 = 0, thrust = 0;
       const double r = N1ForThrottlePosition(c.lever, c.mach, c.celsius, c.altitude, &n1, &thrust, m);
       return r + n1 + thrust;
     }},
    {"ThrottlePositionForN1", [](auto* m, auto& c) { return ThrottlePositionForN1(85, c.mach, c.celsius, c.altitude, m); }},
    {"LiftCoefficient",
     [](auto* m, auto& c) {
       double cdi = 0;
       return LiftCoefficient(&cdi, 0.1, c.mach, 8000, 8000, m) + cdi;
     }},
    {"AngleOfAttackForLift",
     [](auto* m, auto& c) {
       double cdi = 0;
       return AngleOfAttackForLift(&cdi, 0.6, c.mach, 8000, 8000, m) + cdi;
     }},
    {"MomentCoefficient", [](auto* m, auto& c) { return MomentCoefficient(0.1, c.mach, 8000, 8000, 16383, m); }},
    {"ScaleByPressureTable", [](auto* m, auto& c) { return ScaleByPressureTable(1.0, 100 * c.mach, m); }},
};

class EmptyModel : public ::testing::TestWithParam<Function> {};

// Zeroed memory means 0 rows and 0 columns in every table. Each function is tried with that model
// and with no model at all, which makes eight calls over the four conditions.
TEST_P(EmptyModel, GivesFiniteResults) {
  PerformanceModel empty;
  std::memset(&empty, 0, sizeof empty);
  for (const Condition& c : kConditions) {
    // EXPECT rather than ASSERT, so one run reports every condition that fails.
    EXPECT_TRUE(std::isfinite(GetParam().probe(&empty, c))) << "Mach " << c.mach << " alt " << c.altitude;
    EXPECT_TRUE(std::isfinite(GetParam().probe(nullptr, c))) << "no model, Mach " << c.mach;
  }
}

// A function added to kFunctions becomes a test of its own, listed under its name.
INSTANTIATE_TEST_SUITE_P(Functions, EmptyModel, ::testing::ValuesIn(kFunctions),
                         [](const auto& info) { return info.param.name; });

}  // namespace
