// A flight on virtual time for code-level tests: the simulator stand-in with its
// aircraft, the systems module with its autopilot and acsys.so, set up by
// simhost's own scenario commands, and the FMC's code linked into the test and
// started in-process, so that a test builds its route through the FMC's own
// routines (harness_routes.h) and reads every record. The FMC's main tick
// (100 ms), its guidance tick (500 ms) and the aircraft (each 55 ms frame) run
// on the one clock of the simulator; every frame is recorded (flight_record.h).
#pragma once

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "common/fmc/route_record.h"
#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "fmcore/state/fmc_module_state.h"
#include "host/sim/simulator.h"
#include "peers/systems/systems_peer.h"
#include "simhost/scenario.h"
#include "simhost/scenario_values.h"
#include "tests/flight_harness/flight_record.h"
#include "tests/support/sim_folder.h"

namespace sim::aircraft {
class Aircraft;
}

namespace flight {

// Where and how the aircraft starts: in the air, level, engines at the thrust
// that holds the speed, with one wind layer (constant at every altitude).
struct AirStart {
  double lat = 47.0, lon = -122.3;
  double altitudeFt = 5000.0;
  double casKt = 250.0;
  double trueHeadingDeg = 0.0;
  double windFromTrueDeg = 0.0;
  double windKt = 0.0;
  double terrainFt = 0.0;
};

class FlightHarness {
 public:
  // The sample world laid out as simhost lays it out; the systems module,
  // acsys (with its autothrottle gauge) and the FMC started; nothing flies yet.
  FlightHarness();
  ~FlightHarness();
  FlightHarness(const FlightHarness&) = delete;
  FlightHarness& operator=(const FlightHarness&) = delete;

  // Starts the aircraft and lets the FMC and the IRS take up its position
  // (a few seconds); the autothrottle holds the start speed (SPD).
  void StartInAir(const AirStart& start);

  // One scenario line through simhost's commands ("wind 5000 270 40",
  // "set AutoflightRecord.bankLimit 0" ...); a command error fails the test.
  void Run(const std::string& line);
  std::string Log() const { return log_.str(); }

  // Virtual time; every frame in it is recorded.
  void Fly(uint64_t ms) { sim_.Advance(ms); }
  void FlySeconds(double seconds) { Fly(static_cast<uint64_t>(seconds * 1000.0)); }
  // Flies until the condition holds or the time runs out; false on a timeout.
  template <typename Condition>
  bool FlyUntil(Condition done, double maxSeconds) {
    const uint64_t end = sim_.FrameCount() + static_cast<uint64_t>(maxSeconds * 1000.0 / sim_.FramePeriodMs());
    while (!done()) {
      if (sim_.FrameCount() >= end) return false;
      sim_.AdvanceToNextFrame();
    }
    return true;
  }

  // The LNAV button on the MCP (arms LNAV; the autopilot engages it once the
  // guidance is valid). Other MCP settings: Run("mcp heading 160") ...
  void ArmLnav();

  sim::Simulator& Sim() { return sim_; }
  systems::SystemsPeer& Peer() { return peer_; }
  FmcModule& Fmc();
  FmcStateRecord& State() { return Fmc().fmcState; }
  AutoflightRecord& Autoflight() { return *peer_.Block()->autoflight(); }
  SystemsRecord& Systems() { return *peer_.Block()->systems(); }
  const sim::aircraft::Aircraft& Aircraft() const;
  std::string Scratchpad();

  // The route the guidance flies (the modification backup while one waits for
  // EXEC); null without an active route.
  RouteRecord* FlownRoute();
  // Its leg 1, by name; "" when none.
  std::string Leg1();

  const FlightRecord& Record() const { return record_; }
  FlightRecord& Record() { return record_; }

 private:
  void RecordFrame(uint64_t nowMs);

  avtest::TempSimFolder root_{"flight"};
  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  std::ostringstream log_;
  std::unique_ptr<sim::ScenarioRunner> runner_;
  sim::ScenarioValues values_;
  FlightRecord record_;
  bool fmcStarted_ = false;
};

}  // namespace flight
