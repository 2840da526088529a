#include "tests/host_sim_aircraft/scenario_runner_fixture.h"

#include <filesystem>

#include "common/systems/systems_block.h"
#include "simhost/aircraft_commands.h"
#include "simhost/systems_commands.h"
#include "tests/support/test_paths.h"

ScenarioRunnerTest::ScenarioRunnerTest(const std::string& name, SampleAircraft aircraft)
    : root_(name), out_(name + "_out") {
  namespace fs = std::filesystem;
  if (aircraft == SampleAircraft::kLaidOut) {
    fs::create_directories(root_.AircraftFolder());
    for (const char* file : {"Aircraft.cfg", "MRVN_B763.air"})
      fs::copy_file(avtest::SourceDir() / "data" / "aircraft" / file, root_.AircraftFolder() / file);
  }
  root_.MakeCurrent();
  sim::ScenarioContext ctx;
  ctx.sim = &sim_;
  ctx.outDir = out_.Path();
  ctx.moduleDir = avtest::ModuleDir();
  ctx.out = &log_;
  runner_ = std::make_unique<sim::ScenarioRunner>(ctx);
  sim::AddSystemsCommands(*runner_, peer_);
  values_ = sim::AddAircraftCommands(*runner_, peer_);
}

ScenarioRunnerTest::~ScenarioRunnerTest() {
  Unpublish();
  sim_.SetFrameStep(nullptr);
  while (!sim_.Modules().empty()) sim_.UnloadModule(sim_.Modules().back()->name);  // before the block goes
  peer_.Stop();
}

void ScenarioRunnerTest::Unpublish() {
  if (peer_.Block() == nullptr) return;
  if (FmcPointerTable* table = peer_.Block()->fmcPointers()) {
    table->rte1 = table->rte2 = table->modBackup = nullptr;
    table->fmcState = nullptr;
  }
  if (SystemsRecord* s = peer_.Block()->systems()) s->descentPath = nullptr;
}
