// The stand-in aircraft of the sample aircraft files in a simulator of its own:
// the aircraft folder laid out in a temporary simulator folder, the type data read
// from it as simhost reads it, and the aircraft bound to the simulator's frames.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/sim/sim_tokens.h"
#include "host/sim/aircraft/aircraft.h"
#include "host/sim/aircraft/aircraft_frame.h"
#include "host/sim/simulator.h"
#include "simhost/file_aircraft_model.h"
#include "tests/support/sim_folder.h"
#include "tests/support/test_paths.h"

class AircraftTest : public ::testing::Test {
 protected:
  AircraftTest() {
    namespace fs = std::filesystem;
    fs::create_directories(root_.AircraftFolder());
    for (const char* name : {"Aircraft.cfg", "MRVN_B763.air"}) {
      fs::copy_file(avtest::SourceDir() / "data" / "aircraft" / name, root_.AircraftFolder() / name);
    }
    root_.MakeCurrent();
    model_ = sim::ReadAircraftFiles([] { return -1.0; });
    aircraft_ = std::make_unique<sim::aircraft::Aircraft>(*model_);
    // Fuel for the flights (with empty tanks the engines stop).
    const double tanks[] = {2500.0, 5000.0, 2500.0};
    for (int t = 0; t < 3; ++t) aircraft_->SetFuel(t, tanks[t]);
  }
  ~AircraftTest() override { sim::aircraft::DetachFromSimulator(sim_); }

  void Attach() { sim::aircraft::AttachToSimulator(*aircraft_, sim_); }
  void StartInAir(double lat, double lon, double altitudeFt, double casKt, double headingDeg) {
    aircraft_->StartInAir({{lat, lon}, altitudeFt, casKt, headingDeg});
    Attach();
  }
  // Whole frames for a span of virtual time.
  void Fly(uint64_t ms) { sim_.Advance(ms); }
  double Token(const simtoken::TokenInfo& token) const { return sim_.Token(token.id); }
  const sim::aircraft::AircraftState& State() const { return aircraft_->State(); }

  sim::Simulator sim_;
  avtest::TempSimFolder root_{"aircraft"};
  std::unique_ptr<sim::FileAircraftModel> model_;
  std::unique_ptr<sim::aircraft::Aircraft> aircraft_;
};
