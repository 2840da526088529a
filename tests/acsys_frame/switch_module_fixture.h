// The built acsys module in the simulator stand-in with the systems module, its
// AT gauge connected and the simulation running: each Tick() is one 100 ms tick.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/sim/sim_tokens.h"
#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "tests/support/sim_folder.h"
#include "tests/support/test_paths.h"

// SetUp starts only the systems peer. A test calls Load() itself, so it can prepare records before
// the acsys module exists.
class SwitchModuleTest : public ::testing::Test {
 public:
  void SetUp() override {
    const std::filesystem::path aircraft = root_.AircraftFolder();
    std::filesystem::create_directories(aircraft);
    for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"})
      std::filesystem::copy_file(avtest::SourceDir() / "data" / "aircraft" / name, aircraft / name);
    // The folder must hold its aircraft files and be current before the peer starts.
    root_.MakeCurrent();
    ASSERT_TRUE(peer_.Start());
    peer_.SetPower(2);
  }
  // Unloads from the newest module back, reading the list again on each pass because it shrinks,
  // and stops the peer last.
  void TearDown() override {
    while (!sim_.Modules().empty()) sim_.UnloadModule(sim_.Modules().back()->name);
    peer_.Stop();
  }
  // A failed ASSERT leaves only this function; the calling test carries on unless it checks for a
  // fatal failure.
  void Load() {
    std::string error;
    ASSERT_NE(sim_.LoadModule(avtest::ModuleDir() / "acsys.so", &error), nullptr) << error;
    ASSERT_NE(sim_.OpenGauge("acsys", "AT", "AT", ""), nullptr);
    sim_.SetToken(simtoken::kAmbientPressure.id, 16384);  // the simulation runs
    sim_.SetToken(simtoken::kOnGround.id, 1);
  }
  void Tick(int n = 1) { sim_.Advance(100 * n); }

  SystemsRecord& Systems() { return *peer_.Block()->systems(); }
  ElectricalRecord& Electrical() { return *peer_.Block()->electrical(); }
  SystemsServiceRecord& Services() { return *peer_.Block()->services(); }

  // An unknown name fails the test but returns -1, so an empty id is never dereferenced.
  double Variable(const std::string& name) {
    auto id = sim_.FindNamedVariable(name);
    EXPECT_TRUE(id.has_value()) << name;
    return id ? sim_.NamedVariable(*id) : -1.0;
  }
  // As a panel gauge outside the module writes a Switch variable.
  void SetVariable(const std::string& name, double value) {
    auto id = sim_.FindNamedVariable(name);
    ASSERT_TRUE(id.has_value()) << name;
    sim_.SetNamedVariable(*id, value);
  }
  // Counts over the simulator's whole event log, not just the last tick.
  int Events(ID32 id) const {
    int n = 0;
    for (const sim::KeyEvent& e : sim_.KeyEvents()) n += e.id == id;
    return n;
  }
  int Clicks() const {
    int n = 0;
    for (const host::SoundPlay& p : host::SoundPlays()) n += p.name == "CLICK";
    return n;
  }

  // Members are destroyed in reverse order, so the folder goes first and the simulator last;
  // TearDown therefore unloads while all three still exist.
  sim::Simulator sim_;
  systems::SystemsPeer peer_;
  avtest::TempSimFolder root_{"acsys_switches"};
};
