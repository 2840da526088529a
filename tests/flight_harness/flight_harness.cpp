/*
 * Brings a simulator, a systems peer and a linked-in FMC up in one process, drives them with
 * scenario lines and copies their state into a flight record. The constructor registers the
 * command sets, loads acsys and starts the FMC before it hooks the recorder; a test then calls
 * StartInAir and lets time run. Commands go in through Run, while the simulator's frame hook calls
 * RecordFrame, which reads the aircraft, the flown route and the systems block.
 */
#include "tests/flight_harness/flight_harness.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/module/fmc_module.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/state/routes_of_state.h"
#include "host/gauge/gauges.h"
#include "host/sim/aircraft/aircraft.h"
#include "host/sim/aircraft/aircraft_frame.h"
#include "host/sim/sim_root.h"
#include "simhost/aircraft_commands.h"
#include "simhost/autopilot_commands.h"
#include "simhost/systems_commands.h"
#include "tests/flight_harness/harness_routes.h"
#include "tests/support/test_paths.h"

namespace flight {

namespace {

constexpr int32_t kAutothrottleSpeed = 4;

}  // namespace

FlightHarness::FlightHarness() {
  std::string error;
  EXPECT_TRUE(sim::LayOutSimRoot(root_, avtest::SourceDir() / "data", avtest::ModuleDir(), &error)) << error;
  root_.MakeCurrent();
  sim::ScenarioContext ctx;
  ctx.sim = &sim_;
  ctx.moduleDir = root_.Path() / "gauges";
  ctx.outDir = root_.Path();
  // Run quotes this log when a line fails. sim_ and log_ are declared before runner_, so they
  // outlive the runner that gets their addresses.
  ctx.out = &log_;
  runner_ = std::make_unique<sim::ScenarioRunner>(ctx);
  // The systems module and the aircraft as simhost runs them: the module ticks
  // after every frame and senses the aircraft through the tokens.
  sim::AddSystemsCommands(*runner_, peer_);
  values_ = sim::AddAircraftCommands(*runner_, peer_);
  sim::AddAutopilotCommands(*runner_, peer_);
  Run("load acsys");
  Run("open acsys AT as AT_CAPT");
  // The FMC linked in: its panel services are the simulator's.
  ImportTable.PANELSentry.fnptr = sim_.Panels();
  // The module is not a member of the harness, so it is reset before ModuleInit and again after
  // ModuleDeinit: nothing from one flight carries into the next.
  ResetFmcModule(::Fmc());
  ModuleInit();
  fmcStarted_ = true;
  sim_.AddFrameHook([this](uint64_t now) { RecordFrame(now); });
}

FlightHarness::~FlightHarness() {
  sim::aircraft::DetachFromSimulator(sim_);
  if (fmcStarted_) {
    ModuleDeinit();
    ResetFmcModule(::Fmc());
  }
  // Cleared only after ModuleDeinit, so the panel services stay reachable during shutdown; left
  // set, the pointer would outlast sim_.
  ImportTable.PANELSentry.fnptr = nullptr;
  while (!sim_.Modules().empty()) sim_.UnloadModule(sim_.Modules().back()->name);
  // The modules are unloaded while the peer still runs.
  peer_.Stop();
}

void FlightHarness::Run(const std::string& line) {
  // The runner's counts are running totals, so only their change is tested: after two earlier
  // errors, a good line leaves two and passes.
  const int errors = runner_->CommandErrors();
  const int failed = runner_->ExpectationsFailed();
  runner_->RunLine(line);
  EXPECT_EQ(runner_->CommandErrors(), errors) << line << "\n" << log_.str();
  EXPECT_EQ(runner_->ExpectationsFailed(), failed) << line << "\n" << log_.str();
}

void FlightHarness::StartInAir(const AirStart& s) {
  // std::to_string keeps six decimals, so 47.0 goes out as 47.000000 and a latitude is good to
  // about 0.1 m.
  const auto text = [](double v) { return std::to_string(v); };
  Run("aircraft fuel 2500 6000 2500");
  Run("terrain " + text(s.terrainFt));
  if (s.windKt > 0.0) Run("wind " + text(s.altitudeFt) + " " + text(s.windFromTrueDeg) + " " + text(s.windKt));
  Run("set AutothrottleArmRecord.autothrottleArmLeft 1");
  Run("set AutothrottleArmRecord.autothrottleArmRight 1");
  Run("aircraft air " + text(s.lat) + " " + text(s.lon) + " " + text(s.altitudeFt) + " " + text(s.casKt) + " " +
      text(s.trueHeadingDeg));
  // Speed and altitude are selected at the start values, so the aircraft has nothing to chase
  // while it settles.
  Run("set AutoflightRecord.selectedSpeed " + text(s.casKt));
  Run("set AutoflightRecord.selectedAltitude " + text(s.altitudeFt));
  Run("set AutoflightRecord.autothrottleMode " + std::to_string(kAutothrottleSpeed));
  // The FMC position, the wind and the guidance's view settle.
  Fly(3000);
}

void FlightHarness::ArmLnav() { Run("mcp lnav"); }

// The :: is needed: a bare Fmc() would call this member again without end.
FmcModule& FlightHarness::Fmc() { return ::Fmc(); }

const sim::aircraft::Aircraft& FlightHarness::Aircraft() const { return *values_.aircraft(); }

std::string FlightHarness::Scratchpad() {
  const FmcModule& m = Fmc();
  // The length is bounded by the field, so a full scratchpad with no terminating zero is still
  // read correctly.
  return std::string(m.Scratchpad, strnlen(m.Scratchpad, sizeof m.Scratchpad));
}

RouteRecord* FlightHarness::FlownRoute() { return RouteFlown(Fmc()); }

std::string FlightHarness::Leg1() {
  const RouteRecord* route = FlownRoute();
  const RouteLeg* leg = route != nullptr ? FindLeg(route->legs, 1) : nullptr;
  return leg != nullptr ? LegLabel(*leg) : std::string();
}

void FlightHarness::RecordFrame(uint64_t nowMs) {
  const sim::aircraft::Aircraft* aircraft = values_.aircraft();
  // Frames before the aircraft starts leave no record. The Block() test also guards Systems() and
  // Autoflight() below, which dereference it unchecked.
  if (aircraft == nullptr || !aircraft->Started() || peer_.Block() == nullptr) return;
  const sim::aircraft::AircraftState& a = aircraft->State();
  FlightFrame f;
  f.timeMs = nowMs;
  f.lat = a.position.latitudeDeg;
  f.lon = a.position.longitudeDeg;
  f.altitudeFt = a.altitudeFt;
  f.trueHeadingDeg = a.trueHeadingDeg;
  f.trackDeg = a.trackDeg;
  f.groundSpeedKt = a.groundSpeedKt;
  f.bankDeg = sim::ReadScenarioValue(values_, "aircraft.bank").value_or(0.0);
  const RouteRecord* route = FlownRoute();
  // Without a route or a leg 1 these fields keep their defaults, and the frame is still recorded.
  if (const RouteLeg* leg = route != nullptr ? FindLeg(route->legs, 1) : nullptr) {
    f.leg1 = LegLabel(*leg);
    f.leg1Lat = leg->lat;
    f.leg1Lon = leg->lon;
    f.leg1Node = leg;
    // The guidance steers from the roll-out point of the turn after a passed
    // fly-over fix, else from the route's FROM point.
    const GuidanceState& g = Fmc().guidance;
    const bool afterFlyOver = g.passedLeg.name[0] != 0 && g.passedLeg.procTurn != 0;
    f.fromLat = afterFlyOver ? g.rolloutLat : route->fromLat;
    f.fromLon = afterFlyOver ? g.rolloutLon : route->fromLon;
  }
  const SystemsRecord& s = Systems();
  f.lnavValid = s.lnavValid;
  f.lnavStatus = s.lnavStatus;
  f.lnavCourse = s.lnavCourse;
  f.rollMode = Autoflight().rollMode;
  f.rollModeArmed = Autoflight().rollModeArmed;
  f.scratchpad = Scratchpad();
  record_.Add(std::move(f));
}

}  // namespace flight
