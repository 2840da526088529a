// simhost: the simulator stand-in as a program. It lays out a simulator folder from
// the project's data and the built modules, starts the systems module, runs
// scenario scripts against the loaded gauge modules and prints a short summary.
//
//   simhost [--modules DIR] [--data DIR] [--sim-root DIR] [--out DIR] [--realtime]
//           SCENARIO...
//
// Without --sim-root the folder is a temporary one, laid out from the data and
// modules and removed at the end. --sim-root DIR alone uses DIR as it is; with
// --modules or --data as well, DIR is laid out from them and kept. The hardware CDU
// build of acsys ("pcdu load") comes from --pcdu-modules DIR, by default the folder
// modules-pcdu beside the modules.
#include "host/sim/sim_root.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "simhost/acsys_commands.h"
#include "simhost/alert_commands.h"
#include "simhost/aircraft_commands.h"
#include "simhost/assertion_commands.h"
#include "simhost/autopilot_commands.h"
#include "simhost/cdu_commands.h"
#include "simhost/crew_commands.h"
#include "simhost/eadi_commands.h"
#include "simhost/file_commands.h"
#include "simhost/flight_record_commands.h"
#include "simhost/flown_legs_commands.h"
#include "simhost/pinned_fonts.h"
#include "simhost/plan_check_commands.h"
#include "simhost/ramp_command.h"
#include "simhost/route_commands.h"
#include "simhost/scenario.h"
#include "simhost/sound_commands.h"
#include "simhost/systems_commands.h"
#include "simhost/traffic_commands.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::cerr << "usage: simhost [--modules DIR] [--data DIR] [--sim-root DIR] [--out DIR] [--realtime] "
               "SCENARIO...\n"
               "  --sim-root DIR alone runs in that simulator folder as it is; with --modules or --data\n"
               "  it is laid out from them first and kept (without it a temporary folder is used)\n"
               "  --pcdu-modules DIR: the hardware CDU build of acsys (default: modules-pcdu beside the\n"
               "  modules)\n";
  return 2;
}

// Every command family simhost knows, for running and for --help alike.
void AddAllCommands(sim::ScenarioRunner& runner, systems::SystemsPeer& peer, const fs::path& pcduModules) {
  sim::AddSystemsCommands(runner, peer);
  sim::AddCduCommands(runner, peer);
  sim::AddAcsysCommands(runner, peer, pcduModules);
  const sim::ScenarioValues values = sim::AddAircraftCommands(runner, peer);
  sim::AddAssertionCommands(runner, values);
  sim::AddFileCommands(runner);
  sim::AddRouteCommands(runner, peer);
  sim::AddSoundCommands(runner, peer);
  sim::AddRampCommand(runner);
  sim::AddTrafficCommands(runner);
  sim::AddEadiCommands(runner, peer);
  sim::AddAlertCommands(runner, peer);
  sim::AddAutopilotCommands(runner, peer);
  sim::AddFlownLegCommands(runner, peer);
  sim::AddFlightRecordCommands(runner, peer, values);
  sim::AddCrewCommands(runner, peer, values);
  sim::AddScratchpadEntryCommand(runner, peer, values);
  sim::AddPlanCheckCommands(runner, values);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path modules = "build/modules", data = "data", simRoot, out = "out", pcduModules;
  bool realtime = false, layOut = false;
  std::vector<fs::path> scenarios;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](fs::path* p) {
      if (i + 1 >= argc) return false;
      *p = argv[++i];
      return true;
    };
    if (a == "--pcdu-modules") {
      if (!value(&pcduModules)) return Usage();
    } else if (a == "--modules") {
      if (!value(&modules)) return Usage();
      layOut = true;
    } else if (a == "--data") {
      if (!value(&data)) return Usage();
      layOut = true;
    } else if (a == "--sim-root") {
      if (!value(&simRoot)) return Usage();
    } else if (a == "--out") {
      if (!value(&out)) return Usage();
    } else if (a == "--help" || a == "-h") {
      sim::Simulator simulator;
      systems::SystemsPeer peer;
      sim::ScenarioContext ctx;
      ctx.sim = &simulator;
      sim::ScenarioRunner runner(ctx);
      AddAllCommands(runner, peer, pcduModules);
      Usage();
      std::cout << "scenario commands (one a line, '#' starts a comment):\n" << runner.Usage();
      peer.Stop();
      return 0;
    } else if (a == "--realtime") {
      realtime = true;
    } else if (a.rfind("--", 0) == 0) {
      return Usage();
    } else {
      scenarios.emplace_back(a);
    }
  }
  if (scenarios.empty()) return Usage();
  if (pcduModules.empty()) {
    fs::path folder = fs::absolute(modules).lexically_normal();
    if (!folder.has_filename()) folder = folder.parent_path();
    pcduModules = folder.parent_path() / "modules-pcdu";
  }
  // Before the first picture: fontconfig reads its set-up once.
  sim::UsePinnedFonts(sim::PinnedFontsCandidates(data));

  const bool tempRoot = simRoot.empty();
  if (tempRoot) simRoot = sim::MakeTempSimRoot();
  if (tempRoot || layOut) {
    std::string error;
    if (simRoot.empty() || !sim::LayOutSimRoot(simRoot, data, modules, &error)) {
      std::cerr << "simhost: cannot lay out the simulator folder: " << error << "\n";
      return 1;
    }
  } else if (!fs::is_directory(simRoot)) {
    std::cerr << "simhost: no simulator folder " << simRoot.string()
              << " (give --modules or --data to lay one out there)\n";
    return 1;
  }
  std::error_code ec;
  fs::create_directories(out, ec);

  int passed = 0, failed = 0, errors = 0;
  for (const auto& file : scenarios) {
    // Every scenario starts from a fresh simulator and systems module.
    sim::Simulator simulator;
    host::SetSimRoot(simRoot);
    host::SetRealtime(realtime);
    systems::SystemsPeer peer;
    sim::ScenarioContext ctx;
    ctx.sim = &simulator;
    ctx.moduleDir = simRoot / "gauges";
    ctx.outDir = out;
    ctx.out = &std::cout;
    sim::ScenarioRunner runner(ctx);
    AddAllCommands(runner, peer, pcduModules);
    runner.RunFile(file);
    // Unload what the script left loaded before the systems module goes away.
    while (!simulator.Modules().empty()) simulator.UnloadModule(simulator.Modules().back()->name);
    peer.Stop();
    std::cout << file.filename().string() << ": " << runner.ExpectationsPassed() << " passed, "
              << runner.ExpectationsFailed() << " failed" << (runner.CommandErrors() ? ", stopped on an error" : "")
              << "\n";
    passed += runner.ExpectationsPassed();
    failed += runner.ExpectationsFailed();
    errors += runner.CommandErrors();
  }
  if (tempRoot) fs::remove_all(simRoot, ec);
  std::cout << "simhost: " << scenarios.size() << " scenario(s), " << passed << " expectations passed, " << failed
            << " failed\n";
  return (failed || errors) ? 1 : 0;
}
